/*
 * Gives a screen's widgets the light and dark colours of the scheme and loads its background and
 * logo pictures, both chosen from the settings file. SetFormColors walks every descendant of the
 * screen. It skips widgets owned by a compound control and skips pictures. Group boxes and check
 * boxes get only the dark background, and the other widgets that take the scheme are coloured by
 * their tag. The two colours are parsed once as optionals, and the helpers do nothing with an
 * absent colour, so a setting that yields none leaves that property as it was.
 */
#include "shell/basFormColors.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picture.h"
#include "shell/basReadINI.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>

namespace basFormColors
{

namespace
{
// Controls whose inner widgets are theirs to colour.
bool insideControl(const QWidget *w, const QWidget *screen)
{
    // The walk stops before the screen. A widget anywhere under a drop-down, combo box, scroll
    // area (item views and text edits among them) or spin box is left to that control.
    for (const QWidget *p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<const ui::DropDown *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return false;
}

bool takesScheme(QWidget *w)
{
    // Trees keep their own colours.
    if (qobject_cast<QTreeWidget *>(w))
        return false;
    // The shape class is matched by its class name through inherits.
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QLabel *>(w) || qobject_cast<QComboBox *>(w) ||
           qobject_cast<ui::DropDown *>(w) || qobject_cast<QAbstractScrollArea *>(w) ||
           qobject_cast<QRadioButton *>(w) || w->inherits("ui::Shape");
}

void setFore(QWidget *w, const std::optional<QColor> &c)
{
    if (!c)
        return;
    // Drop-downs take colours through their own setters; every other widget goes through the ui
    // helpers.
    if (auto *box = qobject_cast<ui::DropDown *>(w))
        box->setForeColor(*c);
    else
        ui::setForeColor(w, *c);
}

void setBack(QWidget *w, const std::optional<QColor> &c)
{
    if (!c)
        return;
    if (auto *box = qobject_cast<ui::DropDown *>(w))
        box->setBackColor(*c);
    else
        ui::setBackColor(w, *c);
}

void setSelection(QWidget *w, const std::optional<QColor> &c)
{
    if (!c)
        return;
    // Only a drop-down's list view or an item view takes a highlight colour; any other widget is
    // passed over.
    QWidget *list = nullptr;
    if (auto *box = qobject_cast<ui::DropDown *>(w))
        list = box->listView();
    else if (auto *view = qobject_cast<QAbstractItemView *>(w))
        list = view;
    if (!list)
        return;
    QPalette p = list->palette();
    p.setColor(QPalette::Highlight, *c);
    list->setPalette(p);
}

void loadPicture(ui::Form *screen, const char *control, const QString &file)
{
    // A screen without that picture control is passed over; the file name is resolved through
    // AppFile.
    if (auto *pic = screen->findChild<ui::Picture *>(QString::fromLatin1(control)))
        pic->LoadPicture(basUtilities::AppFile(file));
}
} // namespace

void SetFormColors(ui::Form *screen)
{
    if (!screen)
        return;
    using basGlobal::AppTitle;
    const auto light = ui::colorFromText(basGlobal::LightColor);
    const auto dark = ui::colorFromText(basGlobal::DarkColor);

    const auto children = screen->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // findChildren is recursive, so nested widgets are reached here and filtered by
        // insideControl.
        if (insideControl(w, screen) || qobject_cast<ui::Picture *>(w))
            continue;
        // These kinds get the dark background whatever their tag.
        if (qobject_cast<QGroupBox *>(w) || qobject_cast<QCheckBox *>(w)) {
            setBack(w, dark);
            continue;
        }
        if (!takesScheme(w))
            continue;
        const QString tag = ui::tag(w);
        // "fLight" gives light text on dark, "None" leaves the widget alone, and "NoBack" sets
        // only the border colour. Any other tag, or none, gives dark text on a light background
        // with a dark selection and border.
        if (tag == QLatin1String("fLight")) {
            setFore(w, light);
            setBack(w, dark);
        } else if (tag == QLatin1String("None")) {
        } else if (tag == QLatin1String("NoBack")) {
            if (dark)
                w->setProperty("borderColor", *dark);
        } else {
            setFore(w, dark);
            setBack(w, light);
            setSelection(w, dark);
            if (dark)
                w->setProperty("borderColor", *dark);
        }
    }

    if (auto *back = screen->findChild<ui::Picture *>(QStringLiteral("imgBackGround0")))
        back->setVisible(true);
    const QString backgroundPic =
        basReadINI::ReadIni(AppTitle, QStringLiteral("BackgroundPic"), QString(), QStringLiteral("VL.bmp"));
    const QString splashPic = basReadINI::ReadIni(AppTitle, QStringLiteral("SplashBackgroundPic"), QString(),
                                                  QStringLiteral("VL.bmp"));
    const QString menuPic =
        basReadINI::ReadIni(AppTitle, QStringLiteral("Menu"), QString(), QStringLiteral("VL.bmp"));
    const QString name = screen->name();
    QString picture = backgroundPic;
    // A screen named "Splash" or "CityMaint" uses SplashBackgroundPic, "Menu" uses the Menu key,
    // and any other screen uses BackgroundPic; names match case-sensitively, and each key falls
    // back to VL.bmp.
    if (name == QLatin1String("Splash") || name == QLatin1String("CityMaint"))
        picture = splashPic;
    else if (name == QLatin1String("Menu"))
        picture = menuPic;
    loadPicture(screen, "imgBackGround0", picture);
    loadPicture(
        screen, "imgLogo",
        basReadINI::ReadIni(AppTitle, QStringLiteral("LogoName"), QString(), QStringLiteral("zedlogo.jpg")));
}

} // namespace basFormColors
