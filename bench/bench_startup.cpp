#include "ProgramFolder.h"
#include "SampleData.h"
#include "app/AllScreens.h"
#include "platform/db/Connection.h"
#include "platform/sys/Clock.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printout/basPrintOut.h"
#include "shell/Splash.h"
#include "shell/basStartup.h"
#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

namespace
{

const QString kStage = QStringLiteral(VL_STAGE_DIR);

// A program folder with the shipped settings and registry files and a sample data file of
// 10,000 households; with a street length, the household the print screen previews at start
// has a street that long.
struct Folder {
    QTemporaryDir dir;
    QString prepared;

    Folder(int streetLength, bool unbroken)
    {
        for (const char *name : {"AppInfo.ini", "registry.ini", "Data_Empty.mdb", "VLTips.mdb"})
            QFile::copy(kStage + QLatin1Char('/') + QString::fromLatin1(name),
                        dir.filePath(QString::fromLatin1(name)));
        SampleData::Write(dir.filePath(QStringLiteral("Data_Empty.mdb")), dir.path(), 10000);
        if (streetLength > 0)
            SampleData::LengthenFirstStreet(dir.filePath(QStringLiteral("Data.mdb")), streetLength, unbroken);
        prepared = dir.filePath(QStringLiteral("Prepared.mdb"));
        QFile::rename(dir.filePath(QStringLiteral("Data.mdb")), prepared);
    }

    static Folder &withStreet(int length, bool unbroken = false)
    {
        static std::map<std::pair<int, bool>, std::unique_ptr<Folder>> folders;
        auto &f = folders[{length, unbroken}];
        if (!f)
            f = std::make_unique<Folder>(length, unbroken);
        return *f;
    }
};

void registerScreens()
{
    auto &sm = ui::ScreenManager::instance();
    RegisterAllScreens(sm);
    sm.setEndHandler([] {});
    basStartup::SetWordCheck(basPrintOut::HasWord);
}

void closeData()
{
    ui::ScreenManager::instance().resetForTests();
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
}

// One start in this process on the folder's uncompacted data file, from the splash to the main
// menu; seconds, or a negative number when the menu was not shown.
double startOnce(Folder &folder)
{
    auto &sm = ui::ScreenManager::instance();
    closeData();
    basUtilities::SetAppFolderForTests(folder.dir.path());
    const QString data = folder.dir.filePath(QStringLiteral("Data.mdb"));
    QFile::remove(data);
    QFile::remove(folder.dir.filePath(QStringLiteral("DataOrig.mdb")));
    QFile::copy(folder.prepared, data);
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);

    QElapsedTimer timer;
    timer.start();
    auto *splash = static_cast<Splash *>(sm.show(QStringLiteral("Splash")));
    splash->Timer1_Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return sm.isLoaded(QStringLiteral("Menu")) ? seconds : -1;
}

// The start-up work; the arguments are the length of the street of the household the print
// screen previews at start (0: a street as the others) and whether it is one word without a
// blank. With a long street every start is timed beside one on the same data without it:
// "beside_plain" is how many times as long.
void BM_StartupWithoutPauses(benchmark::State &state)
{
    const int length = int(state.range(0));
    Folder &folder = Folder::withStreet(length, state.range(1) != 0);
    Folder *plain = length > 0 ? &Folder::withStreet(0) : nullptr;
    registerScreens();
    ui::ScriptedMessages messages;
    sys::FastClock clock;
    double timed = 0, beside = 0;
    for (auto _ : state) {
        const double seconds = startOnce(folder);
        const double plainSeconds = plain ? startOnce(*plain) : 0;
        if (seconds < 0 || plainSeconds < 0) {
            state.SkipWithError("the main menu was not shown");
            break;
        }
        state.SetIterationTime(seconds);
        timed += seconds;
        beside += plainSeconds;
    }
    closeData();
    if (plain && beside > 0)
        state.counters["beside_plain"] = timed / beside;
    auto c = db::Connection::open(folder.dir.filePath(QStringLiteral("Data.mdb")), true);
    state.counters["households"] =
        static_cast<double>(c->queryValue(QStringLiteral("SELECT count(*) FROM tblHouseHold")).toInt());
    c->close();
}
BENCHMARK(BM_StartupWithoutPauses)->Args({0, 0})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// One start of the real program on the folder's uncompacted data file; seconds, or a negative
// number when it did not show its main menu.
double programStart(ProgramFolder &folder)
{
    for (const char *name : {"Data.mdb", "DataOrig.mdb", "DataCompacted.mdb"})
        QFile::remove(folder.dir.filePath(QString::fromLatin1(name)));
    QFile::copy(folder.prepared, folder.dir.filePath(QStringLiteral("Data.mdb")));
    QFile::setPermissions(folder.dir.filePath(QStringLiteral("Data.mdb")), QFile::ReadOwner | QFile::WriteOwner);
    double seconds = 0;
    return folder.started && folder.runToMainMenu(&seconds) ? seconds : -1;
}

ProgramFolder &programWithStreet(int length, bool unbroken = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<ProgramFolder>> folders;
    auto &f = folders[{length, unbroken}];
    if (!f)
        f = std::make_unique<ProgramFolder>(length, unbroken);
    return *f;
}

// The real program from its process start to its main menu painted, pauses off by its timing
// switch; each run starts on the uncompacted data file again. The arguments and
// "beside_plain" as above.
void BM_ProgramToMainMenu(benchmark::State &state)
{
    const int length = int(state.range(0));
    ProgramFolder &folder = programWithStreet(length, state.range(1) != 0);
    ProgramFolder *plain = length > 0 ? &programWithStreet(0) : nullptr;
    double timed = 0, beside = 0;
    for (auto _ : state) {
        const double seconds = programStart(folder);
        const double plainSeconds = plain ? programStart(*plain) : 0;
        if (seconds < 0 || plainSeconds < 0) {
            state.SkipWithError("the program did not show its main menu");
            break;
        }
        state.SetIterationTime(seconds);
        timed += seconds;
        beside += plainSeconds;
    }
    if (plain && beside > 0)
        state.counters["beside_plain"] = timed / beside;
}
BENCHMARK(BM_ProgramToMainMenu)->Args({0, 0})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
