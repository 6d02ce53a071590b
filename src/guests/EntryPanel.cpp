/*
 * Gives each panel of the entry screen its shared machinery. Controls are built at window twips
 * and shifted into the panel's own coordinates. Focus styling for each field is hung on the form's
 * single focus guard. Store failures inside handlers are caught, logged and shown once. A panel
 * builds its controls with place and the make helpers, wires them with watchField, and calls
 * coverControlsOnly after its last control stands.
 */
#include "guests/EntryPanel.h"

#include "guests/FieldLabel.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Twips.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegion>

#include <exception>
#include <limits>

bool GuardedEntryHandler(const QString &screen, const char *routine, const std::function<void()> &body)
{
    // Only std::exception is caught. Its text is logged under the routine and screen, then shown
    // in one box, and false tells the caller the body did not finish.
    try {
        body();
        return true;
    } catch (const std::exception &e) {
        const QString what = QString::fromUtf8(e.what());
        basErrors::LogError(QString::fromLatin1(routine), screen, QStringLiteral("UNK"), what, QString());
        ui::MsgBox(QStringLiteral("The guest book could not be read or written:\r\n") + what, ui::Buttons::OK,
                   ui::Icon::Exclamation);
        return false;
    }
}

EntryPanel::EntryPanel(ui::Form *form, int left, int top, int width, int height) : QWidget(form), m_form(form)
{
    // The panel's own area goes through the same twips rounding as each control, so control and
    // panel offsets agree.
    setGeometry(ui::twipsRect(left, top, width, height));
}

void EntryPanel::placeWidget(QWidget *widget, int left, int top, int width, int height)
{
    // A widget that already has a parent keeps it; only a parentless one is adopted by the panel.
    if (!widget->parentWidget())
        widget->setParent(this);
    // The window's own rounding of the design, so every control stands on the pixel it always did.
    widget->setGeometry(ui::twipsRect(left, top, width, height).translated(-pos()));
}

FieldLabel *EntryPanel::makeLabel(const QString &name, const QString &caption, int left, int top, int width)
{
    // Every field caption is 285 twips tall, whatever the caption.
    auto *l = place(new FieldLabel(caption, this), left, top, width, 285);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel *EntryPanel::makeHeading(const QString &name, const QString &caption, int left, int top)
{
    // A heading gets a fixed 4000-twip width, so its bold caption has room without measuring.
    auto *heading = place(new QLabel(caption, this), left, top, 4000, 285);
    heading->setObjectName(name);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    return heading;
}

QLineEdit *EntryPanel::makeText(const QString &name, int left, int top, int width, int height)
{
    auto *t = place(new QLineEdit(this), left, top, width, height);
    t->setObjectName(name);
    // The file holds texts of any length: a box shows and keeps the whole stored text.
    t->setMaxLength(std::numeric_limits<int>::max());
    return t;
}

ui::DropDown *EntryPanel::makeDrop(const QString &name, int left, int top, int width)
{
    // Every drop-down is 315 twips tall.
    auto *d = place(new ui::DropDown(this), left, top, width, 315);
    d->setObjectName(name);
    return d;
}

void EntryPanel::styleField(QWidget *field, FieldLabel *label, const QString &tipKey, bool gotFocus)
{
    // The four colours are texts from the global scheme; colorFromText gives no value for one that
    // does not name a colour.
    const auto fore = ui::colorFromText(gotFocus ? basGlobal::EnterForeColor : basGlobal::ExitForeColor);
    const auto back = ui::colorFromText(gotFocus ? basGlobal::EnterBackColor : basGlobal::ExitBackColor);
    // A colour text that is no colour leaves that colour as it is.
    if (auto *box = qobject_cast<ui::DropDown *>(field)) {
        if (fore)
            box->setForeColor(*fore);
        if (back)
            box->setBackColor(*back);
    } else {
        if (fore)
            ui::setForeColor(field, *fore);
        if (back)
            ui::setBackColor(field, *back);
    }
    // The label turns bold on entry and back on leaving.
    label->setBold(gotFocus);
    // The tip is raised only on entry; losing the focus leaves the last tip shown.
    if (gotFocus)
        Q_EMIT Tip(tipKey);
}

void EntryPanel::capitalise(QLineEdit *box)
{
    // An empty box is skipped.
    if (!box->text().isEmpty())
        setTextIfChanged(box, basUtilities::CapitalizeFirst(box->text()));
}

void EntryPanel::setTextIfChanged(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

void EntryPanel::watchField(const Field &f)
{
    // The key is converted once. It is captured by value with the Field, so the handlers stay
    // valid after the Field passed in is gone.
    const QString tip = QString::fromLatin1(f.tipKey);
    focusGuard().watch(f.field, {f.validate,
                                 [this, f, tip] {
                                     // The styling runs before the field's own entered or left
                                     // handler, so that handler sees the field already restyled.
                                     styleField(f.field, f.label, tip, true);
                                     if (f.entered)
                                         f.entered();
                                 },
                                 [this, f, tip] {
                                     styleField(f.field, f.label, tip, false);
                                     if (f.left)
                                         f.left();
                                 }});
}

ui::FocusGuard &EntryPanel::focusGuard() const
{
    // All panels of one form share this guard, so one validate refusal holds the focus for the
    // whole screen.
    return m_form->focusGuard();
}

bool EntryPanel::guarded(const char *routine, const std::function<void()> &body) const
{
    // Failures are logged under the owning form's name.
    return GuardedEntryHandler(m_form->name(), routine, body);
}

void EntryPanel::coverControlsOnly()
{
    QRegion covered;
    // The region holds only direct children at their geometry at this moment. A control added or
    // moved later lies outside it until this runs again.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        covered += w->geometry();
    setMask(covered);
}
