// A stored printer layout code that cannot be read, or none (what Cancel of the first set-up
// leaves): the start and the print screen, browsed as a user does, log nothing; a direct run,
// which needs the code, stops on it with one message and one error-log row naming the step
// that read it; a document print, which needs no code, logs nothing.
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
#include "printscreen/StyleTab.h"
#include "shell/BusyNotice.h"
#include "shell/Splash.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace userinput;

namespace
{

class StoredLayoutCode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program folder as installed, pictures too: a missing picture would be logged.
        CopyShippedAssets(data.app.path());
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        print::DefaultPrinter().setBackend(printer);
        docengine::SetRecorder(document);
    }
    void TearDown() override
    {
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler(nullptr);
        sm.setHomeScreen(QString());
        print::DefaultPrinter().setBackend(nullptr);
        docengine::SetRecorder(nullptr);
        BusyNotice::Uninstall();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    struct Row {
        QString routine, description;
    };
    static std::vector<Row> errorLog()
    {
        basUtilities::OpenDataDb();
        db::Recordset rs = basGlobal::DataDb->openSnapshot(
            QStringLiteral("SELECT Routine, ErrorDescription FROM tblErrorLog ORDER BY ErrLogID"));
        std::vector<Row> rows;
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({rs.field(0).toString(), rs.field(1).toString()});
        return rows;
    }
    static std::string describe(const std::vector<Row> &rows)
    {
        std::string out;
        for (const Row &r : rows)
            out += (r.routine + QStringLiteral(": ") + r.description + QLatin1Char('\n')).toStdString();
        return out;
    }

    // The start as the program runs it, to the main menu.
    void start()
    {
        ASSERT_TRUE(app::Prepare(lock));
        auto *splash = static_cast<Splash *>(ui::ScreenManager::instance().show(QStringLiteral("Splash")));
        ASSERT_NE(splash, nullptr);
        splash->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(ui::ScreenManager::instance().isLoaded(QStringLiteral("Menu")));
    }

    // The print screen shown, its lists and envelope types chosen, its preview paged through
    // and every tab visited.
    PrintEnvelopes *browse()
    {
        auto *f = dynamic_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        for (const QString list : {QStringLiteral("Other"), QStringLiteral("Wedding")}) {
            const int row = f->cboMaillists->findText(list);
            f->cboMaillists->setCurrentIndex(row);
            Q_EMIT f->cboMaillists->activated(row);
            for (QRadioButton *type : f->OptEnvelopeType) {
                click(type, QPoint(6, type->height() / 2));
                for (int step : {1, 1, 0})
                    click(f->style->imgMove[step]);
            }
            QTabBar *bar = f->tabPrint->tabBar();
            for (int tab = 0; tab < bar->count(); ++tab)
                click(bar, bar->tabRect(tab).center());
            click(bar, bar->tabRect(0).center());
        }
        click(f->OptEnvelopeType[0], QPoint(6, f->OptEnvelopeType[0]->height() / 2));
        return f;
    }

    void printSelected(PrintEnvelopes *f)
    {
        QTabBar *bar = f->tabPrint->tabBar();
        click(bar, bar->tabRect(1).center());
        f->printList->lstPrint->selectRows({0, 1});
        click(f->printList->imgPrintEnvelopes[1]);
    }

    ReportData data;
    sys::InstanceLock lock{data.app.path()};
    ui::ScriptedMessages msgs;
    sys::FastClock clock;
    std::shared_ptr<print::RecordingBackend> printer = std::make_shared<print::RecordingBackend>();
    std::shared_ptr<docengine::RecordingEngine> document = std::make_shared<docengine::RecordingEngine>();
};

} // namespace

TEST_F(StoredLayoutCode, OnlyARunThatNeedsItLogsItOnceNamingTheStep)
{
    const struct {
        const char *name;
        db::Value code;
        const char *logged; // the error log's description of the direct run
    } cases[] = {
        {"unreadable", db::Value(QStringLiteral("ZZ")), "LoadOrientation: the layout code \"ZZ\" cannot be read"},
        {"empty, as Cancel of the first set-up leaves it", db::Value(QString()),
         "LoadOrientation: no layout code is stored"},
        {"none at all", db::Value::null(), "LoadOrientation: no layout code is stored"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScreenManager::instance().resetForTests();
        msgs.shown.clear();
        ReportData::exec(QStringLiteral("UPDATE SystemDefaults SET Report = ?, PrintWizardWasRun = 1"), {c.code});
        ReportData::exec(QStringLiteral("DELETE FROM tblErrorLog"), {});
        basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));

        start();
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(errorLog().empty()) << "the start:\n" << describe(errorLog());
        PrintEnvelopes *f = browse();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(errorLog().empty()) << "browsing the print screen:\n" << describe(errorLog());
        // A second load of the screen, as after the mail-list manager changed a list.
        ui::ScreenManager::instance().reload(QStringLiteral("PrintEnvelopes"));
        EXPECT_TRUE(errorLog().empty()) << "its reload:\n" << describe(errorLog());
        EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();

        // The direct run needs the code: told once, logged once, naming the loader.
        const int jobs = printer->finishedJobs();
        printSelected(f);
        EXPECT_EQ(printer->finishedJobs(), jobs) << "nothing printed";
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("Run Setup Printer"))) << msgs.shown[0].text.toStdString();
        const std::vector<Row> log = errorLog();
        ASSERT_EQ(log.size(), 1u) << describe(log);
        EXPECT_EQ(log[0].routine, QStringLiteral("LoadVariables"));
        EXPECT_EQ(log[0].description, QString::fromUtf8(c.logged));

        // The document print needs none: it prints, and nothing more is logged.
        basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("True"));
        const std::size_t documents = document->jobs().size();
        printSelected(f);
        EXPECT_EQ(document->jobs().size(), documents + 1);
        EXPECT_EQ(errorLog().size(), 1u) << describe(errorLog());
        QCoreApplication::processEvents();
        ASSERT_EQ(msgs.shown.size(), 2u);
        EXPECT_EQ(msgs.shown[1].text, QStringLiteral("1 envelope went to the printer \"Recorder\"."));
        // Browsing again after the runs stays silent.
        browse();
        EXPECT_EQ(errorLog().size(), 1u) << describe(errorLog());
    }
}
