/*
 * Shows a 26-character list name in full in the list chooser of three screens. The test sets up a
 * temporary program folder, registers every screen, loads the settings and saves two lists, one
 * with the long capitalised name. Each chooser must then hold that name and show it whole at 6 pt
 * or more. It must also overlap no sibling control lying to its right. Each screen is unloaded
 * before the next one is shown.
 */
#include "app/AllScreens.h"
#include "guests/basMailLists.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "shell/basReadINI.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// A list's name may be 26 characters long; capitals are the widest.
const QString kLongName = QStringLiteral("MARGARET & WILLIAM'S PARTY");

TEST(ListChoosers, EveryListChooserShowsALongListNameWholeBesideItsNeighbours)
{
    TempAppFolder folder;
    ui::ScriptedMessages messages;
    auto &sm = ui::ScreenManager::instance();
    sm.resetForTests();
    RegisterAllScreens(sm);
    basReadINI::LoadAppSettings();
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
        // A chooser is either a ui::DropDown that wraps a combo box or a plain QComboBox, and both
        // reach the same combo here.
        QComboBox *combo = drop ? drop->comboBox() : qobject_cast<QComboBox *>(box);
        ASSERT_NE(combo, nullptr);
        ASSERT_GE(combo->findText(kLongName), 0);
        // Lets queued events run before the width and font size are read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(ShowsWhole(combo, kLongName)) << combo->width() << " px, " << combo->font().pointSizeF() << " pt";
        EXPECT_GE(combo->font().pointSizeF(), 6);
        // It grew into free room only: it overlaps no control that stands beside it.
        for (QWidget *w : box->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = w->geometry();
            // Skips the chooser itself, separate windows and any widget whose rectangle holds the
            // chooser, such as a frame behind it. Only controls whose left edge lies right of the
            // chooser's left edge are checked.
            if (w != box && !w->isWindow() && !r.contains(box->geometry()) && r.left() > box->x()) {
                EXPECT_FALSE(r.intersects(box->geometry())) << w->objectName().toStdString();
            }
        }
        sm.unload(screen);
    }
    sm.resetForTests();
}

} // namespace
