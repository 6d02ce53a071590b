/*
 * Google Benchmark timings for the envelope print screen, run on one program folder that holds
 * 10,000 households on a single mail list. A function-local static Folder builds that folder once:
 * it copies the staged files, writes the sample data, adds the list with every household and
 * member, and points the program at the folder. Each benchmark calls folder() first, so this setup
 * is done before any timing starts. Each one then registers the screens with the shared
 * ScreenManager, gives it an end handler that does nothing, and shows "PrintEnvelopes". It ends
 * with resetForTests, so the next benchmark starts from a fresh screen.
 */
#include "SampleData.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/PrintScreenScreens.h"
#include "printscreen/RepliesTab.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Picture.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace
{

const QString kStage = QStringLiteral(VL_STAGE_DIR);

// A program folder whose first mail list by name holds all of 10,000 households with every
// member of each.
struct Folder {
    QTemporaryDir dir;

    Folder()
    {
        for (const char *name : {"AppInfo.ini", "Data_Empty.mdb", "VLTips.mdb"})
            QFile::copy(kStage + QLatin1Char('/') + QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)));
        // Write leaves Data.mdb in the folder beside the empty copy, and the next line opens it.
        SampleData::Write(dir.filePath(QStringLiteral("Data_Empty.mdb")), dir.path(), 10000);
        auto c = db::Connection::open(dir.filePath(QStringLiteral("Data.mdb")));
        // BM_ShowWithTheListChosen fails its run unless the screen's list box shows this name once
        // it opens.
        c->execute(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES ('AAA Everyone')"));
        const auto list = c->lastInsertRowId();
        // The bound value is the new list's ID. OR IGNORE skips a pair that a unique key already
        // holds, so rows that the sample data may have written do not fail the statement.
        c->execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (MailListID, HouseholdID) "
                                  "SELECT ?, HouseHoldID FROM tblHouseHold"),
                   {list});
        c->execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListMember (MailListID, HouseholdID, MemberID) "
                                  "SELECT ?, HouseholdID, MemberID FROM tblMember"),
                   {list});
        c->close();
        // The connection is closed before the program is pointed at the folder, so the screens
        // open the file themselves.
        basUtilities::SetAppFolderForTests(dir.path());
    }
};

Folder &folder()
{
    // Built on the first call only and kept until the process exits, when QTemporaryDir removes
    // the folder, so all benchmarks share one data set.
    static Folder f;
    return f;
}

