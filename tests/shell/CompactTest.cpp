#include "ShellFixture.h"

#include "platform/ui/ScreenManager.h"
#include "shell/Splash.h"
#include "store/basGlobal.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using shelltest::FaultyFileOps;
using Op = FaultyFileOps::Op;

namespace
{

struct Fault {
    const char *name;
    Op op;
    const char *file;
    bool partial;
    bool tornCompaction;    // the engine's compaction dies half-way
    bool garbageCompaction; // the engine writes a file that is not a database
    bool leftovers;         // DataCompacted.mdb and DataOrig.mdb from an earlier run
    int loggedLine;
};

void PrintTo(const Fault &f, std::ostream *os)
{
    *os << f.name;
}

class CompactFaults : public ::testing::TestWithParam<Fault>
{
protected:
    void SetUp() override
    {
        before = shelltest::addHouseholds(folder.file(QStringLiteral("Data.mdb")), 25);
        if (GetParam().leftovers) {
            shelltest::writeFile(folder.file(QStringLiteral("DataCompacted.mdb")), "torn compaction");
            ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Data.mdb")),
                                    folder.file(QStringLiteral("DataOrig.mdb"))));
        }
    }
    void TearDown() override { Splash::setCompactorForTests(nullptr); }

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

    TempAppFolder folder;
    long long before = 0;
};

TEST_P(CompactFaults, DataFileKeepsEveryRowAndTheNextStartRecovers)
{
    const Fault f = GetParam();
    {
        FaultyFileOps ops(f.op, QString::fromLatin1(f.file), f.partial);
        if (f.tornCompaction || f.garbageCompaction) {
            const bool torn = f.tornCompaction;
            Splash::setCompactorForTests([torn](const QString &, const QString &target) {
                shelltest::writeFile(target, "SQLite format 3\0 half a file");
                if (torn)
                    throw db::Error(10, QStringLiteral("disk I/O error"));
            });
        }
        Splash splash;
        splash.CompactAndRepairDB();
        if (f.op != Op::None) {
            EXPECT_EQ(ops.failures, 1);
        }
    }
    Splash::setCompactorForTests(nullptr);
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    EXPECT_EQ(shelltest::households(folder.file(QStringLiteral("Data.mdb"))), before);
    EXPECT_EQ(loggedAt(f.loggedLine), 1);

    // The next start compacts normally, whatever the failure left behind.
    Splash again;
    again.CompactAndRepairDB();
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    EXPECT_EQ(shelltest::households(folder.file(QStringLiteral("Data.mdb"))), before);
    EXPECT_EQ(shelltest::households(folder.file(QStringLiteral("DataOrig.mdb"))), before);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("DataCompacted.mdb"))));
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
        Fault{"OldOriginalCannotBeDeleted", Op::Remove, "DataOrig.mdb", false, false, false, true, 1700},
        Fault{"OldOriginalOverlooked", Op::Exists, "DataOrig.mdb", false, false, false, true, 1800},
        Fault{"CopyToOriginalFails", Op::Copy, "DataOrig.mdb", false, false, false, false, 1800},
        Fault{"CopyToOriginalDiesHalfWay", Op::Copy, "DataOrig.mdb", true, false, false, true, 1800},
        Fault{"FinalRenameFails", Op::Replace, "DataCompacted.mdb", false, false, false, false, 1900}),
    [](const auto &info) { return std::string(info.param.name); });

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

// While it lives, no file of this process can grow past `bytes`: a disk that fills up.
class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};

TEST(Compact, FailureOnAFullDiskLeavesNothingBehindAndLogsTheCause)
{
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    const long long rows = shelltest::addHouseholds(data, 2000);
    const QByteArray before = shelltest::contents(data);
    ASSERT_GT(before.size(), 64 * 1024);
    // The disk fills up part-way through the compacted file; the limit is lifted again
    // when the compaction gives up (its half-written file is gone by then).
    Splash::setCompactorForTests([](const QString &source, const QString &target) {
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
    db::Recordset log = c->openSnapshot(QStringLiteral("SELECT ErrorDescription, LineNumber FROM tblErrorLog"));
    ASSERT_FALSE(log.eof());
    EXPECT_EQ(log.field(1).toString(), QStringLiteral("1300"));
    // The system's own reason: the limit stands for a full disk and is reported as a file too large.
    const QString why = log.field(0).toString();
    EXPECT_TRUE(why.contains(QStringLiteral("full")) || why.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << why.toStdString();
}

TEST(Compact, ALinkedDataFileStaysALinkAndPermissionsAreKept)
{
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("elsewhere")));
    const QString real = folder.file(QStringLiteral("elsewhere/guests.mdb"));
    ASSERT_TRUE(QFile::rename(data, real));
    ASSERT_TRUE(QFile::link(real, data));
    const long long rows = shelltest::addHouseholds(real, 30);
    const auto privateOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(real, privateOnly));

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
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("DataCompacted.mdb"))));
}

} // namespace
