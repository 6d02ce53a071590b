// The backup on a data file another program holds (the engine's real lock, taken by a process of
// its own): the program's notice says so as soon as the copy has to wait, and past the limit the
// user chooses Retry or Cancel as in the program. What the backup says of a failure names the
// data file, never the name its copy is written under until it is whole.
#include "backup/basBackup.h"

#include "platform/db/Connection.h"
#include "platform/msg/MessageService.h"
#include "platform/sys/FileOps.h"
#include "shell/BusyNotice.h"
#include "support/LockHolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace
{

// A fixed moment, so the copy's name is known in advance: the first test expects exactly the name
// built from it.
const QDateTime kWhen(QDate(2026, 6, 20), QTime(14, 5, 9));

// Only files whose names begin with Data_Backup_ are counted, so a leftover partial copy under
// that prefix shows up here as well.
QStringList backupsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("Data_Backup_*")}, QDir::Files);
}

// The busy notice is installed fresh for each test and torn down after it, so no state carries
// from one test to the next.
class BackupNotice : public ::testing::Test
{
protected:
    void SetUp() override { notice = &BusyNotice::Install(); }
    // The wait limit is put back because the second test lowers it to 0; the posted deferred
    // deletes are run so widgets the uninstall queued for deletion are gone before the next test
    // installs another notice.
    void TearDown() override
    {
        BusyNotice::setLimitForTests(BusyNotice::kLimitMs);
        BusyNotice::Uninstall();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString data() const { return folder.file(QStringLiteral("Data.mdb")); }

    TempAppFolder folder;
    BusyNotice::BackingUp backingUp;
    ui::ScriptedMessages msgs;
    BusyNotice *notice = nullptr;
};

} // namespace

// The copy must wait while the lock is held; the first wait is reported through the waiting
// signal, where the lock is released so the copy can go on and finish.
TEST_F(BackupNotice, AHoldIsSaidAtTheFirstWaitAndTheCopyFollowsOnceTheFileIsFree)
{
    LockHolder holder(data());
    ASSERT_TRUE(holder.holding());
    int waits = 0;
    QString said;
    QObject::connect(notice, &BusyNotice::waiting, notice, [&] {
        // Only the first wait's text is kept; later waits, if any, still check that no question is
        // shown.
        if (waits++ == 0)
            said = notice->lblMessage->text();
        EXPECT_TRUE(notice->isVisible());
        EXPECT_FALSE(notice->cmdRetry->isVisible()) << "nothing asked yet";
        holder.release();
    });
    const basBackup::Result r = basBackup::BackupData(folder.path(), kWhen);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(data()))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("The backup is waiting until it is free"))) << said.toStdString();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(backupsIn(folder.path()), QStringList{QStringLiteral("Data_Backup_2026-06-20_14-05-09.mdb")});
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(BackupNotice, PastTheLimitRetryWaitsAgainAndCancelStopsTheBackupNamingTheDataFile)
{
    // With a limit of 0 the notice asks Retry or Cancel at the first wait, so each pass sees
    // exactly one question.
    BusyNotice::setLimitForTests(0);
    // Both passes share the fixture's folder, so the Cancel pass still finds the one copy the
    // Retry pass made.
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry" : "Cancel");
        msgs.shown.clear();
        LockHolder holder(data());
        ASSERT_TRUE(holder.holding());
        int asked = 0;
        // The handle is kept so the handler, which captures this pass's holder and count by
        // reference, is disconnected before they go out of scope and cannot fire in the next pass.
        const auto connection = QObject::connect(notice, &BusyNotice::asked, notice, [&] {
            ++asked;
            EXPECT_TRUE(notice->lblMessage->text().contains(QDir::toNativeSeparators(data())));
            EXPECT_TRUE(notice->lblMessage->text().contains(QStringLiteral("cannot be backed up yet")));
            EXPECT_EQ(notice->cmdRetry->text(), QStringLiteral("Retry"));
            EXPECT_EQ(notice->cmdStop->text(), QStringLiteral("Cancel"));
            if (retry) {
                holder.release();
                QTest::mouseClick(notice->cmdRetry, Qt::LeftButton);
            } else {
                QTest::mouseClick(notice->cmdStop, Qt::LeftButton);
            }
        });
        // A code of 0 means the backup was made; the Cancel pass expects a nonzero one.
        const int code = basBackup::Run(folder.path(), kWhen);
        QObject::disconnect(connection);
        QCoreApplication::processEvents(); // the wait given up is over with the event loop
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(notice->isVisible());
        ASSERT_EQ(msgs.shown.size(), 1u);
        const QString said = msgs.shown[0].text;
        if (retry) {
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(said.startsWith(QStringLiteral("Your guest data was backed up to:"))) << said.toStdString();
            EXPECT_EQ(backupsIn(folder.path()).size(), 1);
        } else {
            EXPECT_NE(code, 0);
            EXPECT_EQ(said, QStringLiteral("Your guest data could not be backed up.\r\nThe guest data file %1 is in "
                                           "use by another program. Close that program, then back up again.")
                                .arg(QDir::toNativeSeparators(data())));
            EXPECT_EQ(msgs.shown[0].icon, ui::Icon::Stop);
            EXPECT_EQ(backupsIn(folder.path()).size(), 1) << "only the copy Retry made";
        }
    }
}

