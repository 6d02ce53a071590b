// What the printing notices cost a run: 3,000 outside envelopes printed to PDF with no printer
// installed, by the direct printing alone and behind the "Printing . . ." notice as the print
// screen shows it, and by the document print-out with no window and in its own window.
// Run it on a display (QT_QPA_PLATFORM=xcb under xvfb-run) to count real painting; offscreen
// otherwise.
#include "NoWindow.h"
#include "SampleData.h"
#include "address/basPrinting.h"
#include "platform/print/PrintoutFile.h"
#if __has_include("platform/sys/Repaint.h")
#include "platform/sys/Repaint.h"
#endif
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printout/PrintOutScreens.h"
#include "printout/basPrintOut.h"
#include "printout/frmPrintOut.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>

namespace
{

constexpr int kEnvelopes = 3000;

// A program folder whose list "Wedding Guests" holds 3,000 households, the printer set up.
struct Folder {
    QTemporaryDir dir;
    std::int32_t list = 0;

    Folder()
    {
        const QString stage = QStringLiteral(VL_STAGE_DIR);
        for (const char *name : {"AppInfo.ini", "Data_Empty.mdb", "VLTips.mdb"})
            QFile::copy(stage + QLatin1Char('/') + QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)));
        SampleData::Write(dir.filePath(QStringLiteral("Data_Empty.mdb")), dir.path(), kEnvelopes);
        basUtilities::SetAppFolderForTests(dir.path());
        print::SetPrintoutFolder(dir.filePath(QStringLiteral("Printouts")));
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 1 WHERE DefaultID = 1"));
        list = static_cast<std::int32_t>(
            basGlobal::DataDb
                ->queryValue(QStringLiteral("SELECT MailListID FROM tblMailList WHERE MailListName = 'Wedding Guests'"))
                .toInt());
        printout::RegisterScreens(ui::ScreenManager::instance());
        ui::ScreenManager::instance().setEndHandler([] {});
    }

    // Every household of the list queued, as the print screen queues a selection.
    void queue()
    {
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(QStringLiteral("DELETE FROM tblPrint"));
        basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) "
                                                  "SELECT HouseholdID, MailListID, 'Outside' FROM tblMailListHouseHold "
                                                  "WHERE MailListID = ? ORDER BY rowid"),
                                   {list});
        basGlobal::CurrentMailListID = list;
    }

    // The printouts of the last run, removed; false when it printed none.
    bool clearPrintouts()
    {
        QDir printouts(dir.filePath(QStringLiteral("Printouts")));
        const QStringList files = printouts.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString &f : files)
            printouts.remove(f);
        return files.size() == 1;
    }
};

Folder &folder()
{
    static Folder f;
    return f;
}

// What the notice costs a run before its first envelope: shown (and, where it waits for it,
// painted on the screen) and hidden again.
void BM_NoticeShownAndHidden(benchmark::State &state)
{
    folder();
    auto &sm = ui::ScreenManager::instance();
    for (auto _ : state) {
        sm.show(QStringLiteral("NowPrinting"));
        sm.hide(QStringLiteral("NowPrinting"));
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    sm.resetForTests();
}
BENCHMARK(BM_NoticeShownAndHidden)->Unit(benchmark::kMillisecond)->Iterations(20);

#if __has_include("platform/sys/Repaint.h")
// What a page of a run costs for the windows' repaints: one call per page handed over, laid out or
// drawn, nearly all of them within the interval, so nothing but a reading of the clock.
void BM_RepaintCallBetweenPages(benchmark::State &state)
{
    for (auto _ : state)
        sys::LetWindowsRepaint();
}
BENCHMARK(BM_RepaintCallBetweenPages);
#endif

// Times each run of a benchmark over the whole queue, the printout it wrote removed after it.
void TimeRuns(benchmark::State &state, const std::function<void()> &run)
{
    Folder &f = folder();
    ui::ScriptedMessages messages;
    bool printed = true;
    for (auto _ : state) {
        state.PauseTiming();
        f.queue();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        run();
        state.PauseTiming();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        printed = f.clearPrintouts() && printed;
        state.ResumeTiming();
    }
    ui::ScreenManager::instance().resetForTests();
    if (!printed)
        state.SkipWithError("the run wrote no printout");
    state.counters["envelopes/s"] = benchmark::Counter(kEnvelopes, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DirectRunAlone(benchmark::State &state)
{
    TimeRuns(state, [] { basPrinting::GetPrintEnvelopes(false); });
}
BENCHMARK(BM_DirectRunAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

// As the print screen does it: the notice shown, the run, the notice hidden.
void BM_DirectRunBehindTheNotice(benchmark::State &state)
{
    TimeRuns(state, [] {
        auto &sm = ui::ScreenManager::instance();
        sm.show(QStringLiteral("NowPrinting"));
        basPrinting::GetPrintEnvelopes(false);
        sm.hide(QStringLiteral("NowPrinting"));
    });
}
BENCHMARK(BM_DirectRunBehindTheNotice)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DocumentRunAlone(benchmark::State &state)
{
    TimeRuns(state, [] {
        NoWindow window;
        basPrintOut::PrintOut(window, QStringLiteral("Outside"), false, 1);
    });
}
BENCHMARK(BM_DocumentRunAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

// As a print command does it: the window loaded, handed the run and shown modal until the run
// unloads it; its timer starts the run 200 ms after the load, as for the user.
void BM_DocumentRunInItsWindow(benchmark::State &state)
{
    TimeRuns(state, [] {
        auto &sm = ui::ScreenManager::instance();
        auto *out = qobject_cast<frmPrintOut *>(sm.load(QStringLiteral("frmPrintOut")));
        out->txtEnvelopeType->setText(QStringLiteral("Outside"));
        out->chkReturnOnly->setChecked(false);
        sm.show(out, ui::ScreenManager::Mode::Modal);
    });
}
BENCHMARK(BM_DocumentRunInItsWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
