/*
 * Checks Splash::CompactAndRepairDB, which compacts Data.mdb into DataCompacted.mdb and keeps the
 * previous file as DataOrig.mdb by way of a DataOrig.mdb.part successor. The parameterized suite
 * makes one step fail at a time, either through FaultyFileOps on a named file or by swapping in a
 * fake compactor with Splash::setCompactorForTests. Each failure case then runs the compaction
 * again with no fault and expects it to recover. The other tests cover a clean run, a missing or
 * foreign data file, a full or nearly full disk, a volume without links, and a symlinked data
 * file. The compactor hook is global state, so it is reset before every second run and in
 * TearDown. basGlobal::DataDb is closed before files are read directly.
 */
#include "ShellFixture.h"

#include "platform/ui/ScreenManager.h"
#include "shell/Splash.h"
#include "store/basGlobal.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using shelltest::FaultyFileOps;
using Op = FaultyFileOps::Op;

namespace
{

// One fault case. op fails on the file named by file, and partial is passed on to FaultyFileOps.
// The two compaction flags swap in a fake compactor instead. leftovers plants files from an
// earlier run, and loggedLine is the LineNumber the error log must hold for the failure.
struct Fault {
    const char *name;
    Op op;
    const char *file;
    // Only the case where keeping the previous file dies half-way sets this.
    bool partial;
    bool tornCompaction;    // the engine's compaction dies half-way
    bool garbageCompaction; // the engine writes a file that is not a database
    bool leftovers;         // DataCompacted.mdb, DataOrig.mdb.part and DataOrig.mdb from an earlier run
    // Checked twice: after the failing run, and again after the recovery run, where the count must
    // still be one.
    int loggedLine;
};

// gtest calls this to print the parameter, so failure messages show the case name rather than the
// struct's bytes.
void PrintTo(const Fault &f, std::ostream *os)
{
    *os << f.name;
}

class CompactFaults : public ::testing::TestWithParam<Fault>
{
protected:
    // Seeds 25 households and remembers the count. With leftovers set, it plants two non-database
    // files under the compaction's own names and a copy of Data.mdb as DataOrig.mdb, then stores
    // that copy's bytes. Without leftovers, origBefore stays empty, and the test compares
    // DataOrig.mdb's contents against that.
    void SetUp() override
    {
        before = shelltest::addHouseholds(folder.file(QStringLiteral("Data.mdb")), 25);
        if (GetParam().leftovers) {
            shelltest::writeFile(folder.file(QStringLiteral("DataCompacted.mdb")), "torn compaction");
            shelltest::writeFile(folder.file(QStringLiteral("DataOrig.mdb.part")), "torn successor");
            ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Data.mdb")),
                                    folder.file(QStringLiteral("DataOrig.mdb"))));
            origBefore = shelltest::contents(folder.file(QStringLiteral("DataOrig.mdb")));
        }
    }
    // Clears the hook even when a case stops early on a failed assertion, so its fake compactor
    // cannot leak into later tests.
    void TearDown() override { Splash::setCompactorForTests(nullptr); }

    // Counts log rows with this line number that were written by CompactAndRepairDB on frmSplash,
    // reading them from Data.mdb through its own connection, which it closes again.
    long long loggedAt(int line)
    {
        auto c = db::Connection::open(folder.file(QStringLiteral("Data.mdb")), true);
        const auto n =
            c->queryValue(QStringLiteral("SELECT count(*) FROM tblErrorLog WHERE LineNumber = ? AND "
                                         "Routine = 'CompactAndRepairDB' AND Form = 'frmSplash'"),
                          {QString::number(line)})
                .toInt();
        c->close();
        return n;
    }

    // The compaction's own files that are there.
    QStringList ownFiles() const
    {
        // The two patterns together with QDir::Files leave out Data.mdb, DataOrig.mdb and
        // VLTips.mdb, so any name listed is an intermediate or successor file.
        return QDir(folder.path()).entryList({QStringLiteral("DataCompacted*"), QStringLiteral("*.part")},
                                             QDir::Files);
    }

    TempAppFolder folder;
    // Compared later with shelltest::households, so a lost or unreadable row shows up as a
    // mismatch.
    long long before = 0;
    QByteArray origBefore;
};

