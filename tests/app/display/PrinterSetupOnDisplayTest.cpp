// The printer set-up opened from the main menu where the document engine is found, and left
// by each way a user has: clicks, keys and the window manager's close through the X server.
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/PrinterSetup.h"
#include "printout/basPrinterWizard.h"
#include "shell/Menu.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/msg/MessageService.h"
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
    void TearDown() override
    {
        print::DefaultPrinter().setBackend(nullptr);
        ScreensOnDisplay::TearDown();
    }
    // The printer the machine has, or none ("PDF"): which page the detection ends on.
    std::shared_ptr<print::RecordingBackend> rec = std::make_shared<print::RecordingBackend>();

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

    auto clickOK = [this](PrinterSetup *w) { display.click(w->cmdOK); };
    auto escape = [this](PrinterSetup *) { display.key(0xff1b); };
    auto altF4 = [this](PrinterSetup *) { display.key(0xffc1, {0xffe9}); };
    const struct {
        const char *way;
        const char *printer; // the device the machine has; "PDF" when it has none
        std::function<void(PrinterSetup *)> leave;
        bool byWindowManager = false;
    } ways[] = {
        {"a click on OK", "Recorder", clickOK},
        // OK has the focus, the code box follows it.
        // Tab never enters the code box: OK keeps the focus.
        {"Tab twice, then Return", "Recorder", [this](PrinterSetup *) { display.type(QStringLiteral("\t\t\n")); }},
        {"Tab, then Return", "Recorder", [this](PrinterSetup *) { display.type(QStringLiteral("\t\n")); }},
        {"Return", "Recorder", [this](PrinterSetup *) { display.type(QStringLiteral("\n")); }},
        {"Escape", "Recorder", escape},
        {"Alt+F4", "Recorder", altF4, true},
        // Without a printer the page offers a test envelope beside OK; OK still leaves.
        {"no printer: a click on OK", "PDF", clickOK},
        {"no printer: Escape", "PDF", escape},
        {"no printer: Alt+F4", "PDF", altF4, true},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        rec->setDeviceName(QString::fromLatin1(way.printer));
        print::DefaultPrinter().setBackend(rec);
        const bool none = rec->deviceName() == QLatin1String("PDF");
        const QString found = none ? QStringLiteral("Vowlist found its document printing")
                                   : QStringLiteral("Vowlist was able to auto-detect");
        basUtilities::SetSystemDefault(QStringLiteral("L3U"), QStringLiteral("Report"));
        bool reached = false;
        bool read = false;
        bool stillOpen = false;
        bool nextOffered = false;
        QString code;
        QTimer watch;
        watch.setInterval(10);
        const QDeadlineTimer giveUp(20000); // only so that a wizard never shown fails, not hangs
        QObject::connect(&watch, &QTimer::timeout, [&] {
            PrinterSetup *w = wizard();
            // Once the detection has run (its search a moment after the opening) and OK is
            // offered.
            if (!w || !w->isActiveWindow() || !w->cmdOK->isVisible() || !w->Label2->text().startsWith(found)) {
                if (giveUp.hasExpired()) {
                    watch.stop();
                    if (w)
                        ui::ScreenManager::instance().unload(w);
                }
                return;
            }
            watch.stop();
            reached = display.waitForFocus(w);
            nextOffered = w->cmdNext->isVisible();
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
        EXPECT_EQ(nextOffered, none) << "a test envelope is offered only where no printer takes prints";
        EXPECT_TRUE(read);
        EXPECT_FALSE(stillOpen) << "the wizard closed";
        EXPECT_EQ(code, QStringLiteral("L3U"));
        EXPECT_EQ(rec->finishedJobs(), 0) << "leaving prints nothing";
        ASSERT_TRUE(display.waitForFocus(menu));
        ASSERT_TRUE(display.waitUntilOnTop(menu->picButton[6]));
    }
}

// Without the document engine the wizard walks its pages. Keys typed where the user has not
// clicked the code box (at the opening, after the test envelope) change no code.
class PrinterSetupPagesOnDisplay : public ScreensOnDisplay
{
protected:
    void SetUp() override
    {
        ScreensOnDisplay::SetUp();
        print::DefaultPrinter().setBackend(rec);
    }
    void TearDown() override
    {
        print::DefaultPrinter().setBackend(nullptr);
        ScreensOnDisplay::TearDown();
    }
    std::shared_ptr<print::RecordingBackend> rec = std::make_shared<print::RecordingBackend>();
    ui::ScriptedMessages boxes;
};

TEST_F(PrinterSetupPagesOnDisplay, StrayKeysAtTheOpeningAndAfterTheTestEnvelopeStoreNothing)
{
    auto *menu = dynamic_cast<Menu *>(ui::ScreenManager::instance().show(QStringLiteral("Menu")));
    ASSERT_TRUE(menu);
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    ASSERT_TRUE(display.waitForFocus(menu));
    basUtilities::SetSystemDefault(QStringLiteral("L3U"), QStringLiteral("Report"));

    struct Seen {
        bool reached = false;
        QString afterOpening, pageAfterNext, storedAfterPicture;
        int pageAfterTest = 0;
        QString boxAfterTest, storedAfterTest;
        bool nextEnabledAfterTest = true;
        bool closed = false;
        QString storedAtEnd;
    } seen;
    QTimer watch;
    watch.setInterval(10);
    const QDeadlineTimer giveUp(20000); // only so that a wizard never shown fails, not hangs
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *w = dynamic_cast<PrinterSetup *>(ui::ScreenManager::instance().find(QStringLiteral("PrinterSetup")));
        // Once the detection has run and the way on is offered.
        if (!w || !w->isActiveWindow() || !w->cmdNext->isVisible() ||
            w->Label2->text() != QStringLiteral("Checking Printer...")) {
            if (giveUp.hasExpired()) {
                watch.stop();
                if (w)
                    ui::ScreenManager::instance().unload(w);
            }
            return;
        }
        watch.stop();
        seen.reached = display.waitForFocus(w);
        display.type(QStringLiteral("xyz"));
        display.waitUntilRead(w);
        seen.afterOpening = w->txtReport->text();
        display.click(w->cmdNext);
        display.waitUntilRead(w);
        seen.pageAfterNext = QString::number(w->currentTab());
        display.click(w->U[7]);
        display.waitUntilRead(w);
        seen.storedAfterPicture = basPrinterWizard::StoredLayoutCode();
        display.click(w->cmdNext);
        display.waitUntilRead(w);
        display.click(w->cmdNext); // the test envelope
        display.waitUntilRead(w);
        display.type(QStringLiteral("y"));
        display.waitUntilRead(w);
        seen.pageAfterTest = w->currentTab();
        seen.boxAfterTest = w->txtReport->text();
        seen.storedAfterTest = basPrinterWizard::StoredLayoutCode();
        seen.nextEnabledAfterTest = w->cmdNext->isEnabled();
        display.click(w->cmdCancel);
        display.waitUntilRead(menu);
        seen.closed = !ui::ScreenManager::instance().isLoaded(QStringLiteral("PrinterSetup"));
        seen.storedAtEnd = basPrinterWizard::StoredLayoutCode();
        if (PrinterSetup *open = dynamic_cast<PrinterSetup *>(ui::ScreenManager::instance().find(QStringLiteral("PrinterSetup"))))
            ui::ScreenManager::instance().unload(open);
    });
    watch.start();
    display.click(menu->picButton[6]);
    ASSERT_TRUE(display.waitUntilRead(menu));
    ASSERT_TRUE(seen.reached);
    EXPECT_EQ(seen.afterOpening, QStringLiteral("L3U")) << "the keys at the opening reach no box";
    EXPECT_EQ(seen.pageAfterNext, QStringLiteral("2"));
    EXPECT_EQ(seen.storedAfterPicture, QStringLiteral("L1U"));
    EXPECT_EQ(seen.pageAfterTest, 4);
    EXPECT_EQ(rec->finishedJobs(), 1);
    EXPECT_EQ(seen.boxAfterTest, QStringLiteral("L1U")) << "the key after the test envelope reaches no box";
    EXPECT_EQ(seen.storedAfterTest, QStringLiteral("L1U"));
    EXPECT_FALSE(seen.nextEnabledAfterTest) << "and answers nothing";
    EXPECT_TRUE(seen.closed);
    EXPECT_EQ(seen.storedAtEnd, QStringLiteral("L3U"));
    ASSERT_EQ(boxes.shown.size(), 1u) << "only where the test envelope went";
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("1 test envelope went to the printer \"Recorder\"."));
    EXPECT_FALSE(basSystemDefaults::GetSystemDefault(QStringLiteral("PrintWizardWasRun")).toBool());
}

} // namespace

