// The printer set-up opened from the main menu where the document engine is found, and left
// by each way a user has: clicks, keys and the window manager's close through the X server.
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/PrinterSetup.h"
#include "printout/basPrinterWizard.h"
#include "shell/Menu.h"
#include "store/basUtilities.h"
#include "ScreensOnDisplay.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace
{

class PrinterSetupOnDisplay : public ScreensOnDisplay
{
protected:
    void SetUp() override
    {
        ScreensOnDisplay::SetUp();
        if (HasFatalFailure())
            return;
        QFile f(folder.file(QStringLiteral("registry.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\10.0\\Word\\InstallRoot]\r\n"
                "Path=sz:${AppFolder}\r\n");
    }

    static PrinterSetup *wizard()
    {
        return dynamic_cast<PrinterSetup *>(
            ui::ScreenManager::instance().find(QStringLiteral("PrinterSetup")));
    }
};

TEST_F(PrinterSetupOnDisplay, OKAndEveryOtherWayOutOfTheFoundEnginesPageKeepTheStoredCode)
{
    auto *menu = dynamic_cast<Menu *>(ui::ScreenManager::instance().show(QStringLiteral("Menu")));
    ASSERT_TRUE(menu);
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    ASSERT_TRUE(display.waitForFocus(menu));

    const struct {
        const char *way;
        std::function<void(PrinterSetup *)> leave;
        bool byWindowManager = false;
    } ways[] = {
        {"a click on OK", [this](PrinterSetup *w) { display.click(w->cmdOK); }},
        // OK has the focus, the code box follows it.
        {"Tab to the code box and on onto OK, then Return",
         [this](PrinterSetup *) { display.type(QStringLiteral("\t\t\n")); }},
        {"Return in the code box", [this](PrinterSetup *) { display.type(QStringLiteral("\t\n")); }},
        {"Return", [this](PrinterSetup *) { display.type(QStringLiteral("\n")); }},
        {"Escape", [this](PrinterSetup *) { display.key(0xff1b); }},
        {"Alt+F4", [this](PrinterSetup *) { display.key(0xffc1, {0xffe9}); }, true},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        basUtilities::SetSystemDefault(QStringLiteral("L3U"), QStringLiteral("Report"));
        bool reached = false;
        bool read = false;
        bool stillOpen = false;
        QString code;
        QTimer watch;
        watch.setInterval(10);
        const QDeadlineTimer giveUp(20000); // only so that a wizard never shown fails, not hangs
        QObject::connect(&watch, &QTimer::timeout, [&] {
            PrinterSetup *w = wizard();
            // Once the detection has run (its search a moment after the opening) and only OK
            // is offered.
            if (!w || !w->isActiveWindow() || !w->cmdOK->isVisible() ||
                !w->Label2->text().startsWith(QStringLiteral("Vowlist was able to auto-detect"))) {
                if (giveUp.hasExpired()) {
                    watch.stop();
                    if (w)
                        ui::ScreenManager::instance().unload(w);
                }
                return;
            }
            watch.stop();
            reached = display.waitForFocus(w);
            way.leave(w);
            read = display.waitUntilRead(menu);
            // The window manager's close comes from the window manager, after the keys.
            for (const QDeadlineTimer wm(10000); way.byWindowManager && wizard() && !wm.hasExpired();)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            code = basPrinterWizard::StoredLayoutCode();
            // A wizard left open would hold the menu's click for ever.
            if (PrinterSetup *open = wizard()) {
                stillOpen = true;
                ui::ScreenManager::instance().unload(open);
            }
        });
        watch.start();
        display.click(menu->picButton[6]);
        ASSERT_TRUE(display.waitUntilRead(menu));
        ASSERT_TRUE(reached);
        EXPECT_TRUE(read);
        EXPECT_FALSE(stillOpen) << "the wizard closed";
        EXPECT_EQ(code, QStringLiteral("L3U"));
        ASSERT_TRUE(display.waitForFocus(menu));
        ASSERT_TRUE(display.waitUntilOnTop(menu->picButton[6]));
    }
}

} // namespace
