/*
 * Checks the drop-downs of five screens and shows a long list name in the list choosers. Each
 * combo box is named by its screen plus the object name of its box, which is the ui::DropDown
 * wrapping it if there is one, else the combo itself. Names in kTypingBoxes must be editable with
 * a writable line edit. Every other box has its tab page brought forward and is clicked at its
 * centre through the window, and its list must open. The collected names are then compared with
 * the expected sets. The second test repeats the list-chooser check on the ProgramScreens fixture.
 */
#include "guests/basMailLists.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "support/ProgramScreens.h"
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

// A list's name may be 26 characters long; capitals are the widest.
const QString kLongName = QStringLiteral("MARGARET & WILLIAM'S PARTY");

// Brings the tab page that holds the control to the front.
void showPageOf(QWidget *control, QWidget *screen)
{
    // Walks up from the control until it reaches the screen, so nested tab pages are each brought
    // forward in one pass.
    for (QWidget *w = control; w && w != screen; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stack)
            continue;
        // A QTabWidget keeps its pages in an inner QStackedWidget, so when the stack belongs to
        // one, setting the page through the QTabWidget keeps its tab bar in step. For a control on
        // page P of a tab widget, P's parent is that stack, so P becomes the current tab.
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

class ScreenControls : public ProgramScreens
{
protected:
    ui::ScriptedMessages messages;
};

TEST_F(ScreenControls, EveryListOpensOnAClickInTheMiddleOfItsBoxAndTypingBoxesStayEditable)
{
    auto &sm = ui::ScreenManager::instance();
    QSet<QString> lists, typing;
    for (const char *name : {"EnterAddresses", "MailLists", "PrintEnvelopes", "PrintReports", "CityMaint"}) {
        ui::Form *screen = sm.show(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr) << name;
        for (QComboBox *combo : screen->findChildren<QComboBox *>()) {
            auto *drop = qobject_cast<ui::DropDown *>(combo->parentWidget());
            // Using the DropDown's name makes the id match the names in kTypingBoxes, which are
            // the names the screen gives its boxes.
            QWidget *box = drop ? static_cast<QWidget *>(drop) : combo;
            const QString id = QString::fromLatin1(name) + QLatin1Char('.') + box->objectName();
            SCOPED_TRACE(id.toStdString());
            // Typing boxes are only checked for editability and are left out of the click test.
            if (kTypingBoxes.contains(id)) {
                ASSERT_TRUE(combo->isEditable());
                EXPECT_FALSE(combo->lineEdit()->isReadOnly());
                typing << id;
                continue;
            }
            showPageOf(box, screen);
            // A box still hidden after its page is shown cannot be clicked, so it is neither
            // tested nor counted.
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
    // Equality shows that every listed typing box was found on the screens.
    EXPECT_EQ(typing, kTypingBoxes);
    // These choosers must each have opened on a click.
    for (const char *id : {"EnterAddresses.cboABC", "MailLists.cboMailLists", "PrintEnvelopes.cboMaillists",
                           "PrintEnvelopes.cboAddressStyle", "PrintEnvelopes.cboJustifiedReturn"})
        EXPECT_TRUE(lists.contains(QString::fromLatin1(id))) << id;
}


TEST_F(ScreenControls, EveryListChooserShowsALongListNameWholeBesideItsNeighbours)
{
    auto &sm = ui::ScreenManager::instance();
    // The long-named list is saved so that every chooser lists it.
    basMailLists::SaveList(0, {kLongName, QStringLiteral("Us"), QString()});
    basMailLists::SaveList(0, {QStringLiteral("Family"), QStringLiteral("Us"), QString()});
    const struct {
        const char *screen, *chooser;
    } choosers[] = {{"PrintEnvelopes", "cboMaillists"}, {"PrintReports", "cboMaillists"}, {"MailLists", "cboMailLists"}};
    for (const auto &c : choosers) {
        SCOPED_TRACE(c.screen);
        ui::Form *screen = sm.show(QString::fromLatin1(c.screen));
        ASSERT_NE(screen, nullptr);
        auto *box = screen->findChild<QWidget *>(QString::fromLatin1(c.chooser));
        ASSERT_NE(box, nullptr);
        auto *drop = qobject_cast<ui::DropDown *>(box);
        QComboBox *combo = drop ? drop->comboBox() : qobject_cast<QComboBox *>(box);
        ASSERT_NE(combo, nullptr);
        ASSERT_GE(combo->findText(kLongName), 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ShowsWhole(combo, kLongName)) << combo->width() << " px, " << combo->font().pointSizeF() << " pt";
        EXPECT_GE(combo->font().pointSizeF(), 6);
        // It grew into free room only: it overlaps no control that stands beside it.
        for (QWidget *w : box->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = w->geometry();
            // Only controls whose left edge lies right of the chooser's left edge are checked,
            // because the chooser may grow rightward into free room only.
            if (w != box && !w->isWindow() && !r.contains(box->geometry()) && r.left() > box->x()) {
                EXPECT_FALSE(r.intersects(box->geometry())) << w->objectName().toStdString();
            }
        }
        sm.unload(screen);
    }
}

} // namespace
