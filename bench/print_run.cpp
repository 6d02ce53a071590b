// A whole print run from the command line, for timing from outside:
//   print_run [--document] SOURCE [SOURCE ...]
// Without --document the direct printing runs; with it, the document print-out (the
// document engine) prints the same envelopes.
// A SOURCE is a peer CSV file (addr-N.csv), whose records become the households of one mail
// list in a fresh program folder, or a folder holding a Data.mdb made beforehand from such a
// file (vl_sampledata --peer-csv), of which a copy is used. All households are queued and printed as #10
// envelopes with no printer installed, so the run writes one PDF into Printouts/. Several files run one after
// another in this one process, which shows whether memory grows with the number of envelopes.
#include "NoWindow.h"
#include "SampleData.h"
#include "address/basPrinting.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/PrintoutFile.h"
#include "printout/basPrintOut.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>

namespace
{

long PeakRssKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The resident high-water mark since the last reset, from /proc.
long HighWaterKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Nudges that put the document print-out's blocks where the peer puts them: the return
// address 0.375 in from the top-left corner, the first address line 4 in across and 1.8 in
// down. The address block (one empty line and three lines) is centred vertically.
void PlaceLikeThePeer(db::Connection &c, const db::Value &list)
{
    const double empty = print::lineHeightInches({QStringLiteral("Times New Roman"), 12, false, false});
    const double used = empty + 3 * print::lineHeightInches({QStringLiteral("Arial"), 12, false, false});
    // Top of the first line: 0.1 + (4.125 - 0.1 - 2|t| - used) / 2 + empty, for a nudge t below 0.
    const double top = -std::max(0.0, ((4.025 - used) / 2 + 0.1 + empty - 1.8));
    c.execute(QStringLiteral("UPDATE tblMailList SET StandardReturnNudgeLeft = ?, StandardReturnNudgeTop = ?, "
                             "StandardAddressNudgeLeft = ?, StandardAddressNudgeTop = ?, "
                             "AddressFontName = 'Arial', AddressFontSize = 12, ReturnAddressFontName = 'Arial', "
                             "ReturnAddressFontSize = 10, ysnStandardCenterJustified = 0, "
                             "ysnStandardCenterJustifiedReturn = 0 WHERE MailListID = ?"),
              {0.375 - 0.3 - 0.2, 0.375 - 0.2, 4.0 - 0.3 - 0.3 * 9.5, top, list});
}

void ResetHighWater()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

int RunOne(const QString &source, bool document)
{
    QElapsedTimer load;
    load.start();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    if (QFileInfo(source).isDir()) {
        // A data file made beforehand (vl_sampledata --peer-csv); a copy is printed.
        if (!QFile::copy(QDir(source).filePath(QStringLiteral("Data.mdb")),
                         dir.filePath(QStringLiteral("Data.mdb"))))
            return 1;
    } else {
        SampleData::Write(QStringLiteral(VL_STAGE_DIR) + QStringLiteral("/Data_Empty.mdb"), dir.path(), 0,
                          false, source);
    }
    basUtilities::SetAppFolderForTests(dir.path());
    print::SetPrintoutFolder(dir.filePath(QStringLiteral("Printouts"))); // as the program's start does
    basUtilities::OpenDataDb();
    db::Connection &c = *basGlobal::DataDb;
    const db::Value list = c.queryValue(
        QStringLiteral("SELECT MailListID FROM tblMailList WHERE MailListName = 'Peer Envelopes'"));
    // The peer's places on the envelope: return address at 0.375 in from the top-left
    // corner, the addressee at 4 in across and 1.8 in down (landscape, fed at the top left,
    // a PDF page has no unprintable margin).
    c.execute(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U' WHERE DefaultID = 1"));
    c.execute(QStringLiteral(
                  "UPDATE tblMailList SET StandardReturnNudgeLeft = 0.375, StandardReturnNudgeTop = 0.375, "
                  "StandardAddressNudgeLeft = -0.75, StandardAddressNudgeTop = -0.2625 "
                  "WHERE MailListID = ?"),
              {list});
    if (document)
        PlaceLikeThePeer(c, list);
    c.execute(QStringLiteral("INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) "
                             "SELECT HouseholdID, MailListID, 'Standard' FROM tblMailListHouseHold "
                             "WHERE MailListID = ? ORDER BY rowid"),
              {list});
    const long long queued = c.queryValue(QStringLiteral("SELECT count(*) FROM tblPrint")).toInt();

    const double loadSeconds = load.nsecsElapsed() / 1e9;
    ResetHighWater();
    const long before = HighWaterKiB();
    QElapsedTimer t;
    t.start();
    if (document) {
        basGlobal::CurrentMailListID = static_cast<std::int32_t>(list.toInt());
        NoWindow window;
        basPrintOut::PrintOut(window, QStringLiteral("Standard"), false, 1);
    } else {
        basPrinting::GetPrintEnvelopes(false);
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    const long runPeak = HighWaterKiB();

    basUtilities::OpenDataDb();
    const long long marked =
        basGlobal::DataDb
            ->queryValue(QStringLiteral("SELECT count(*) FROM tblMailListHouseHold WHERE "
                                        "MailListID = ? AND StandardEnvelopePrinted <> 0"),
                         {list})
            .toInt();
    const QStringList pdfs =
        QDir(dir.filePath(QStringLiteral("Printouts"))).entryList({QStringLiteral("*.pdf")});
    const qint64 bytes =
        pdfs.isEmpty() ? 0 : QFile(dir.filePath(QStringLiteral("Printouts/") + pdfs.first())).size();
    std::printf("envelopes %lld  printed %lld  load %.3f s  run %.3f s  %.0f envelopes/s  pdf %lld bytes  "
                "resident before the run %ld KiB, peak during the run %ld KiB  process peak %ld KiB\n",
                queued, marked, loadSeconds, seconds, queued / seconds, static_cast<long long>(bytes), before,
                runPeak, PeakRssKiB());
    basGlobal::DataDb->close();
    basUtilities::SetAppFolderForTests(QString());
    return marked == queued && pdfs.size() == 1 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QGuiApplication app(argc, argv);
    const bool document = argc > 1 && QByteArray(argv[1]) == "--document";
    const int first = document ? 2 : 1;
    if (argc <= first) {
        std::fprintf(stderr, "usage: print_run [--document] SOURCE [SOURCE ...]  (addr-N.csv or a folder with "
                             "Data.mdb)\n");
        return 2;
    }
    int rc = 0;
    for (int i = first; i < argc; ++i)
        rc |= RunOne(QString::fromLocal8Bit(argv[i]), document);
    return rc;
}
