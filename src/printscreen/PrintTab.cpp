/*
 * Builds the parts every envelope print page shares: its "Select List" caption, picture command
 * buttons, the size boxes and a justification list, each positioned by place. Focus behaviour goes
 * through the window's FocusGuard: each watch helper fills one set of handlers (validate, got
 * focus, lost focus) and hands it over. Whatever needs the whole screen, such as tips and choice
 * saves, leaves the page as a signal. Address boxes alone store their own text, as a system
 * default.
 */
#include "printscreen/PrintTab.h"

#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TextLines.h"
#include "printscreen/CommandRunner.h"
#include "printscreen/TabControls.h"
#include "shell/basNavigation.h"
#include "store/basUtilities.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using namespace TabControls;

PrintTab::PrintTab(int index, PrintContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    // Named by index, e.g. tabPage2 for the replies page.
    setObjectName(QStringLiteral("tabPage%1").arg(index));
    // Without tracking, Qt sends mouseMoveEvent only while a button is held, so the page's tip
    // would not show on hover.
    setMouseTracking(true);
    // It ends before the chooser, which stands on the window above the pages.
    lblSelectList = place(label(this, QStringLiteral("Select List")), 240, 150, 1275, 300);
    // Page 0 keeps the plain name; the others take their index, e.g. lblSelectList2, so no two
    // pages share a name.
    lblSelectList->setObjectName(index == 0 ? QStringLiteral("lblSelectList")
                                            : QStringLiteral("lblSelectList%1").arg(index));
}

void PrintTab::mouseMoveEvent(QMouseEvent *event)
{
    // Hovering the page's bare area shows the form's general tip before the base handling runs.
    Q_EMIT tipRequested(QStringLiteral("FormPrintEnvelopes"));
    QWidget::mouseMoveEvent(event);
}

void PrintTab::addCommands(CommandRunner &runner, const std::vector<ui::PictureButton *> &buttons)
{
    runner.addButtons(buttons);
}

ui::PictureButton *PrintTab::commandButton(const char *array, int index, const CommandButton &c,
                                           const std::function<void()> &click)
{
    auto *b = place(new ui::PictureButton(this), c.left, c.top, c.width, c.height);
    b->setObjectName(basNavigation::ControlName(array, index));
    // One stem gives both pictures; the second is asked for with true.
    b->setPictures(picture(c.stem, false), picture(c.stem, true));
    b->setScaledContents(true);
    connect(b, &ui::Picture::Click, this, click);
    // An empty tip string has a null first character, so no hover handler is connected.
    if (*c.tip) {
        // Copied once so the lambda owns its text rather than holding the char pointer.
        const QString tip = QString::fromLatin1(c.tip);
        connect(b, &ui::Picture::MouseMove, this,
                [this, tip](int, int, int, int) { Q_EMIT tipRequested(tip); });
    }
    return b;
}

void PrintTab::watchStyled(ui::FocusGuard &guard, QWidget *control, QLabel *label, const QString &tip,
                           const std::function<void()> &validate, const std::function<void()> &left)
{
    std::function<void(bool &)> check;
    // The check never sets cancel, so the focus always leaves; an empty validate stays empty and
    // the guard gets no check.
    if (validate)
        check = [validate](bool &) { validate(); };
    watchStyledWith(guard, control, label, tip, check, left);
}

void PrintTab::watchChecked(ui::FocusGuard &guard, QWidget *control, QLabel *label, const QString &tip,
                            const std::function<void(bool &cancel)> &validate)
{
    watchStyledWith(guard, control, label, tip, validate, {});
}

void PrintTab::watchStyledWith(ui::FocusGuard &guard, QWidget *control, QLabel *label, const QString &tip,
                               const std::function<void(bool &cancel)> &validate,
                               const std::function<void()> &left)
{
    ui::FocusGuard::Handlers h;
    h.validate = validate;
    h.gotFocus = [this, control, label, tip] {
        if (!tip.isEmpty())
            Q_EMIT tipRequested(tip);
        focusStyle(control, label, true);
    };
    // The label and colours are restored before left runs, so left sees the control at rest.
    h.lostFocus = [control, label, left] {
        focusStyle(control, label, false);
        if (left)
            left();
    };
    guard.watch(control, h);
}

void PrintTab::watchAddress(ui::FocusGuard &guard, QTextEdit *box, const QString &column, const QString &tip)
{
    // The text is stored on each leave by a check that never cancels, so the box never keeps the
    // focus.
    guard.watch(box, {[box, column](bool &) { storeAddress(box, column); },
                      [this, tip] { Q_EMIT tipRequested(tip); },
                      {}});
}

void PrintTab::storeAddress(QTextEdit *box, const QString &column)
{
    basUtilities::SetSystemDefault(ui::StoredText(box->toPlainText()), column);
}

void PrintTab::sizeBoxes(int left, int top, const char *widthName, const char *heightName, QLineEdit *&width,
                         QLineEdit *&height)
{
    // Labels stand 60 twips lower than the boxes. With left 240: width box 500 to 1700, "X" at
    // 1800, height box 2100 to 3300, "H" at 3360.
    place(label(this, QStringLiteral("W")), left, top + 60, 240, 300);
    // The boxes reach the caller through the pointer references.
    width = place(new QLineEdit(this), left + 260, top, 1200, 330);
    width->setObjectName(QString::fromLatin1(widthName));
    width->setToolTip(QStringLiteral("Enter the envelope width "));
    place(label(this, QStringLiteral("X")), left + 1560, top + 60, 240, 300);
    height = place(new QLineEdit(this), left + 1860, top, 1200, 330);
    height->setObjectName(QString::fromLatin1(heightName));
    height->setToolTip(QStringLiteral("Enter the envelope height"));
    place(label(this, QStringLiteral("H")), left + 3120, top + 60, 240, 300);
}

ui::DropDown *PrintTab::justifiedList(const char *name, basEnvelopeSettings::Choice choice)
{
    // The caption ends at 1080, where the list begins.
    place(label(this, QStringLiteral("Justified")), 240, 840, 3600, 240);
    auto *list = place(new ui::DropDown(this), 240, 1080, 3600, 330);
    list->setObjectName(QString::fromLatin1(name));
    // A choice saves at once, without the return rule.
    connect(list, &ui::DropDown::Click, this, [this, choice] { Q_EMIT choiceSaveRequested(choice, false); });
    return list;
}

void PrintTab::watchJustified(ui::FocusGuard &guard, ui::DropDown *list, basEnvelopeSettings::Choice choice)
{
    // Leaving saves the same way; every justification list shows the one tip "CenterJustified".
    guard.watch(list, {[this, choice](bool &) { Q_EMIT choiceSaveRequested(choice, false); },
                       [this] { Q_EMIT tipRequested(QStringLiteral("CenterJustified")); },
                       {}});
}
