#include "backup/basBackup.h"

#include "platform/db/Connection.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

namespace
{

const QDateTime kWhen(QDate(2026, 6, 20), QTime(14, 5, 9));

std::int64_t households(const QString &file)
{
    auto c = db::Connection::open(file, true);
    return c->queryValue(QStringLiteral("SELECT Count(*) FROM tblHouseHold")).toInt();
}

void addHousehold(db::Connection &c, const QString &name)
{
    c.execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName) VALUES (?)"), {name});
}

} // namespace

TEST(Backup, CopiesWhileTheMainProgramHoldsTheFileOpen)
{
    TempAppFolder folder;
    auto main = db::Connection::open(folder.file(QStringLiteral("Data.mdb")));
    addHousehold(*main, QStringLiteral("Smith"));
    const auto before = main->queryValue(QStringLiteral("SELECT Count(*) FROM tblHouseHold")).toInt();

    const auto r = basBackup::BackupData(folder.path(), kWhen);

    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.target, folder.file(QStringLiteral("Data_Backup_2026-06-20_14-05-09.mdb")));
    EXPECT_EQ(households(r.target), before);
    // The main program's connection goes on working after the copy.
    addHousehold(*main, QStringLiteral("Jones"));
    EXPECT_EQ(main->queryValue(QStringLiteral("SELECT Count(*) FROM tblHouseHold")).toInt(), before + 1);
}

TEST(Backup, LeavesOutWhatAnOpenTransactionHasNotCommitted)
{
    TempAppFolder folder;
    auto main = db::Connection::open(folder.file(QStringLiteral("Data.mdb")));
    const auto committed = main->queryValue(QStringLiteral("SELECT Count(*) FROM tblHouseHold")).toInt();
    db::Transaction tx(*main);
    addHousehold(*main, QStringLiteral("Uncommitted"));

    const auto r = basBackup::BackupData(folder.path(), kWhen);

    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(households(r.target), committed);
}

TEST(Backup, NeverOverwritesAnEarlierCopy)
{
    TempAppFolder folder;
    auto main = db::Connection::open(folder.file(QStringLiteral("Data.mdb")));
    const auto first = basBackup::BackupData(folder.path(), kWhen);
    ASSERT_TRUE(first.ok);
    const auto inFirst = households(first.target);

    addHousehold(*main, QStringLiteral("Later"));
    const auto second = basBackup::BackupData(folder.path(), kWhen);
    const auto third = basBackup::BackupData(folder.path(), kWhen);

    ASSERT_TRUE(second.ok);
    ASSERT_TRUE(third.ok);
    EXPECT_EQ(second.target, folder.file(QStringLiteral("Data_Backup_2026-06-20_14-05-09 (2).mdb")));
    EXPECT_EQ(third.target, folder.file(QStringLiteral("Data_Backup_2026-06-20_14-05-09 (3).mdb")));
    EXPECT_EQ(households(first.target), inFirst);
    EXPECT_EQ(households(second.target), inFirst + 1);
}

TEST(Backup, AForeignFileUnderTheNameIsKept)
{
    TempAppFolder folder;
    const QString taken = folder.file(QStringLiteral("Data_Backup_2026-06-20_14-05-09.mdb"));
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const auto r = basBackup::BackupData(folder.path(), kWhen);
    ASSERT_TRUE(r.ok);
    EXPECT_NE(r.target, taken);
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

TEST(Backup, AMissingDataFileWritesNothingAndSaysSo)
{
    TempAppFolder folder(TempAppFolder::Data::None);
    const auto before = QDir(folder.path()).entryList(QDir::Files);

    const auto r = basBackup::BackupData(folder.path(), kWhen);

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.target.isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before);
    const auto m = basBackup::ResultMessage(r);
    EXPECT_TRUE(m.failure);
    EXPECT_TRUE(m.text.contains(QStringLiteral("could not be backed up")));
    EXPECT_TRUE(m.text.contains(QStringLiteral("Data.mdb")));
}

TEST(Backup, TheMessageTellsWhereTheCopyWent)
{
    TempAppFolder folder;
    const auto r = basBackup::BackupData(folder.path(), kWhen);
    ASSERT_TRUE(r.ok);
    const auto m = basBackup::ResultMessage(r);
    EXPECT_FALSE(m.failure);
    EXPECT_TRUE(m.text.contains(r.target)) << m.text.toStdString();
}

TEST(Backup, FindsTheDataFileRegardlessOfLetterCase)
{
    TempAppFolder folder;
    ASSERT_TRUE(
        QFile::rename(folder.file(QStringLiteral("Data.mdb")), folder.file(QStringLiteral("DATA.MDB"))));
    const auto r = basBackup::BackupData(folder.path(), kWhen);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
}

TEST(Backup, TenCopiesStartedAtOnceGiveTenFiles)
{
    TempAppFolder folder;
    {
        auto main = db::Connection::open(folder.file(QStringLiteral("Data.mdb")));
        for (int i = 0; i < 200; ++i)
            addHousehold(*main, QStringLiteral("Guest %1").arg(i));
    }
    const auto rows = households(folder.file(QStringLiteral("Data.mdb")));
    constexpr int kCopies = 10;
    std::vector<basBackup::Result> results(kCopies);
    std::latch go(kCopies);
    std::vector<std::thread> copies;
    for (int i = 0; i < kCopies; ++i)
        copies.emplace_back([&, i] {
            go.arrive_and_wait();
            results[i] = basBackup::BackupData(folder.path(), kWhen);
        });
    for (auto &t : copies)
        t.join();

    QSet<QString> targets;
    for (const auto &r : results) {
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        targets.insert(r.target);
        EXPECT_EQ(households(r.target), rows);
    }
    EXPECT_EQ(targets.size(), kCopies);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("Data_Backup_*")}, QDir::Files).size(), kCopies);
}