TEST_P(CompactFaults, DataFileKeepsEveryRowAndTheNextStartRecovers)
{
    const Fault f = GetParam();
    {
        // The fault lives only inside this block, so the recovery run below sees working file
        // operations.
        FaultyFileOps ops(f.op, QString::fromLatin1(f.file), f.partial);
        if (f.tornCompaction || f.garbageCompaction) {
            const bool torn = f.tornCompaction;
            // The fake writes a target that starts with the SQLite header text followed by junk.
            // In the torn case it then throws a disk I/O db::Error, as a compaction dying part-way
            // would. In the garbage case it returns normally and leaves a file that is not a
            // database.
            Splash::setCompactorForTests([torn](const QString &, const QString &target) {
                shelltest::writeFile(target, "SQLite format 3\0 half a file");
                if (torn)
                    throw db::Error(10, QStringLiteral("disk I/O error"));
            });
        }
        Splash splash;
        splash.CompactAndRepairDB();
        // Proves the faulted step was actually reached; cases with Op::None inject no file fault.
        if (f.op != Op::None) {
            EXPECT_GE(ops.failures, 1);
        }
    }
    // Reset here, and not only in TearDown, so the recovery run below uses the real compactor.
    Splash::setCompactorForTests(nullptr);
    // Closes the global connection the compaction may leave open before the files are read
    // directly.
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    EXPECT_EQ(shelltest::households(folder.file(QStringLiteral("Data.mdb"))), before);
    EXPECT_EQ(loggedAt(f.loggedLine), 1);
    // The previous generation stays until its successor has taken its place.
    EXPECT_EQ(shelltest::contents(folder.file(QStringLiteral("DataOrig.mdb"))), origBefore);
    // Nothing of the compaction is left, but for a file the fault hides or keeps.
    const bool kept = f.op == Op::Exists || f.op == Op::Remove;
    EXPECT_EQ(ownFiles(), kept ? QStringList{QString::fromLatin1(f.file)} : QStringList());

    // The next start compacts normally, whatever the failure left behind.
    Splash again;
    // A fresh Splash with no fault active and the real compactor.
    again.CompactAndRepairDB();
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    EXPECT_EQ(shelltest::households(folder.file(QStringLiteral("Data.mdb"))), before);
    // After a successful run, DataOrig.mdb holds as many households as the data file, because it
    // is the uncompacted generation.
    EXPECT_EQ(shelltest::households(folder.file(QStringLiteral("DataOrig.mdb"))), before);
    EXPECT_EQ(ownFiles(), QStringList());
    EXPECT_EQ(loggedAt(f.loggedLine), 1) << "the compacted file keeps the earlier log entry";
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, CompactFaults,
    ::testing::Values(
        Fault{"OldCompactedFileCannotBeDeleted", Op::Remove, "DataCompacted.mdb", false, false, false, true,
              1200},
        Fault{"OldCompactedFileOverlooked", Op::Exists, "DataCompacted.mdb", false, false, false, true, 1300},
        Fault{"CompactionDiesHalfWay", Op::None, "", false, true, false, false, 1300},
        Fault{"CompactedFileIsNotADatabase", Op::None, "", false, false, true, false, 1400},
        Fault{"OldSuccessorCannotBeDeleted", Op::Remove, "DataOrig.mdb.part", false, false, false, true, 1700},
        Fault{"OldSuccessorOverlooked", Op::Exists, "DataOrig.mdb.part", false, false, false, true, 1800},
        Fault{"KeepingThePreviousFileFails", Op::LinkOrCopy, "DataOrig.mdb.part", false, false, false, true,
              1800},
        Fault{"KeepingThePreviousFileDiesHalfWay", Op::LinkOrCopy, "DataOrig.mdb.part", true, false, false,
              false, 1800},
        Fault{"FinalRenameFails", Op::Replace, "DataCompacted.mdb", false, false, false, true, 1900},
        Fault{"SuccessorRenameFails", Op::Replace, "DataOrig.mdb.part", false, false, false, true, 1800}),
    [](const auto &info) { return std::string(info.param.name); });

