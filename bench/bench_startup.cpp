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

namespace
{

const QString kStage = QStringLiteral(VL_STAGE_DIR);

// A program folder with the shipped settings and registry files and a sample data file of
// 10,000 households.
struct Folder {
    QTemporaryDir dir;
    QString prepared;

    Folder()
    {
        for (const char *name : {"AppInfo.ini", "registry.ini", "Data_Empty.mdb", "VLTips.mdb"})
            QFile::copy(kStage + QLatin1Char('/') + QString::fromLatin1(name),
                        dir.filePath(QString::fromLatin1(name)));
        SampleData::Write(dir.filePath(QStringLiteral("Data_Empty.mdb")), dir.path(), 10000);
        prepared = dir.filePath(QStringLiteral("Prepared.mdb"));
        QFile::rename(dir.filePath(QStringLiteral("Data.mdb")), prepared);
        basUtilities::SetAppFolderForTests(dir.path());
    }
};

void registerScreens()
{
    auto &sm = ui::ScreenManager::instance();
    RegisterAllScreens(sm);
    sm.setEndHandler([] {});
    basStartup::SetWordCheck(basPrintOut::HasWord);
}

void BM_StartupWithoutPauses(benchmark::State &state)
{
    static Folder folder;
    registerScreens();
    auto &sm = ui::ScreenManager::instance();
    ui::ScriptedMessages messages;
    sys::FastClock clock;
    const QString data = folder.dir.filePath(QStringLiteral("Data.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        sm.resetForTests();
        if (basGlobal::DataDb)
            basGlobal::DataDb->close();
        QFile::remove(data);
        QFile::remove(folder.dir.filePath(QStringLiteral("DataOrig.mdb")));
        QFile::copy(folder.prepared, data);
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
        state.ResumeTiming();

        auto *splash = static_cast<Splash *>(sm.show(QStringLiteral("Splash")));
        splash->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!sm.isLoaded(QStringLiteral("Menu")))
            state.SkipWithError("the main menu was not shown");
    }
    sm.resetForTests();
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    auto c = db::Connection::open(data, true);
    state.counters["households"] =
        static_cast<double>(c->queryValue(QStringLiteral("SELECT count(*) FROM tblHouseHold")).toInt());
    c->close();
}
BENCHMARK(BM_StartupWithoutPauses)->Unit(benchmark::kMillisecond)->Iterations(10);

// The real program from its process start to its main menu painted, pauses off by its timing
// switch; each run starts on the uncompacted data file again.
void BM_ProgramToMainMenu(benchmark::State &state)
{
    static ProgramFolder folder;
    const QString data = folder.dir.filePath(QStringLiteral("Data.mdb"));
    for (auto _ : state) {
        for (const char *name : {"Data.mdb", "DataOrig.mdb", "DataCompacted.mdb"})
            QFile::remove(folder.dir.filePath(QString::fromLatin1(name)));
        QFile::copy(folder.prepared, data);
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);

        double seconds = 0;
        const bool shown = folder.runToMainMenu(&seconds);
        state.SetIterationTime(seconds);
        if (!folder.started || !shown) {
            state.SkipWithError("the program did not show its main menu");
            break;
        }
    }
}
BENCHMARK(BM_ProgramToMainMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