namespace
{

// The database engine's file system with a disk that holds only so much of a backup's copy: past
// the limit a write into it is refused as the engine refuses a write to a full disk.
namespace smalldisk
{
sqlite3_vfs g_vfs;
sqlite3_vfs *g_real = nullptr;
// 64 KiB, that is 65536 bytes: a copy's write of 1024 bytes at offset 65000 ends at 66024, past
// the room, and is refused.
constexpr sqlite3_int64 kRoom = 64 * 1024;

// The real file's own structure is placed directly after this one in the same allocation, which is
// why the vfs's szOsFile adds both sizes and real() is this + 1.
struct File {
    sqlite3_file base;
    bool copy; // a backup's copy being written
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
// Valid because base is the first member, so the engine's file pointer and the wrapper share an
// address.
File *of(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f);
}
sqlite3_io_methods g_methods;

// Only writes into a copy are limited; the data file and any other file write through unchanged.
int write(sqlite3_file *f, const void *p, int n, sqlite3_int64 at)
{
    if (of(f)->copy && at + n > kRoom)
        return SQLITE_FULL;
    return of(f)->real()->pMethods->xWrite(of(f)->real(), p, n, at);
}

// Installed as the default until uninstalled.
void install()
{
    g_real = sqlite3_vfs_find(nullptr);
    // A copy of the default vfs, so every call not replaced here still goes to the real one.
    g_vfs = *g_real;
    g_vfs.iVersion = 2;
    g_vfs.zName = "small-disk";
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    // The real file is opened into the trailing storage first; the wrapper's methods are hooked up
    // only if that open produced methods.
    g_vfs.xOpen = [](sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags) {
        const int rc = g_real->xOpen(g_real, name, of(f)->real(), flags, outFlags);
        const sqlite3_io_methods *real = of(f)->real()->pMethods;
        if (!real) {
            // A null method table tells the engine there is nothing to close for this file.
            f->pMethods = nullptr;
            return rc;
        }
        // Every call but a write goes to the real file; the methods take the wrapper.
        g_methods = {1,
                     [](sqlite3_file *x) { return of(x)->real()->pMethods->xClose(of(x)->real()); },
                     [](sqlite3_file *x, void *p, int n, sqlite3_int64 at) {
                         return of(x)->real()->pMethods->xRead(of(x)->real(), p, n, at);
                     },
                     write,
                     [](sqlite3_file *x, sqlite3_int64 size) {
                         return of(x)->real()->pMethods->xTruncate(of(x)->real(), size);
                     },
                     [](sqlite3_file *x, int flags) { return of(x)->real()->pMethods->xSync(of(x)->real(), flags); },
                     [](sqlite3_file *x, sqlite3_int64 *size) {
                         return of(x)->real()->pMethods->xFileSize(of(x)->real(), size);
                     },
                     [](sqlite3_file *x, int lock) { return of(x)->real()->pMethods->xLock(of(x)->real(), lock); },
                     [](sqlite3_file *x, int lock) { return of(x)->real()->pMethods->xUnlock(of(x)->real(), lock); },
                     [](sqlite3_file *x, int *out) {
                         return of(x)->real()->pMethods->xCheckReservedLock(of(x)->real(), out);
                     },
                     [](sqlite3_file *x, int op, void *arg) {
                         return of(x)->real()->pMethods->xFileControl(of(x)->real(), op, arg);
                     },
                     [](sqlite3_file *x) { return of(x)->real()->pMethods->xSectorSize(of(x)->real()); },
                     [](sqlite3_file *x) { return of(x)->real()->pMethods->xDeviceCharacteristics(of(x)->real()); },
                     nullptr,
                     nullptr,
                     nullptr,
                     nullptr,
                     nullptr,
                     nullptr};
        f->pMethods = &g_methods;
        // The name can be null for files the engine opens without one, which then count as no
        // copy.
        of(f)->copy = name && QByteArray(name).contains("Data_Backup_");
        return rc;
    };
    // Registered as the default, so the backup's own connections open through it without being
    // told.
    sqlite3_vfs_register(&g_vfs, 1);
}
void uninstall()
{
    sqlite3_vfs_unregister(&g_vfs);
}
} // namespace smalldisk

// A rename that the file system refuses, said as the program's file operations say it.
struct RefusedRename : sys::FileOps {
    RefusedRename() { sys::setFileOps(this); }
    ~RefusedRename() override { sys::setFileOps(nullptr); }
    bool rename(const QString &source, const QString &) override
    {
        return fail(QStringLiteral("Cannot rename %1: %2").arg(source, QString::fromLocal8Bit(std::strerror(EIO))));
    }
};

} // namespace

