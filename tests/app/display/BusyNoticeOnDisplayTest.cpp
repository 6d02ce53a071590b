// The notice of a data file held by another program as the X server shows it while the
// program waits: its pixels read back from the display, compared with the window drawn as it
// should look, at the first pause of the wait and again after another window covered it.
#include "ReportData.h"
#include "app/Program.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "shell/BusyNotice.h"
#include "support/LockHolder.h"
#include "support/RealInput.h"
#include "support/ShownPixels.h"
#include "support/XServer.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace shownpixels;

TEST(BusyNoticeOnDisplay, TheNoticeIsOnTheScreenWhileTheStartWaitsAndRepaintsWhenUncovered)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    xserver::XServer server;
    ASSERT_TRUE(server.waitForWindowManager());
    auto &sm = ui::ScreenManager::instance();
    sm.resetForTests();
    sm.setEndHandler([] {});
    ReportData data;
    sys::InstanceLock lock{data.app.path()};
    ui::ScriptedMessages msgs;
    BusyNotice &notice = BusyNotice::Install();
    LockHolder holder(data.app.file(QStringLiteral("Data.mdb")));
    ASSERT_TRUE(holder.holding());

    int waits = 0;
    bool viewable = false;
    double atFirst = -1, whenCovered = -1, afterwards = -1;
    QObject::connect(&notice, &BusyNotice::waiting, &notice, [&] {
        ++waits;
        const QRect text = notice.lblMessage->geometry();
        if (waits == 1) {
            viewable = server.viewable(&notice);
            atFirst = ShownAlike(OnScreen(&notice), Expected(&notice), text);
            // Another window over the notice and gone again: the display has lost its pixels.
            auto *cover = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
            cover->setAttribute(Qt::WA_DeleteOnClose);
            cover->setStyleSheet(QStringLiteral("background: black"));
            cover->setGeometry(notice.frameGeometry());
            cover->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(cover));
            // Exposed is not yet painted: wait until the cover's black is on the screen.
            QTest::qWaitFor([&] { return ShownAlike(OnScreen(&notice), Expected(&notice), text) < 0.5; }, 5000);
            cover->close();
            whenCovered = ShownAlike(OnScreen(&notice), Expected(&notice), text);
        } else {
            afterwards = ShownAlike(OnScreen(&notice), Expected(&notice), text);
            holder.release();
        }
    });
    EXPECT_TRUE(app::Prepare(lock));
    EXPECT_EQ(waits, 2);
    EXPECT_TRUE(viewable);
    EXPECT_GT(atFirst, 0.9) << "the notice's text is on the screen when the wait begins";
    EXPECT_LT(whenCovered, 0.5) << "the cover took the text off the screen";
    EXPECT_GT(afterwards, 0.9) << "the wait lets the notice repaint";
    EXPECT_FALSE(notice.isVisible());
    EXPECT_TRUE(msgs.shown.empty());
    sm.resetForTests();
    sm.setEndHandler(nullptr);
    BusyNotice::Uninstall();
}

// What the user gives the notice before it asks (keys, the window manager's close) is held
// while the start waits and answers nothing once it comes; while it asks, Escape and a close
// are no Quit; only its buttons answer: Retry, clicked on the display, waits again and the
// start goes on once the file is free.
TEST(BusyNoticeOnDisplay, KeysAndClosesGivenDuringTheWaitAnswerNothingAndRetryGoesOn)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    xserver::XServer server;
    ASSERT_TRUE(server.waitForWindowManager());
    realinput::Display display;
    ASSERT_TRUE(display.ready());
    auto &sm = ui::ScreenManager::instance();
    sm.resetForTests();
    int ended = 0;
    sm.setEndHandler([&ended] { ++ended; });
    ReportData data;
    sys::InstanceLock lock{data.app.path()};
    ui::ScriptedMessages msgs;
    BusyNotice &notice = BusyNotice::Install();
    LockHolder holder(data.app.file(QStringLiteral("Data.mdb")));
    ASSERT_TRUE(holder.holding());

    const xcb_keysym_t escape = 0xff1b, ret = 0xff0d, f4 = 0xffc1, alt = 0xffe9;
    int waits = 0, asks = 0;
    bool closeOffered = true, focused = false, askingAfterKeys = false, askingAfterClose = false;
    QObject::connect(&notice, &BusyNotice::waiting, &notice, [&] {
        if (++waits != 1)
            return;
        closeOffered = server.allows(xcb_window_t(notice.winId()), "_NET_WM_ACTION_CLOSE");
        focused = display.waitForFocus(&notice);
        // Given while the start waits: held until the notice asks.
        display.key(escape);
        display.key(ret);
        display.key(f4, {alt});
        server.deleteWindow(&notice);
        display.waitUntilRead(&notice, QEventLoop::ExcludeUserInputEvents);
        BusyNotice::setLimitForTests(0); // the next try asks
    });
    int retries = 0, stops = 0;
    QObject::connect(notice.cmdRetry, &QPushButton::clicked, [&retries] { ++retries; });
    QObject::connect(notice.cmdStop, &QPushButton::clicked, [&stops] { ++stops; });
    QObject::connect(&notice, &BusyNotice::asked, &notice, [&] {
        ++asks;
        // Within the question's own loop: what the user does while it asks.
        QTimer::singleShot(0, &notice, [&] {
            display.key(escape);
            display.waitUntilRead(&notice);
            display.key(f4, {alt});
            display.waitUntilRead(&notice);
            askingAfterKeys = notice.asking();
            server.deleteWindow(&notice);
            display.waitUntilRead(&notice);
            askingAfterClose = notice.asking();
            holder.release();
            ASSERT_TRUE(display.waitUntilOnTop(notice.cmdRetry));
            display.click(notice.cmdRetry);
            display.waitUntilRead(&notice);
        });
    });
    const bool started = app::Prepare(lock);
    BusyNotice::setLimitForTests(BusyNotice::kLimitMs);
    EXPECT_TRUE(started);
    EXPECT_EQ(ended, 0) << "nothing ended the program";
    EXPECT_FALSE(closeOffered) << "the notice offers no close";
    EXPECT_TRUE(focused) << "its keys reach it";
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(retries, 1) << "only the click answered: the held Return did not";
    EXPECT_EQ(stops, 0) << "no key or close quit";
    EXPECT_TRUE(askingAfterKeys) << "Escape and Alt+F4 are no Quit";
    EXPECT_TRUE(askingAfterClose) << "a close is not heard";
    EXPECT_FALSE(notice.isVisible());
    EXPECT_TRUE(msgs.shown.empty());
    sm.resetForTests();
    sm.setEndHandler(nullptr);
    BusyNotice::Uninstall();
}
