// The mail-list report of a list of 10,000 households: every page produced and written to
// PDF, with the peak memory of the process.
#include "SampleData.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportDocument.h"
#include "reports/ReportLayout.h"
#include "store/basUtilities.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace
{

// The staged files' folder, fixed at build time.
const QString kStage = QStringLiteral(VL_STAGE_DIR);

// A program folder whose data file holds 10,000 households, all on one list that PrintParam
// names.
struct Folder {
    QTemporaryDir dir;
    Folder()
    {
        // The logo file is copied with the data files, for the report to find in the program
        // folder.
        for (const char *name : {"AppInfo.ini", "Data_Empty.mdb", "zedlogo.jpg"})
            QFile::copy(kStage + QLatin1Char('/') + QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)));
        SampleData::Write(dir.filePath(QStringLiteral("Data_Empty.mdb")), dir.path(), 10000);
        basUtilities::SetAppFolderForTests(dir.path());
        auto c = db::Connection::open(dir.filePath(QStringLiteral("Data.mdb")));
        // All the inserts and the update below commit together as one transaction.
        db::Transaction tx(*c);
        c->execute(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES ('Everyone')"));
        const qint64 list = c->lastInsertRowId();
        // Varied values come from each household's ID. Household 7, for example, gets ysnRSVP 1 (7
        // % 2), RSVPcount 3 (7 % 4) and the note 'Table 7' (7 % 40).
        c->execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID, ysnRSVP, RSVPcount, "
                                  "MailListHouseHoldNotes) SELECT ?, HouseHoldID, HouseHoldID % 2, HouseHoldID % 4, "
                                  "'Table ' || (HouseHoldID % 40) FROM tblHouseHold"),
                   {list});
        c->execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) "
                                  "SELECT ?, HouseholdID, MemberID FROM tblMember"),
                   {list});
        // Parameter row 1 now names the new list, so the report produced below is for it.
        c->execute(QStringLiteral("UPDATE PrintParam SET MailListID = ? WHERE ParamID = 1"), {list});
        tx.commit();
        c->close();
    }
};

// getrusage gives ru_maxrss in kilobytes on Linux, so dividing by 1024 gives MiB: 524,288 becomes
// 512.0.
double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_MailListReportToPdf(benchmark::State &state)
{
    // The folder is built on the first call, before the loop, so its setup is not timed.
    static Folder folder;
    const QString pdf = folder.dir.filePath(QStringLiteral("MailList.pdf"));
    int pages = 0, rows = 0;
    for (auto _ : state) {
        // Each iteration builds its own layout and document, so every run times a whole production
        // and PDF write.
        auto layout = NewLayout(QStringLiteral("CrystalReport2"));
        auto document = layout->produce();
        if (!document->writePdf(pdf))
            state.SkipWithError("the PDF was not written");
        // The counters keep the last iteration's figures.
        pages = document->pageCount();
        rows = document->rowCount();
    }
    state.counters["households"] = rows;
    state.counters["pages"] = pages;
    // The peak covers the whole process since it started, including any benchmark that ran
    // earlier.
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_MailListReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
