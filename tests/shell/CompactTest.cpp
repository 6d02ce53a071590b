#include "ShellFixture.h"

#include "platform/ui/ScreenManager.h"
#include "shell/Splash.h"
#include "store/basGlobal.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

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

} // namespace
