// Data-store figures on a sample file of 10,000 households: one-row look-ups in the pattern
// the screens use (open the shared connection, then look one value up), back to back and one
// per event-loop turn, and the upgrade of a version-0 file.
#include "SampleData.h"

#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kHouseholds = 10000;

const QString &emptyFile()
{
    static const QString path = QStringLiteral(VL_STAGE_DIR "/Data_Empty.mdb");
    return path;
}

QTemporaryDir &sampleFolder()
{
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        SampleData::Write(emptyFile(), dir.path(), kHouseholds);
        written = true;
    }
    return dir;
}

QTemporaryDir &baselineFolder()
{
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        SampleData::Write(emptyFile(), dir.path(), kHouseholds, true);
        written = true;
    }
    return dir;
}

void BM_OpenAndLookupOneRow(benchmark::State &state)
{
    basUtilities::SetAppFolderForTests(sampleFolder().path());
    int id = 163;
    std::int64_t chars = 0;
    for (auto _ : state) {
        basUtilities::OpenDataDb();
        db::Value v = basUtilities::LookupValue(QStringLiteral("HouseHoldName"), QStringLiteral("tblHouseHold"),
                                                QStringLiteral("HouseHoldID = ?"), {id});
        chars += v.toString().size();
        if (++id > 162 + kHouseholds)
            id = 163;
    }
    benchmark::DoNotOptimize(chars);
    state.SetItemsProcessed(state.iterations());
    basUtilities::SetAppFolderForTests(QString());
}
BENCHMARK(BM_OpenAndLookupOneRow);

// What a keystroke sees: the look-up runs from the event loop and control goes back to it after
// each one, which ends the shared read, so every look-up starts a read of its own.
void BM_OpenAndLookupOneRowPerEventLoopTurn(benchmark::State &state)
{
    basUtilities::SetAppFolderForTests(sampleFolder().path());
    int id = 163;
    std::int64_t chars = 0;
    bool readLeftOpen = false;
    QEventLoop loop;
    for (auto _ : state) {
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                basUtilities::OpenDataDb();
                readLeftOpen |= !sqlite3_get_autocommit(basGlobal::DataDb->handle());
                db::Value v = basUtilities::LookupValue(QStringLiteral("HouseHoldName"), QStringLiteral("tblHouseHold"),
                                                        QStringLiteral("HouseHoldID = ?"), {id});
                chars += v.toString().size();
                loop.quit();
            },
            Qt::QueuedConnection);
        loop.exec();
        if (++id > 162 + kHouseholds)
            id = 163;
    }
    if (readLeftOpen)
        state.SkipWithError("a read stayed open from one turn to the next");
    else if (chars == 0)
        state.SkipWithError("no household was found");
    state.SetItemsProcessed(state.iterations());
    basUtilities::SetAppFolderForTests(QString());
}
BENCHMARK(BM_OpenAndLookupOneRowPerEventLoopTurn);

// The yardstick for the figure above: the same turn of the event loop without a look-up.
void BM_EventLoopTurnAlone(benchmark::State &state)
{
    QEventLoop loop;
    for (auto _ : state) {
        QMetaObject::invokeMethod(&loop, [&] { loop.quit(); }, Qt::QueuedConnection);
        loop.exec();
    }
}
BENCHMARK(BM_EventLoopTurnAlone);

void BM_UpgradeVersionZeroFile(benchmark::State &state)
{
    const QString source = baselineFolder().path() + QStringLiteral("/Data.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir run;
        QFile::copy(source, run.path() + QStringLiteral("/Data.mdb"));
        QFile::setPermissions(run.path() + QStringLiteral("/Data.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        basUtilities::SetAppFolderForTests(run.path());
        state.ResumeTiming();
        if (!BasVersions::UpgradeDatabase() || BasVersions::GetDbVersion() != QLatin1String("7"))
            state.SkipWithError("the upgrade did not reach version 7");
        state.PauseTiming();
        basUtilities::SetAppFolderForTests(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradeVersionZeroFile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