// Deletes the households matching 'Family 1%', which the test counts as 11 of the 40. It then
// plants a stale DataOrig.mdb and a stale DataCompacted.mdb. A clean run must replace the former
// with the bytes taken after the delete and remove the latter.
TEST(Compact, SuccessKeepsThePreviousFileAsTheOnlyOriginal)
{
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    const long long rows = shelltest::addHouseholds(data, 40);
    {
        auto c = db::Connection::open(data);
        c->execute(QStringLiteral("DELETE FROM tblHouseHold WHERE HouseHoldName LIKE 'Family 1%'"));
        c->close();
    }
    // Taken after the delete and before compaction: this is the generation DataOrig.mdb must end
    // up holding byte for byte.
    const QByteArray previous = shelltest::contents(data);
    shelltest::writeFile(folder.file(QStringLiteral("DataOrig.mdb")), "an older generation");
    shelltest::writeFile(folder.file(QStringLiteral("DataCompacted.mdb")), "left from a crash");
    Splash splash;
    splash.CompactAndRepairDB();
    EXPECT_EQ(shelltest::contents(folder.file(QStringLiteral("DataOrig.mdb"))), previous);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("DataCompacted.mdb"))));
    EXPECT_EQ(shelltest::households(data), rows - 11);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).filter(QStringLiteral(".part")).size(), 0);
}

// A folder created with Data::None holds only VLTips.mdb, so the first run must create nothing at
// all. The second run faces a text file named Data.mdb, which must stay byte for byte with no
// DataOrig.mdb or DataCompacted.mdb made.
TEST(Compact, MissingOrForeignDataFileIsNeverReplacedOrDeleted)
{
    TempAppFolder folder(TempAppFolder::Data::None);
    Splash splash;
    splash.CompactAndRepairDB();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("VLTips.mdb")});

    const QString data = folder.file(QStringLiteral("Data.mdb"));
    shelltest::writeFile(data, "These are my notes, not a database.");
    splash.CompactAndRepairDB();
    EXPECT_EQ(shelltest::contents(data), QByteArray("These are my notes, not a database."));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("DataOrig.mdb"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("DataCompacted.mdb"))));
}

TEST(Compact, FailureOnAFullDiskLeavesNothingBehindAndLogsTheCause)
{
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    // 2000 households make the file larger than 64 KiB, so a limit of 48 KiB plus 100 bytes is
    // reached while the compacted copy is still being written.
    const long long rows = shelltest::addHouseholds(data, 2000);
    const QByteArray before = shelltest::contents(data);
    ASSERT_GT(before.size(), 64 * 1024);
    // The disk fills up part-way through the compacted file; the limit is lifted again
    // when the compaction gives up (its half-written file is gone by then).
    Splash::setCompactorForTests([](const QString &source, const QString &target) {
        // FullDisk is scoped to the lambda, so the limit applies only while the real compactor
        // runs.
        FullDisk full(48 * 1024 + 100);
        db::Connection::compact(source, target);
    });
    Splash splash;
    splash.CompactAndRepairDB();
    Splash::setCompactorForTests(nullptr);
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("DataCompacted*")}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("DataOrig.mdb"))));
    EXPECT_EQ(shelltest::households(data), rows);
    auto c = db::Connection::open(data, true);
    // Reads the first log row; the test expects it to be the entry from the failed compaction.
    db::Recordset log = c->openSnapshot(QStringLiteral("SELECT ErrorDescription, LineNumber FROM tblErrorLog"));
    ASSERT_FALSE(log.eof());
    // The same line the torn-compaction case in the fault table expects.
    EXPECT_EQ(log.field(1).toString(), QStringLiteral("1300"));
    // The system's own reason: the limit stands for a full disk and is reported as a file too large.
    const QString why = log.field(0).toString();
    EXPECT_TRUE(why.contains(QStringLiteral("full")) || why.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << why.toStdString();
}

