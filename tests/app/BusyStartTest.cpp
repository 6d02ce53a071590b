// The program started while another program holds its data file (a second process with the
// engine's real lock): a notice says why it waits, the start goes on once the file is free and
// fills its screens from it, and past the limit the user chooses to wait again or to quit.
#include "ReportData.h"
#include "app/Program.h"
#include "guests/EnterAddresses.h"
#include "guests/HouseholdListPanel.h"
#include "platform/sys/Clock.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printscreen/PrintEnvelopes.h"
#include "shell/BusyNotice.h"
#include "shell/Splash.h"
#include "support/LockHolder.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

class BusyStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([this] { ++ended; });
        notice = &BusyNotice::Install();
        // The printer is set up: the start asks nothing of its own.
        ReportData::exec(QStringLiteral("UPDATE SystemDefaults SET PrintWizardWasRun = 1"), {});
    }
    void TearDown() override
    {
        BusyNotice::setLimitForTests(BusyNotice::kLimitMs);
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler(nullptr);
        sm.setHomeScreen(QString());
        BusyNotice::Uninstall();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The rest of the start as the program runs it once its preparation has passed.
    void startAfterPreparing()
    {
        auto &sm = ui::ScreenManager::instance();
        auto *splash = static_cast<Splash *>(sm.show(QStringLiteral("Splash")));
        ASSERT_NE(splash, nullptr);
        splash->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What the screens the start loads show of the guest book.
    void expectScreensFilled()
    {
        auto &sm = ui::ScreenManager::instance();
        auto *print = dynamic_cast<PrintEnvelopes *>(sm.find(QStringLiteral("PrintEnvelopes")));
        ASSERT_NE(print, nullptr);
        EXPECT_GE(print->cboMaillists->findText(QStringLiteral("Wedding")), 0);
        auto *entry = dynamic_cast<EnterAddresses *>(sm.find(QStringLiteral("EnterAddresses")));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->list->lstHouseholds->findItems(QStringLiteral("Carter"), Qt::MatchExactly).size(), 1);
        EXPECT_TRUE(sm.isLoaded(QStringLiteral("Menu")));
    }
    QString dataFile() const { return data.app.file(QStringLiteral("Data.mdb")); }

    ReportData data;
    sys::InstanceLock lock{data.app.path()};
    ui::ScriptedMessages msgs;
    sys::FastClock clock;
    BusyNotice *notice = nullptr;
    int ended = 0;
};

} // namespace

// A hold shorter than the limit: the notice, and the start once the file is free.
TEST_F(BusyStart, AShortHoldIsWaitedForWithTheNoticeAndTheScreensShowTheGuestBook)
{
    LockHolder holder(dataFile());
    ASSERT_TRUE(holder.holding());
    int waits = 0;
    QObject::connect(notice, &BusyNotice::waiting, notice, [&] {
        ++waits;
        EXPECT_TRUE(notice->isVisible());
        EXPECT_TRUE(notice->isModal());
        EXPECT_TRUE(notice->lblMessage->text().contains(QStringLiteral("is in use by another program")));
        EXPECT_TRUE(notice->lblMessage->text().contains(QStringLiteral("is waiting until it is free")));
        EXPECT_FALSE(notice->cmdRetry->isVisible());
        holder.release();
    });
    ASSERT_TRUE(app::Prepare(lock));
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(notice->isVisible());
    startAfterPreparing();
    expectScreensFilled();
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0].text.toStdString());
    EXPECT_EQ(ended, 0);
}

// A hold past the limit: the user is asked; Retry waits again, Quit ends the program before
// anything reads or changes the file.
TEST_F(BusyStart, PastTheLimitTheUserRetriesOrQuits)
{
    BusyNotice::setLimitForTests(0);
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry" : "Quit");
        ui::ScreenManager::instance().resetForTests();
        msgs.shown.clear();
        const QByteArray before = [&] {
            QFile f(dataFile());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        LockHolder holder(dataFile());
        ASSERT_TRUE(holder.holding());
        int asked = 0;
        const auto connection = QObject::connect(notice, &BusyNotice::asked, notice, [&] {
            ++asked;
            EXPECT_TRUE(notice->isVisible());
            EXPECT_TRUE(notice->lblMessage->text().contains(QStringLiteral("is still in use by another program")));
            EXPECT_EQ(notice->cmdRetry->text(), QStringLiteral("Retry"));
            EXPECT_EQ(notice->cmdStop->text(), QStringLiteral("Quit"));
            EXPECT_TRUE(notice->cmdRetry->isVisible());
            EXPECT_TRUE(notice->cmdStop->isVisible());
            if (retry) {
                holder.release();
                QTest::mouseClick(notice->cmdRetry, Qt::LeftButton);
            } else {
                QTest::mouseClick(notice->cmdStop, Qt::LeftButton);
            }
        });
        const bool started = app::Prepare(lock);
        QObject::disconnect(connection);
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(notice->isVisible());
        EXPECT_EQ(started, retry);
        if (retry) {
            startAfterPreparing();
            expectScreensFilled();
        } else {
            EXPECT_TRUE(ui::ScreenManager::instance().loadedScreens().isEmpty());
            holder.release();
            QFile f(dataFile());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == before);
        }
        EXPECT_TRUE(msgs.shown.empty());
    }
}
