/*
 * Checks every drop-down on five screens. The boxes listed in kTypingBoxes must be editable with a
 * writable line edit. Every other box that is visible once its tab page is in front must open its
 * list when clicked at its centre through the screen's window. A combo inside a ui::DropDown is
 * identified by the wrapper's object name, giving ids of the form screen.name. Afterwards, the set
 * of typing boxes found must equal the list exactly, and some known list boxes must have been
 * clicked rather than skipped.
 */
#include "app/AllScreens.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "shell/basReadINI.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace
{

// The drop-downs that take typing: a typed value is checked against the list or offered as a
// new one. Every other drop-down of the program is a list to choose from.
const QSet<QString> kTypingBoxes = {
    QStringLiteral("EnterAddresses.cboCity"),   QStringLiteral("EnterAddresses.cboZip"),
    QStringLiteral("EnterAddresses.cboPrefix"), QStringLiteral("EnterAddresses.cboRelationship"),
    QStringLiteral("MailLists.cboABC"),         QStringLiteral("PrintReports.cboMaillists"),
};

// Brings the tab page that holds the control to the front.
void showPageOf(QWidget *control, QWidget *screen)
{
    // Walks from the control up to the screen. Each ancestor that is a page of a stack is made
    // current, so nested tab pages all come to the front.
    for (QWidget *w = control; w && w != screen; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stack)
            continue;
        // A QTabWidget keeps its pages in an inner stack, so the tab widget itself is switched,
        // which keeps its tab bar in step.
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

TEST(DropDowns, EveryListOpensOnAClickInTheMiddleOfItsBoxAndTypingBoxesStayEditable)
{
    TempAppFolder folder;
    ui::ScriptedMessages messages;
    auto &sm = ui::ScreenManager::instance();
    sm.resetForTests();
    RegisterAllScreens(sm);
    basReadINI::LoadAppSettings();
    QSet<QString> lists, typing;
    for (const char *name : {"EnterAddresses", "MailLists", "PrintEnvelopes", "PrintReports", "CityMaint"}) {
        ui::Form *screen = sm.show(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr) << name;
        for (QComboBox *combo : screen->findChildren<QComboBox *>()) {
            // When the combo sits inside a ui::DropDown, the wrapper is the box whose name forms
            // the id and whose centre is clicked.
            auto *drop = qobject_cast<ui::DropDown *>(combo->parentWidget());
            QWidget *box = drop ? static_cast<QWidget *>(drop) : combo;
            const QString id = QString::fromLatin1(name) + QLatin1Char('.') + box->objectName();
            SCOPED_TRACE(id.toStdString());
            // Typing boxes are only checked for being editable; they are never clicked.
            if (kTypingBoxes.contains(id)) {
                ASSERT_TRUE(combo->isEditable());
                EXPECT_FALSE(combo->lineEdit()->isReadOnly());
                typing << id;
                continue;
            }
            showPageOf(box, screen);
            // A box that is still hidden after its page is shown is skipped, so it is not added to
            // lists.
            if (!box->isVisible())
                continue;
            // Through the window, as the display sends it: the release goes to an open list.
            QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, box->mapTo(screen, box->rect().center()));
            EXPECT_TRUE(combo->view()->isVisible());
            combo->hidePopup();
            lists << id;
        }
        sm.unload(screen);
    }
    // Equality means each listed typing box was found under exactly that id; a renamed or removed
    // box fails here.
    EXPECT_EQ(typing, kTypingBoxes);
    // These boxes must have been opened by a click, which proves they were not skipped as hidden.
    for (const char *id : {"EnterAddresses.cboABC", "MailLists.cboMailLists", "PrintEnvelopes.cboMaillists",
                           "PrintEnvelopes.cboAddressStyle", "PrintEnvelopes.cboJustifiedReturn"})
        EXPECT_TRUE(lists.contains(QString::fromLatin1(id))) << id;
    // Leaves the screen manager empty for the tests that follow.
    sm.resetForTests();
}

} // namespace