// A data file with much free space inside: its compacted copy is a fraction of its size.
struct RoomyDataFile {
    // Adds 12000 households and deletes all except names matching 'Family 1__', where each
    // underscore matches exactly one character. This leaves a file with much free space inside. It
    // measures the compacted size by compacting into a .probe file and removing it, and reads the
    // data file's own size last.
    explicit RoomyDataFile(const QString &path) : path(path)
    {
        shelltest::addHouseholds(path, 12000);
        auto c = db::Connection::open(path);
        c->execute(QStringLiteral("DELETE FROM tblHouseHold WHERE HouseHoldName NOT LIKE 'Family 1__'"));
        c->close();
        rows = shelltest::households(path).value_or(-1);
        const QString probe = path + QStringLiteral(".probe");
        db::Connection::compact(path, probe);
        compactedSize = QFileInfo(probe).size();
        QFile::remove(probe);
        size = QFileInfo(path).size();
    }
    // Room for the compacted copy, not for another copy of the file.
    unsigned long long nearlyFull() const { return static_cast<unsigned long long>(compactedSize + size) / 2; }

    QString path;
    long long rows = 0;
    // Size of the data file after the delete, before any compaction.
    qint64 size = 0;
    qint64 compactedSize = 0;
};

QStringList filesIn(const TempAppFolder &folder)
{
    return QDir(folder.path()).entryList(QDir::Files);
}

// Counts log entries written by CompactAndRepairDB whose description contains reason.
long long compactionLogEntries(const QString &data, const QString &reason = {})
{
    auto c = db::Connection::open(data, true);
    const auto n = c->queryValue(QStringLiteral("SELECT count(*) FROM tblErrorLog WHERE Routine = "
                                                "'CompactAndRepairDB' AND instr(ErrorDescription, ?) > 0"),
                                 {reason})
                       .toInt();
    c->close();
    return n;
}

TEST(Compact, ANearlyFullDiskKeepsThePreviousGenerationWithoutASecondCopy)
{
    TempAppFolder folder;
    const QString orig = folder.file(QStringLiteral("DataOrig.mdb"));
    const RoomyDataFile data(folder.file(QStringLiteral("Data.mdb")));
    // The compacted copy must be under half the file, so that (compactedSize + size) / 2 sits
    // between the two. For example, with a size of 1000 and a compacted size of 300, the limit of
    // 650 fits the compacted copy but not a full copy.
    ASSERT_LT(data.compactedSize * 2, data.size);
    shelltest::writeFile(orig, "an older generation");
    const QByteArray previous = shelltest::contents(data.path);
    // Taken so the test can show that DataOrig.mdb is this same file under a new name.
    const ino_t previousFile = shelltest::inode(data.path);
    {
        FullDisk full(data.nearlyFull());
        Splash splash;
        splash.CompactAndRepairDB();
    }
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    EXPECT_EQ(shelltest::contents(orig), previous);
    EXPECT_EQ(shelltest::inode(orig), previousFile) << "kept under a second name, not copied";
    EXPECT_EQ(shelltest::households(data.path), data.rows);
    // Data.mdb ends up exactly the size of the probe compaction, so it was replaced by the
    // compacted file.
    EXPECT_EQ(QFileInfo(data.path).size(), data.compactedSize);
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("Data.mdb"), QStringLiteral("DataOrig.mdb"),
                                            QStringLiteral("VLTips.mdb")}));
    EXPECT_EQ(compactionLogEntries(data.path), 0);
}