void BM_ShowWithTheListChosen(benchmark::State &state)
{
    folder();
    auto &sm = ui::ScreenManager::instance();
    printscreen::RegisterScreens(sm);
    sm.setEndHandler([] {});
    ui::ScriptedMessages messages;
    for (auto _ : state) {
        // Closing the last screen and running its pending deleteLater calls happen outside the
        // timed span. This way each timed show measures only the show.
        state.PauseTiming();
        sm.resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        auto *f = static_cast<PrintEnvelopes *>(sm.show(QStringLiteral("PrintEnvelopes")));
        // Work that the show queued runs inside the timed span, before the chosen list is checked.
        QCoreApplication::processEvents();
        if (f->cboMaillists->currentText() != QLatin1String("AAA Everyone"))
            state.SkipWithError("the large list is not chosen");
    }
    // The counter reports how many households the screen loaded, as a check that the 10,000 were
    // read.
    state.counters["households"] = basGlobal::PreviewHouseholds.recordCount();
    sm.resetForTests();
}
BENCHMARK(BM_ShowWithTheListChosen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SwitchTheEnvelopeType(benchmark::State &state)
{
    folder();
    auto &sm = ui::ScreenManager::instance();
    printscreen::RegisterScreens(sm);
    sm.setEndHandler([] {});
    ui::ScriptedMessages messages;
    sm.resetForTests();
    auto *f = static_cast<PrintEnvelopes *>(sm.show(QStringLiteral("PrintEnvelopes")));
    int type = 0;
    for (auto _ : state) {
        // The type cycles 1, 2, 3, 0, 1, so every iteration picks a type other than the one
        // before.
        type = (type + 1) % 4;
        // The button is checked and its click handler is called, as a user's click would do both.
        f->OptEnvelopeType[type]->setChecked(true);
        f->OptEnvelopeType_Click(type);
        QCoreApplication::processEvents();
    }
    state.counters["households"] = basGlobal::PreviewHouseholds.recordCount();
    sm.resetForTests();
}
BENCHMARK(BM_SwitchTheEnvelopeType)->Unit(benchmark::kMillisecond)->Iterations(40);

// The screen shown on the large list with one tab chosen, as the user leaves it.
PrintEnvelopes *ShowOnTab(int tab)
{
    folder();
    auto &sm = ui::ScreenManager::instance();
    printscreen::RegisterScreens(sm);
    sm.setEndHandler([] {});
    sm.resetForTests();
    auto *f = static_cast<PrintEnvelopes *>(sm.show(QStringLiteral("PrintEnvelopes")));
    // Tab 1 holds the print list and tab 2 the reply list, as the fill benchmarks below use them.
    f->tabPrint->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    return f;
}

// A list of all 10,000 households built and shown by the screen's own fill, on its tab.
void FillOnTab(benchmark::State &state, int tab, const std::function<ui::ColumnList *(PrintEnvelopes *)> &fill)
{
    ui::ScriptedMessages messages;
    // The screen is shown before the loop, so only the fill and the events it queues are timed.
    PrintEnvelopes *f = ShowOnTab(tab);
    ui::ColumnList *list = nullptr;
    for (auto _ : state) {
        list = fill(f);
        QCoreApplication::processEvents();
    }
    // Only the last iteration's list is checked. It is null when the loop ran no iteration, and
    // that case also fails the run.
    if (!list || list->ListCount() < 10000)
        state.SkipWithError("the list does not hold every household");
    state.counters["rows"] = list ? list->ListCount() : 0;
    ui::ScreenManager::instance().resetForTests();
}

void BM_FillThePrintList(benchmark::State &state)
{
    FillOnTab(state, 1, [](PrintEnvelopes *f) {
        f->printList->PopulatelstPrint();
        return f->printList->lstPrint;
    });
}
BENCHMARK(BM_FillThePrintList)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FillTheReplyList(benchmark::State &state)
{
    FillOnTab(state, 2, [](PrintEnvelopes *f) {
        f->replies->PopulatelstRSVP();
        return f->replies->lstRSVP;
    });
}
BENCHMARK(BM_FillTheReplyList)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Select unprinted" with Max Envelopes at 10,000 on a print list of 10,000 unprinted rows.
void BM_SelectUnprinted(benchmark::State &state)
{
    ui::ScriptedMessages messages;
    PrintEnvelopes *f = ShowOnTab(1);
    // The limit is set equal to the row count, so a limit alone cannot keep any row from being
    // selected.
    f->printList->txtMaxEnvelopes->setText(QStringLiteral("10000"));
    int selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The click on image 3 runs untimed before each timed click on image 2, so every timed
        // click starts from the state that click 3 leaves.
        f->printList->imgPrintEnvelopes_Click(3);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f->printList->imgPrintEnvelopes_Click(2);
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Counting the selected rows is paused as well. The check after the loop wants all 10,000
        // selected.
        selected = 0;
        for (int r = 0; r < f->printList->lstPrint->ListCount(); ++r)
            selected += f->printList->lstPrint->Selected(r) ? 1 : 0;
        state.ResumeTiming();
    }
    if (selected != 10000)
        state.SkipWithError("not every unprinted row was selected");
    state.counters["selected"] = selected;
    ui::ScreenManager::instance().resetForTests();
}
BENCHMARK(BM_SelectUnprinted)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
