// With no printer installed, every print of the program, whatever its path, becomes a PDF file
// in Printouts of the program folder as the program's start sets it, and the user is told once
// where the file is when it is whole: a run of envelopes says how many went into it.
#include "ReportData.h"
#include "app/Program.h"
#include "platform/print/PrintoutFile.h"
#include "platform/report/ReportViewer.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/PrinterSetup.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/ReplyCardsTab.h"
#include "printscreen/ReturnAddressTab.h"
#include "reports/PrintReports.h"
#include "reports/ReportWindow.h"
#include "shell/basReadINI.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace userinput;

namespace
{

// The title a PDF file gives, as pdfinfo reads it.
QString PdfTitle(const QString &file)
{
    for (const QString &line : RunTool(QStringLiteral("pdfinfo"), {file}).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return QString();
}

class PrintoutsWithoutAPrinter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QPrinterInfo::defaultPrinterName().isEmpty())
            GTEST_SKIP() << "a default printer is installed: the prints would go to paper";
        // Only the program's start says where printouts go.
        print::SetPrintoutFolder(QString());
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        ASSERT_TRUE(app::Prepare(lock));
        basReadINI::LoadAppSettings();
        ReportData::exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 1, "
                                        "RSVPAddress = 'Kim & Lee', ReturnAddress = 'Vale Family' WHERE DefaultID = 1"),
                         {});
    }
    void TearDown() override
    {
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setHomeScreen(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList printouts() const
    {
        return QDir(data.app.file(QStringLiteral("Printouts"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    static void useDocuments(bool on)
    {
        basUtilities::SetDefault(QStringLiteral("HasWord"), on ? QStringLiteral("True") : QStringLiteral("False"));
    }
    static void clickTab(QTabWidget *tabs, int tab)
    {
        QTabBar *bar = tabs->tabBar();
        click(bar, bar->tabRect(tab).center());
    }
    // The print screen on the list, on one of its tabs.
    PrintEnvelopes *printScreen(int tab)
    {
        auto *f = dynamic_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        const int row = f->cboMaillists->findText(QStringLiteral("Wedding"));
        f->cboMaillists->setCurrentIndex(row);
        Q_EMIT f->cboMaillists->activated(row);
        clickTab(f->tabPrint, tab);
        return f;
    }
    // Three households' envelopes printed, directly or as a document.
    void printEnvelopes(bool documents)
    {
        useDocuments(documents);
        PrintEnvelopes *f = printScreen(1);
        f->printList->lstPrint->selectRows({0, 1, 2});
        click(f->printList->imgPrintEnvelopes[1]);
    }
    void printReplyCards(bool documents)
    {
        useDocuments(documents);
        PrintEnvelopes *f = printScreen(3);
        f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("2"));
        click(f->replyCards->imgPrintRSVPs[3]);
    }
    PrintReports *reportsScreen()
    {
        // On the first list by name, which has names.
        auto *s = dynamic_cast<PrintReports *>(ui::ScreenManager::instance().show(QStringLiteral("PrintReports")));
        EXPECT_TRUE(s);
        if (!s)
            return nullptr;
        const auto items = s->lstReports->findItems(QStringLiteral("Phone List"), Qt::MatchExactly);
        QTest::mouseClick(s->lstReports->viewport(), Qt::LeftButton, {}, s->lstReports->visualItemRect(items[0]).center());
        return s;
    }

    // Every way the program prints, as the user starts it.
    struct Path {
        const char *name;
        int pages;
        const char *holds; // what the file's name and title say it holds
        const char *told;  // what the message says before the file's path
        std::function<void()> print;
        bool marks = false; // the run marks the list's households printed
    };
    std::vector<Path> paths()
    {
        const char *reportTold = "No printer is installed, so the printout was saved as a PDF file:\r\n";
        return {
            // Reports first: nothing printed before them sets the folder for them.
            {"a report from the reports screen", 1, "Phone List - Other", reportTold, [&] {
                 PrintReports *s = reportsScreen();
                 click(s->imgSave[1]);
             }},
            {"a report from its viewer", 1, "Phone List - Other", reportTold, [&] {
                 PrintReports *s = reportsScreen();
                 click(s->imgSave[0]);
                 auto *viewer = dynamic_cast<ReportWindow *>(ui::ScreenManager::instance().find(QStringLiteral("RptPhoneList")));
                 ASSERT_TRUE(viewer);
                 QTest::mouseClick(viewer->CRViewer1->btnPrint, Qt::LeftButton);
             }},
            {"the set-up wizard's test envelope", 1, "Test envelope",
             "No printer is installed, so 1 test envelope went into the PDF file:\r\n", [&] {
                 useDocuments(false);
                 auto *w = dynamic_cast<PrinterSetup *>(ui::ScreenManager::instance().show(QStringLiteral("PrinterSetup")));
                 ASSERT_TRUE(w);
                 ASSERT_TRUE(QTest::qWaitFor([w] { return w->cmdNext->isVisible(); }));
                 click(w->cmdNext);
                 click(w->U[7]);
                 click(w->cmdNext);
                 click(w->cmdNext); // the test envelope
             }},
            {"envelopes, direct", 3, "Outside envelopes - Wedding",
             "No printer is installed, so 3 envelopes went into the PDF file:\r\n", [&] { printEnvelopes(false); }, true},
            {"envelopes, document", 3, "Outside envelopes - Wedding",
             "No printer is installed, so 3 envelopes went into the PDF file:\r\n", [&] { printEnvelopes(true); }, true},
            {"reply cards, direct", 2, "Reply cards - Wedding",
             "No printer is installed, so 2 reply cards went into the PDF file:\r\n", [&] { printReplyCards(false); }},
            {"reply cards, document", 2, "Reply cards - Wedding",
             "No printer is installed, so 2 reply cards went into the PDF file:\r\n", [&] { printReplyCards(true); }},
            {"return-address envelopes", 2, "Return-address envelopes - Wedding",
             "No printer is installed, so 2 return-address envelopes went into the PDF file:\r\n", [&] {
                 useDocuments(true);
                 PrintEnvelopes *f = printScreen(4);
                 f->returnAddress->txtMaxEnvelopes2->setText(QStringLiteral("2"));
                 click(f->returnAddress->imgReturnAddress[2]);
             }},
        };
    }

    ReportData data;
    sys::InstanceLock lock{data.app.path()};
    ui::ScriptedMessages msgs;
};

} // namespace

TEST_F(PrintoutsWithoutAPrinter, EveryPathWritesItsFileIntoPrintoutsAndSaysWhereOnceItIsWhole)
{
    for (const Path &path : paths()) {
        SCOPED_TRACE(path.name);
        ui::ScreenManager::instance().resetForTests();
        msgs.shown.clear();
        ReportData::exec(QStringLiteral("UPDATE tblMailListHouseHold SET OutsideEnvelopePrinted = 0"), {});
        const QStringList before = printouts();
        // The box is up: the job must be done by then, its file whole and its marks stored.
        int wholePages = -1;
        long long marked = -1;
        const QString told = QString::fromUtf8(path.told);
        msgs.onMessage = [&](const ui::MessageRequest &r) {
            if (!r.text.startsWith(told))
                return;
            wholePages = int(ReadPdfPages(r.text.mid(told.size())).size());
            marked = basUtilities::CountRows(QStringLiteral("tblMailListHouseHold"),
                                             QStringLiteral("OutsideEnvelopePrinted <> 0")).toInt();
        };
        path.print();
        if (HasFatalFailure())
            return;
        QCoreApplication::processEvents(); // back in the event loop
        QStringList added = printouts();
        for (const QString &f : before)
            added.removeAll(f);
        ASSERT_EQ(added.size(), 1) << "one printout";
        const QString file = QDir(data.app.file(QStringLiteral("Printouts"))).filePath(added.first());
        ASSERT_EQ(msgs.shown.size(), 1u) << "one message and no other";
        EXPECT_EQ(msgs.shown[0].text, told + file);
        EXPECT_EQ(msgs.shown[0].icon, ui::Icon::Information);
        EXPECT_EQ(wholePages, path.pages) << "told once the file was whole";
        // Named and titled by what it holds, then the time it was made.
        const QString holds = QString::fromUtf8(path.holds);
        const QRegularExpression named(QStringLiteral("^") + QRegularExpression::escape(holds) +
                                       QStringLiteral(" - \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d( \\(\\d+\\))?\\.pdf$"));
        EXPECT_TRUE(named.match(added.first()).hasMatch()) << added.first().toStdString();
        EXPECT_EQ(PdfTitle(file), holds);
        if (path.marks) {
            EXPECT_EQ(marked, 3) << "told once the households were marked";
        }
    }
}

// A file standing where the Printouts folder should be: every path prints and marks nothing,
// logs the fact once, and says in one message what stopped it and what to do, not where
// the error log is.
TEST_F(PrintoutsWithoutAPrinter, AFileInPlaceOfTheFolderIsSaidOnEveryPathWithWhatToDo)
{
    const QString folder = data.app.file(QStringLiteral("Printouts"));
    {
        QFile stray(folder);
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
        stray.write("not a folder");
    }
    const auto replyCount = [] {
        basUtilities::OpenDataDb();
        return basGlobal::DataDb->queryValue(QStringLiteral("SELECT total(RSVPcount) FROM tblMailList")).toDouble();
    };
    const double counted = replyCount();
    for (const Path &path : paths()) {
        SCOPED_TRACE(path.name);
        ui::ScreenManager::instance().resetForTests();
        msgs.shown.clear();
        ReportData::exec(QStringLiteral("UPDATE tblMailListHouseHold SET OutsideEnvelopePrinted = 0"), {});
        ReportData::exec(QStringLiteral("DELETE FROM tblErrorLog"), {});
        path.print();
        if (HasFatalFailure())
            return;
        QCoreApplication::processEvents();
        ASSERT_EQ(msgs.shown.size(), 1u) << "one message and no other";
        const QString text = msgs.shown[0].text;
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("because its folder cannot be made:\r\n%1\r\nA file of that name "
                                                 "stands in its place. Move or rename that file, then print again.")
                                      .arg(QDir::toNativeSeparators(folder))));
        EXPECT_TRUE(text.endsWith(QStringLiteral("then print again.")));
        EXPECT_FALSE(text.contains(QStringLiteral("error log")));
        EXPECT_EQ(msgs.shown[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(basUtilities::CountRows(QStringLiteral("tblErrorLog"),
                                          QStringLiteral("ErrorDescription LIKE '%cannot be made%'"))
                      .toInt(),
                  1)
            << "the fact logged once";
        EXPECT_EQ(basUtilities::CountRows(QStringLiteral("tblMailListHouseHold"), QStringLiteral("OutsideEnvelopePrinted <> 0"))
                      .toInt(),
                  0);
        EXPECT_TRUE(QFileInfo(folder).isFile()) << "the user's file is left as it was";
        // The wizard asks nothing about an envelope that did not print; Next tries again.
        if (auto *w = dynamic_cast<PrinterSetup *>(ui::ScreenManager::instance().find(QStringLiteral("PrinterSetup")))) {
            EXPECT_EQ(w->currentTab(), 3);
            EXPECT_TRUE(w->cmdNext->isEnabled());
        }
    }
    EXPECT_EQ(replyCount(), counted) << "no reply card counted";
}