// Link creation fails, so the previous file has to be copied. Under the nearly-full limit that
// copy finds no room: the older DataOrig.mdb stays, Data.mdb keeps its inode and every row, and
// the log names the EFBIG reason. The second run has no limit and the link still fails, so the
// copy is made this time.
TEST(Compact, WhereNoLinkCanBeMadeTheCopyThatFindsNoRoomKeepsBothFilesAndSaysWhy)
{
    TempAppFolder folder;
    const QString orig = folder.file(QStringLiteral("DataOrig.mdb"));
    const RoomyDataFile data(folder.file(QStringLiteral("Data.mdb")));
    shelltest::writeFile(orig, "an older generation");
    const ino_t dataFile = shelltest::inode(data.path);
    // As on a data file linked to another disk: the previous file can only be copied.
    FaultyFileOps noLinks(Op::Link, QStringLiteral("DataOrig.mdb.part"));
    {
        // The limit applies only to the first run.
        FullDisk full(data.nearlyFull());
        Splash splash;
        splash.CompactAndRepairDB();
    }
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    EXPECT_EQ(noLinks.failures, 1);
    EXPECT_EQ(shelltest::contents(orig), QByteArray("an older generation"));
    EXPECT_EQ(shelltest::inode(data.path), dataFile);
    EXPECT_EQ(shelltest::households(data.path), data.rows);
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("Data.mdb"), QStringLiteral("DataOrig.mdb"),
                                            QStringLiteral("VLTips.mdb")}));
    // The system's reason: this limit stands for a full disk and is reported as a file too large.
    EXPECT_EQ(compactionLogEntries(data.path, QString::fromLocal8Bit(std::strerror(EFBIG))), 1);

    // With room for it the copy is made, and the older generation is replaced by it.
    const QByteArray previous = shelltest::contents(data.path);
    Splash again;
    again.CompactAndRepairDB();
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    EXPECT_EQ(noLinks.failures, 2);
    EXPECT_EQ(shelltest::contents(orig), previous);
    // A different inode shows that the previous generation was copied, not linked.
    EXPECT_NE(shelltest::inode(orig), dataFile);
    EXPECT_EQ(QFileInfo(data.path).size(), data.compactedSize);
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("Data.mdb"), QStringLiteral("DataOrig.mdb"),
                                            QStringLiteral("VLTips.mdb")}));
}

// Moves the data file into a subfolder and makes Data.mdb a symlink to it, then restricts the real
// file's permissions. After compaction the link must still point at the same file with the same
// rows and permissions. DataOrig.mdb must be the old real file itself, with its inode and
// permissions.
TEST(Compact, ALinkedDataFileStaysALinkAndPermissionsAreKept)
{
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("elsewhere")));
    const QString real = folder.file(QStringLiteral("elsewhere/guests.mdb"));
    ASSERT_TRUE(QFile::rename(data, real));
    ASSERT_TRUE(QFile::link(real, data));
    const long long rows = shelltest::addHouseholds(real, 30);
    // The expected set carries both the Owner and the User bits, and it is compared whole against
    // QFileInfo::permissions().
    const auto privateOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(real, privateOnly));
    const ino_t realFile = shelltest::inode(real);

    Splash splash;
    splash.CompactAndRepairDB();
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    EXPECT_TRUE(QFileInfo(data).isSymLink());
    EXPECT_EQ(QFileInfo(data).symLinkTarget(), real);
    EXPECT_EQ(shelltest::households(real), rows);
    EXPECT_EQ(QFileInfo(real).permissions(), privateOnly);
    EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("DataOrig.mdb"))).permissions(), privateOnly);
    EXPECT_EQ(shelltest::households(folder.file(QStringLiteral("DataOrig.mdb"))), rows);
    // The real file's inode moves to DataOrig.mdb, while the symlink's target now holds the
    // compacted data.
    EXPECT_EQ(shelltest::inode(folder.file(QStringLiteral("DataOrig.mdb"))), realFile);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("DataCompacted.mdb"))));
}

} // namespace