TEST(BackupFailure, EveryMessageNamesTheDataFileAndNeverTheCopysPartName)
{
    struct Case {
        const char *name;
        std::function<basBackup::Result(const QString &folder)> backUp;
        QString reason; // the system's words for it
    };
    const std::vector<Case> cases = {
        {"a disk too full for the copy",
         [](const QString &folder) {
             // Installed only around this one backup, so the database set up beforehand is written
             // without the limit.
             smalldisk::install();
             const basBackup::Result r = basBackup::BackupData(folder, kWhen);
             smalldisk::uninstall();
             return r;
         },
         QString::fromLocal8Bit(std::strerror(ENOSPC))},
        {"a copy that cannot take its name",
         [](const QString &folder) {
             // Its scope ends with the return, so the refused rename applies to this backup alone.
             RefusedRename refused;
             return basBackup::BackupData(folder, kWhen);
         },
         QString::fromLocal8Bit(std::strerror(EIO))},
        {"a folder the copy cannot be written in",
         [](const QString &folder) {
             WriteProtected locked(folder);
             return basBackup::BackupData(folder, kWhen);
         },
         QString::fromLocal8Bit(std::strerror(EACCES))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempAppFolder folder;
        {
            // Enough guests that the copy is larger than the small disk's room.
            auto main = db::Connection::open(folder.file(QStringLiteral("Data.mdb")));
            db::Transaction tx(*main);
            // 3000 rows in one transaction make the copy larger than the 64 KiB room, so the small
            // disk is sure to fill.
            for (int i = 0; i < 3000; ++i)
                main->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName) VALUES (?)"),
                              {QStringLiteral("Guest %1").arg(i)});
            // The connection goes out of scope at the end of this block, before the backup begins.
            tx.commit();
        }
        const basBackup::Result r = c.backUp(folder.path());
        ASSERT_FALSE(r.ok);
        const QString said = basBackup::ResultMessage(r).text;
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(folder.file(QStringLiteral("Data.mdb")))))
            << said.toStdString();
        // A failure may come while the copy is still under its unfinished name; the message must
        // still speak only of the data file.
        EXPECT_FALSE(said.contains(QStringLiteral(".part"))) << said.toStdString();
        EXPECT_TRUE(said.contains(c.reason)) << said.toStdString();
        // Whatever the failure, nothing matching the backup prefix may remain in the folder.
        EXPECT_EQ(backupsIn(folder.path()), QStringList()) << "no copy and no part of one";
    }
}
