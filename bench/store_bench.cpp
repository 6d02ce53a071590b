// Data-store figures on a sample file of 10,000 households: one-row look-ups in the pattern
// the screens use (open the shared connection, then look one value up), and the upgrade of a
// version-0 file.
#include "SampleData.h"

#include "store/BasVersions.h"
#include "store/basUtilities.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
