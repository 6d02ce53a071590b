/*
 * Checks that closing a screen's window through the window manager never leaves the program with
 * nothing on screen unless the program ends. The fixture counts calls to the screen manager's end
 * handler. One test walks every registered screen: the menu is shown, three large screens are
 * loaded hidden, and the screen under test is left as the only one shown before it is closed.
 * Closing the menu must end the program and unload everything, while any other screen must leave
 * some screen shown. The second test expects each task screen, closed alone, to bring back only
 * the menu.
 */
#include "app/AllScreens.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printout/basPrintOut.h"
#include "shell/basReadINI.h"
#include "shell/basStartup.h"
#include "support/ProgramScreens.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace
{

class CloseByWindowManager : public ProgramScreens
{
protected:
    void SetUp() override
    {
        ProgramScreens::SetUp();
        // Counts each end of the program, so a test can tell ending apart from switching to
        // another screen.
        ui::ScreenManager::instance().setEndHandler([this] { ++ended; });
    }
    void TearDown() override
    {
        ProgramScreens::TearDown();
        // Clears any home screen the test set, so the next test starts without one.
        ui::ScreenManager::instance().setHomeScreen(QString());
    }

    // What the user sees: the screens shown, by name.
    static QStringList shown()
    {
        QStringList out;
        for (ui::Form *f : ui::ScreenManager::instance().loadedScreens())
            if (f->isVisible())
                out << f->name();
        return out;
    }

    ui::ScriptedMessages messages;
    int ended = 0;
};

TEST_F(CloseByWindowManager, EveryScreenLeavesAScreenShownOrEndsTheProgram)
{
    auto &sm = ui::ScreenManager::instance();
    const QStringList names = sm.registeredNames();
    // A registry of only a few names would let the loop below pass without really covering the
    // program's screens.
    ASSERT_GT(names.size(), 8);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Each name starts with no screens loaded, so the previous screen's close leaves nothing
        // behind.
        sm.resetForTests();
        ended = 0;
        // As after the start-up: the main menu shown, the three large screens loaded hidden.
        for (const char *preloaded : {"PrintEnvelopes", "EnterAddresses", "MailLists"})
            sm.load(QString::fromLatin1(preloaded));
        ui::Form *menu = sm.show(QStringLiteral("Menu"));
        ASSERT_NE(menu, nullptr);
        ui::Form *screen = sm.show(name);
        ASSERT_NE(screen, nullptr);
        // The hardest case: the screen is the only one shown, as after navigating to it.
        if (screen != menu)
            menu->hide();
        ASSERT_TRUE(screen->isVisible());
        ASSERT_NE(screen->windowHandle(), nullptr);

        // Closing the QWindow rather than the widget follows the path a window manager's close
        // button takes.
        screen->windowHandle()->close();
        // Runs the deferred deletes, so screens unloaded by the close are gone before
        // loadedScreens and shown() are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The menu is recognised in two ways: as the same form that was shown first, or by a name
        // equal to Menu in any letter case.
        if (screen == menu || name.compare(QLatin1String("Menu"), Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(ended, 1) << "closing the main menu ends the program";
            EXPECT_TRUE(sm.loadedScreens().isEmpty());
        } else {
            EXPECT_EQ(ended, 0);
            EXPECT_FALSE(shown().isEmpty()) << "no screen left shown";
        }
    }
}

TEST_F(CloseByWindowManager, ATaskScreenClosedSoGoesBackToTheMainMenu)
{
    auto &sm = ui::ScreenManager::instance();
    ui::Form *menu = sm.show(QStringLiteral("Menu"));
    sm.load(QStringLiteral("MailLists"));
    for (const char *task : {"EnterAddresses", "MailLists", "PrintEnvelopes", "PrintReports"}) {
        SCOPED_TRACE(task);
        ui::Form *screen = sm.show(QString::fromLatin1(task));
        ASSERT_NE(screen, nullptr);
        // With the menu hidden, the task screen is the only one shown, so its close has to bring
        // the menu back.
        menu->hide();
        screen->windowHandle()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Menu")});
        EXPECT_EQ(ended, 0);
    }
}

} // namespace
