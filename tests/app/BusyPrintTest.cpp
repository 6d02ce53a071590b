// A print run that meets the data file held by another program (a second process with the
// engine's real lock): the busy notice asks as a box does, so the run's own notice is off the
// screen while it shows, and is back for the envelopes once the file is free.
#include "ReportData.h"
#include "app/Program.h"
#include "platform/docengine/Output.h"
#include "platform/docengine/RecordingEngine.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/sys/Clock.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "shell/BusyNotice.h"
#include "support/LockHolder.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Shows and hides of one window, each with whether the busy notice was up then.
class ShownWhen : public QObject
{
public:
    explicit ShownWhen(QString window) : m_window(std::move(window)) { qApp->installEventFilter(this); }
    ~ShownWhen() override { qApp->removeEventFilter(this); }
    QStringList seen;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType() &&
            static_cast<QWidget *>(o)->isWindow() && o->objectName() == m_window) {
            const BusyNotice *busy = BusyNotice::instance();
            seen << QString::fromLatin1(e->type() == QEvent::Show ? "shown" : "hidden") +
                        (busy && busy->isVisible() ? QStringLiteral(" while busy") : QString());
        }
        return false;
    }

private:
    QString m_window;
};

class BusyPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        notice = &BusyNotice::Install();
        ASSERT_TRUE(app::Prepare(lock));
        ReportData::exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 1 "
                                        "WHERE DefaultID = 1"),
                         {});
        print::DefaultPrinter().setBackend(direct);
        docengine::SetRecorder(document);
    }
    void TearDown() override
    {
        print::DefaultPrinter().setBackend(nullptr);
        docengine::SetRecorder(nullptr);
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler(nullptr);
        sm.setHomeScreen(QString());
        BusyNotice::Uninstall();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ReportData data;
    sys::InstanceLock lock{data.app.path()};
    ui::ScriptedMessages msgs;
    sys::FastClock clock;
    BusyNotice *notice = nullptr;
    std::shared_ptr<print::RecordingBackend> direct = std::make_shared<print::RecordingBackend>();
    std::shared_ptr<docengine::RecordingEngine> document = std::make_shared<docengine::RecordingEngine>();
};

} // namespace

TEST_F(BusyPrint, TheRunsNoticeIsOffTheScreenWhileTheBusyNoticeShowsAndBackForTheEnvelopes)
{
    const struct {
        bool documents;
        const char *window; // the run's notice
    } cases[] = {{false, "NowPrinting"}, {true, "frmPrintOut"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        msgs.shown.clear();
        direct->clear();
        ReportData::exec(QStringLiteral("UPDATE tblMailListHouseHold SET OutsideEnvelopePrinted = 0"), {});
        basUtilities::SetDefault(QStringLiteral("HasWord"), c.documents ? QStringLiteral("True") : QStringLiteral("False"));
        auto &sm = ui::ScreenManager::instance();
        auto *f = dynamic_cast<PrintEnvelopes *>(sm.show(QStringLiteral("PrintEnvelopes")));
        ASSERT_TRUE(f);
        const int row = f->cboMaillists->findText(QStringLiteral("Wedding"));
        f->cboMaillists->setCurrentIndex(row);
        Q_EMIT f->cboMaillists->activated(row);
        QTabBar *bar = f->tabPrint->tabBar();
        userinput::click(bar, bar->tabRect(1).center());
        f->printList->lstPrint->selectRows({0, 1, 2});

        // The other program takes the file once the run's notice is up and before the run
        // reads it (the document run's window first ends the reads of its opening, in its
        // modal loop), and lets it go at the first pause of the wait.
        std::unique_ptr<LockHolder> holder;
        const auto take = [&] { holder = std::make_unique<LockHolder>(data.app.file(QStringLiteral("Data.mdb"))); };
        const auto taken = QObject::connect(&sm, &ui::ScreenManager::screenShown, [&](ui::Form *form) {
            if (form->name() != QLatin1String(c.window) || holder)
                return;
            if (c.documents)
                QTimer::singleShot(0, form, take);
            else
                take();
        });
        int waits = 0;
        bool runShownDuringWait = true;
        const auto waited = QObject::connect(notice, &BusyNotice::waiting, notice, [&] {
            ++waits;
            const QWidget *run = ui::ScreenManager::instance().find(QString::fromLatin1(c.window));
            runShownDuringWait = run && run->isVisible();
            if (holder)
                holder->release();
        });
        ShownWhen watch(QString::fromLatin1(c.window));
        userinput::click(f->printList->imgPrintEnvelopes[1]);
        QObject::disconnect(taken);
        QObject::disconnect(waited);
        ASSERT_TRUE(holder && !holder->holding());
        EXPECT_GE(waits, 1);
        EXPECT_FALSE(runShownDuringWait) << "off the screen while the busy notice shows";
        ASSERT_GE(watch.seen.size(), 3) << watch.seen.join(u',').toStdString();
        EXPECT_EQ(watch.seen.mid(0, 3), (QStringList{"shown", "hidden", "shown"})) << "and back after it";
        EXPECT_FALSE(notice->isVisible());
        const QWidget *run = sm.find(QString::fromLatin1(c.window));
        EXPECT_FALSE(run && run->isVisible());
        // The envelopes printed once the file was free, and that is what the run says.
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("3 envelopes went to the printer \"Recorder\"."));
        if (c.documents)
            EXPECT_EQ(document->jobs().back().sheets.size(), 3u);
        else
            EXPECT_EQ(direct->finishedJobs(), 1);
    }
}
