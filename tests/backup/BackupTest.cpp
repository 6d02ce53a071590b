/*
 * Tests for the backup entry points BackupData, ResultMessage and Run, each run against a
 * temporary program folder. Each test first sets up one state of the data file: held open by
 * another connection, inside an open transaction, spelled in capitals, refused, read-only, left
 * with a rollback journal, or on a disk that fills. It then checks the copy's name, its household
 * count, what is left in the folder and the message text. Every backup is stamped with the same
 * fixed time, so repeated backups compete for one name. Forked children either run a backup
 * through a counting SQLite file system that kills them at a chosen change, or leave a save
 * unfinished.
 */
#include "backup/basBackup.h"

#include "platform/db/Connection.h"
#include "platform/msg/MessageService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <latch>
#include <sqlite3.h>
#include <thread>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Every backup here uses this one time, so each test knows the expected file name, and backups run
// one after another compete for the same stamp.
const QDateTime kWhen(QDate(2026, 6, 20), QTime(14, 5, 9));

// Counts the households through a separate connection, so the count covers only what has been
// committed to the file.
std::int64_t households(const QString &file)
{
    auto c = db::Connection::open(file, true);
    return c->queryValue(QStringLiteral("SELECT Count(*) FROM tblHouseHold")).toInt();
}

void addHousehold(db::Connection &c, const QString &name)
{
    c.execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName) VALUES (?)"), {name});
}

// The database engine's file system, with every change it makes to a file counted (writes,
// truncations, syncs, deletions); at the chosen one the process is killed before it is made.
namespace cutshort
{
// g_vfs is a copy of the real default file system with open and delete replaced, and g_real is the
// file system every call is passed on to.
sqlite3_vfs g_vfs;
sqlite3_vfs *g_real = nullptr;
int g_changes = 0;
// With g_killAt at 0 the kill never fires, because the pre-incremented count starts at 1.
int g_killAt = 0;

void change()
{
    // The count is taken and checked before the change is passed on, so change number g_killAt
    // never reaches the disk.
    if (++g_changes == g_killAt)
        raise(SIGKILL);
}

// SQLite hands each open file a block of szOsFile bytes. This header comes first, and the real
// file system's own file object lives directly after it, which is why real() points just past
// this.
struct File {
    sqlite3_file base;
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
File *of(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f);
}

// The version 1 methods pass every call on to the wrapped file. Only write, truncate and sync
// count as changes; reads, locks and queries do not.
const sqlite3_io_methods kMethods = {
    1,
    [](sqlite3_file *f) { return of(f)->real()->pMethods->xClose(of(f)->real()); },
    [](sqlite3_file *f, void *p, int n, sqlite3_int64 at) {
        return of(f)->real()->pMethods->xRead(of(f)->real(), p, n, at);
    },
    [](sqlite3_file *f, const void *p, int n, sqlite3_int64 at) {
        change();
        return of(f)->real()->pMethods->xWrite(of(f)->real(), p, n, at);
    },
    [](sqlite3_file *f, sqlite3_int64 size) {
        change();
        return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
    },
    [](sqlite3_file *f, int flags) {
        change();
        return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
    },
    [](sqlite3_file *f, sqlite3_int64 *size) { return of(f)->real()->pMethods->xFileSize(of(f)->real(), size); },
    [](sqlite3_file *f, int lock) { return of(f)->real()->pMethods->xLock(of(f)->real(), lock); },
    [](sqlite3_file *f, int lock) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), lock); },
    [](sqlite3_file *f, int *out) { return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out); },
    [](sqlite3_file *f, int op, void *arg) {
        return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
    },
    [](sqlite3_file *f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); },
    [](sqlite3_file *f) { return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real()); },
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, // shared memory and mapping: not offered
};

// Installed as the default for the rest of the process (tests install it in a child only).
void install(int killAt)
{
    g_killAt = killAt;
    // Looks up the current default, which these tests always call from a fresh child, so the
    // default is the platform's own file system.
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.iVersion = 2; // no system-call overrides
    g_vfs.zName = "cut-short";
    // Makes room for the header plus the real file object that follows it.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    // When the real open leaves pMethods null, the wrapper's pMethods must be null too. SQLite
    // calls xClose on a file whose pMethods is set, and that call would then reach a real file
    // that was never opened.
    g_vfs.xOpen = [](sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags) {
        const int rc = g_real->xOpen(g_real, name, of(f)->real(), flags, outFlags);
        f->pMethods = of(f)->real()->pMethods ? &kMethods : nullptr;
        return rc;
    };
    // Deleting a journal or a temporary file also counts as a change, so a kill can land just
    // before a clean-up step.
    g_vfs.xDelete = [](sqlite3_vfs *, const char *name, int syncDir) {
        change();
        return g_real->xDelete(g_real, name, syncDir);
    };
    // Registering it as the default (second argument 1) sends every connection opened without a
    // named file system through the counter, including those BackupData opens.
    sqlite3_vfs_register(&g_vfs, 1);
}
} // namespace cutshort

// Runs a backup in a child process that is killed at the given change (0: never); the number
// of changes it made when it was not.
int backupInAChild(const QString &folder, int killAt)
{
    // After fork the child's counter lives in its own memory, so the count can only come back
    // through this pipe.
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        // The counting file system is installed only in the child, so the parent's connections
        // keep the real one.
        cutshort::install(killAt);
        const bool ok = basBackup::BackupData(folder, kWhen).ok;
        // A failed backup reports -1, so it can never be mistaken for a change count.
        const int changes = ok ? cutshort::g_changes : -1;
        (void)!write(out[1], &changes, sizeof changes);
        // _exit ends the child without running the exit handlers or flushing the stdio buffers it
        // inherited from the parent.
        _exit(0);
    }
    // With its own write end closed, the parent's read returns early instead of blocking when a
    // killed child never wrote.
    close(out[1]);
    int changes = -1;
    // A killed child writes nothing, so a short read becomes -1.
    if (read(out[0], &changes, sizeof changes) != sizeof changes)
        changes = -1;
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // When a kill was asked for, 0 means the child died of SIGKILL as planned and -1 means
    // anything else. For example, killAt 5 with a backup that makes only 3 changes finishes
    // normally and gives -1. Without a kill, the result is the count or -1.
    return killAt > 0 ? (killed ? 0 : -1) : changes;
}

QStringList backupsIn(const QString &folder)
{
    // Matches only finished backup names; unfinished *.part* files are checked for separately.
    return QDir(folder).entryList({QStringLiteral("Data_Backup_*.mdb")}, QDir::Files);
}

} // namespace

TEST(Backup, CopiesWhileTheMainProgramHoldsTheFileOpen)
{
    TempAppFolder folder;
    auto main = db::Connection::open(folder.file(QStringLiteral("Data.mdb")));
    addHousehold(*main, QStringLiteral("Smith"));
    // The count is taken through the holding connection, so the copy is compared with exactly what
    // that connection sees.
    const auto before = main->queryValue(QStringLiteral("SELECT Count(*) FROM tblHouseHold")).toInt();

    const auto r = basBackup::BackupData(folder.path(), kWhen);

    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The stamp in the name is built from kWhen, down to the second.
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
    // The transaction stays open across the backup, so the added household is uncommitted while
    // the copy is made.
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
    // All three backups use the same stamp; the second and third must take numbered names and
    // leave the first untouched.
    const auto first = basBackup::BackupData(folder.path(), kWhen);
    ASSERT_TRUE(first.ok);
    const auto inFirst = households(first.target);

    addHousehold(*main, QStringLiteral("Later"));
    const auto second = basBackup::BackupData(folder.path(), kWhen);
    const auto third = basBackup::BackupData(folder.path(), kWhen);

    ASSERT_TRUE(second.ok);
    ASSERT_TRUE(third.ok);
    // The suffix starts at (2); the plain name counts as the first.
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
    // The backup goes to another name, and the file already there keeps its bytes.
    EXPECT_NE(r.target, taken);
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

TEST(Backup, AMissingDataFileWritesNothingAndSaysSo)
{
    // A folder with no data file at all; its file listing is taken so the test can show that
    // nothing was added.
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
    const QString upper = folder.file(QStringLiteral("DATA.MDB"));
    // Only the letter case changes, so the backup must find the file without an exact-case match.
    ASSERT_TRUE(QFile::rename(folder.file(QStringLiteral("Data.mdb")), upper));
    {
        // The added household makes this file differ from the empty staged one copied in below, so
        // the two sources can be told apart by their counts.
        auto c = db::Connection::open(upper);
        addHousehold(*c, QStringLiteral("Spelled in capitals"));
    }
    auto r = basBackup::BackupData(folder.path(), kWhen);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.source, upper);
    EXPECT_EQ(households(r.target), households(upper));

    // With the name so spelled beside it, that file is the data file, as for the program.
    const QString exact = folder.file(QStringLiteral("Data.mdb"));
    // With both spellings present, the exact-case name must win; the differing counts checked at
    // the end show which file was copied.
    ASSERT_TRUE(QFile::copy(StageDir() + QStringLiteral("/Data_Empty.mdb"), exact));
    // Makes the copied file writable by its owner, whatever mode the staged file has.
    QFile::setPermissions(exact, QFile::ReadOwner | QFile::WriteOwner);
    r = basBackup::BackupData(folder.path(), kWhen);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.source, exact);
    EXPECT_EQ(households(r.target), households(exact));
    EXPECT_NE(households(r.target), households(upper));
}

// What the program refuses at its start is no guest data to keep: the backup writes nothing
// and says why in the program's words.
TEST(Backup, AFileTheProgramRefusesIsNotBackedUpAndTheBoxSaysWhy)
{
    // Three byte images are built and written over Data.mdb in turn: zero bytes, another program's
    // database, and this program's database without its member table. Each one must make Run
    // return 1, change nothing in the folder or the file, and show exactly one Stop box.
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    const QString shipped = folder.file(QStringLiteral("shipped.mdb"));
    ASSERT_TRUE(QFile::copy(data, shipped));
    // Built through raw SQLite so it holds none of this program's tables. Only its bytes are kept;
    // the file is removed so it does not appear in the folder listing.
    QByteArray otherProgram;
    {
        const QString path = folder.file(QStringLiteral("other.db"));
        {
            sqlite3 *raw = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('hi')", nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(raw);
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        otherProgram = f.readAll();
        f.close();
        QFile::remove(path);
    }
    QByteArray withoutMembers;
    {
        const QString path = folder.file(QStringLiteral("nomembers.mdb"));
        ASSERT_TRUE(QFile::copy(shipped, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        {
            auto c = db::Connection::open(path);
            // Foreign keys are turned off so dropping tblMember is not checked against tables that
            // refer to it.
            c->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            c->execute(QStringLiteral("DROP TABLE tblMember"));
            c->close();
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        withoutMembers = f.readAll();
        f.close();
        QFile::remove(path);
    }
    // The shipped copy has served its purpose; removing it keeps the folder listing down to the
    // data file and what the fixture made.
    QFile::remove(shipped);
    // Each case writes its bytes over the data file before Run is called.
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"zero bytes", QByteArray()},
        {"another program's database", otherProgram},
        {"no member table", withoutMembers},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        {
            QFile f(data);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(t.bytes);
        }
        // Hidden files are included, so a dot-file left behind by a refused backup would also
        // show.
        const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        // Collects the boxes Run shows in messages.shown instead of displaying them.
        ui::ScriptedMessages messages;

        // 1 is Run's result when the data file is refused.
        EXPECT_EQ(basBackup::Run(folder.path(), kWhen), 1);

        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared byte for byte, so even an added header or a rolled-back journal would count as
        // a change.
        EXPECT_TRUE(f.readAll() == t.bytes) << "the refused file was changed";
        ASSERT_EQ(messages.shown.size(), 1u);
        const ui::MessageRequest &box = messages.shown[0];
        EXPECT_EQ(box.title, QStringLiteral("Vowlist Backup"));
        EXPECT_EQ(box.icon, ui::Icon::Stop);
        EXPECT_EQ(box.buttons, ui::Buttons::OK);
        // Lines are broken with \r\n; %1 is the data file's path and %2 the folder that was
        // searched for a copy to restore from.
        EXPECT_EQ(box.text, QStringLiteral("Your guest data could not be backed up.\r\n"
                                           "The file %1 is not a data file of this program, or it is "
                                           "damaged. It has been left as it is.\r\n\r\n"
                                           "No copy of the data file to restore from was found in %2.")
                                .arg(data, folder.path()));
    }
}

// A data file this user may only read is still read whole: the copy is written.
TEST(Backup, AReadOnlyDataFileIsBackedUp)
{
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    // Read permission only, for owner, group and others alike.
    ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ui::ScriptedMessages messages;
    int code = -1;
    {
        NoWriteOverride asItsPermissionsSay;
        code = basBackup::Run(folder.path(), kWhen);
    }
    // Write access is given back before any assertion can return early, so the folder stays
    // writable for the checks and the clean-up.
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, ui::Icon::Information);
    const QString copy = folder.file(QStringLiteral("Data_Backup_2026-06-20_14-05-09.mdb"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Your guest data was backed up to:\r\n") + copy);
    EXPECT_EQ(households(copy), households(data));
}

// Ten threads start BackupData at the same moment, and each must end with its own file holding
// every row.
TEST(Backup, TenCopiesStartedAtOnceGiveTenFiles)
{
    TempAppFolder folder;
    {
        auto main = db::Connection::open(folder.file(QStringLiteral("Data.mdb")));
        // Two hundred rows give each copy more to write, so the copies overlap.
        for (int i = 0; i < 200; ++i)
            addHousehold(*main, QStringLiteral("Guest %1").arg(i));
    }
    const auto rows = households(folder.file(QStringLiteral("Data.mdb")));
    constexpr int kCopies = 10;
    std::vector<basBackup::Result> results(kCopies);
    // Each thread waits on the latch until all ten have arrived, so none starts early.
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
    // The pattern has no extension, so leftover files that share the prefix would push the count
    // above ten.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("Data_Backup_*")}, QDir::Files).size(), kCopies);
}

TEST(Backup, ACopyCutShortLeavesNoFileUnderABackupsName)
{
    TempAppFolder folder;
    {
        auto main = db::Connection::open(folder.file(QStringLiteral("Data.mdb")));
        db::Transaction tx(*main);
        // Two thousand rows in one transaction give the copy enough changes to spread twenty kill
        // points over.
        for (int i = 0; i < 2000; ++i)
            addHousehold(*main, QStringLiteral("Guest %1").arg(i));
        tx.commit();
    }
    const auto rows = households(folder.file(QStringLiteral("Data.mdb")));
    // A complete run with no kill counts the changes a whole backup makes. The backup it leaves is
    // then removed.
    const int changes = backupInAChild(folder.path(), 0);
    // At least twenty changes are needed so the twenty kill points are distinct.
    ASSERT_GE(changes, 20);
    for (const QString &b : backupsIn(folder.path()))
        ASSERT_TRUE(QFile::remove(folder.file(b)));

    // Killed at twenty points spread over the copy, from its first write to its last step.
    for (int i = 0; i < 20; ++i) {
        // Spreads the points from change 1 (i = 0) to the last change (i = 19). For example, with
        // 58 changes, i = 1 gives 1 + 57 / 19 = 4.
        const int at = 1 + i * (changes - 1) / 19;
        SCOPED_TRACE(at);
        ASSERT_EQ(backupInAChild(folder.path(), at), 0) << "killed at that change";
        // Wherever the kill lands, no file may carry a finished backup's name.
        EXPECT_EQ(backupsIn(folder.path()), QStringList());
    }
    // The next copy is whole, and what the killed ones left is gone.
    const auto r = basBackup::BackupData(folder.path(), kWhen);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Exactly one backup exists, and it is whole. Any leftovers from the killed runs must be gone
    // by the time this backup finishes (checked on the last line).
    EXPECT_EQ(backupsIn(folder.path()), QStringList{QFileInfo(r.target).fileName()});
    EXPECT_EQ(households(r.target), rows);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.part*")}, QDir::Files), QStringList());
}

namespace
{
// A save of the main program killed half-way: a child adds households in one transaction,
// with a cache so small that changed pages reach the data file before the end, and is killed
// before it commits. The rollback journal it leaves is all that can undo those pages.
void saveKilledHalfWay(const QString &data)
{
    // The child writes and dies; the parent only waits and confirms the cause of death.
    const pid_t child = fork();
    if (child == 0) {
        auto c = db::Connection::open(data);
        // A cache of five pages forces changed pages out to the data file long before the
        // transaction ends.
        c->execute(QStringLiteral("PRAGMA cache_size = 5"));
        c->execute(QStringLiteral("BEGIN"));
        // Three thousand long names are far more than five pages can hold.
        for (int i = 0; i < 3000; ++i)
            addHousehold(*c, QStringLiteral("Unsaved guest %1 ").arg(i).repeated(8));
        // SIGKILL gives no chance to roll back or delete the journal, so the journal stays on disk
        // next to half-written pages.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An ASSERT here returns only from this helper, not from the test that called it.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}
} // namespace

// The copy must hold the data as it was before the killed save: the committed count, a passing
// integrity check and none of the unsaved rows.
TEST(Backup, AfterASaveKilledHalfWayCopiesTheDataAsTheProgramWillSeeIt)
{
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    {
        auto main = db::Connection::open(data);
        addHousehold(*main, QStringLiteral("Saved guest"));
    }
    const auto rows = households(data);
    // The count was taken before the save, so it is the committed state the copy must match.
    saveKilledHalfWay(data);
    ASSERT_TRUE(QFile::exists(data + QStringLiteral("-journal"))) << "the killed save left its journal";

    const auto r = basBackup::BackupData(folder.path(), kWhen);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(households(r.target), rows);
    auto copy = db::Connection::open(r.target, true);
    EXPECT_EQ(copy->queryValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(copy->queryValue(
                      QStringLiteral("SELECT count(*) FROM tblHouseHold WHERE HouseHoldName LIKE 'Unsaved%'"))
                  .toInt(),
              0);
    // These last checks show the journal was played back into the data file itself, not only kept
    // out of the copy.
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("-journal")));
    EXPECT_EQ(households(data), rows);
}

// Where the unfinished save cannot be rolled back (the user may not write to the data file),
// the backup says so and what to do, and writes nothing.
TEST(Backup, AnUnfinishedSaveThatCannotBeRolledBackIsNamedAsTheCause)
{
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    saveKilledHalfWay(data);
    const QString scratch = folder.file(QStringLiteral("scratch"));
    ASSERT_TRUE(QDir().mkpath(scratch));
    // Without write access the journal cannot be played back into the data file.
    ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::ReadUser));
    basBackup::Result r;
    {
        WriteProtected noOverride(scratch); // only to set aside the power to write anyway
        r = basBackup::BackupData(folder.path(), kWhen);
    }
    // Write access is given back before the checks, so the folder can still be cleaned up after a
    // failure.
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("never finished"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("write access"))) << r.error.toStdString();
    EXPECT_EQ(backupsIn(folder.path()), QStringList());
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.part*")}, QDir::Files), QStringList());
}

// A copy larger than the space allowed must fail with the system's reason, starting with a capital
// letter, and leave no backup or partial file.
TEST(Backup, AFullDiskNamesTheSystemsReasonInASentence)
{
    TempAppFolder folder;
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    {
        auto main = db::Connection::open(data);
        db::Transaction tx(*main);
        for (int i = 0; i < 3000; ++i)
            addHousehold(*main, QStringLiteral("Guest %1").arg(i));
        tx.commit();
    }
    // The file is over 128 KiB, so it cannot fit in the 64 KiB the next block allows.
    ASSERT_GT(QFileInfo(data).size(), 128 * 1024);
    basBackup::Result r;
    {
        // The limit holds only inside this block; it ends before the checks run.
        FullDisk full(64 * 1024);
        r = basBackup::BackupData(folder.path(), kWhen);
    }
    ASSERT_FALSE(r.ok);
    // The system's text for EFBIG must appear in the error.
    EXPECT_TRUE(r.error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << r.error.toStdString();
    ASSERT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.error[0].isUpper()) << r.error.toStdString();
    const basBackup::Message m = basBackup::ResultMessage(r);
    EXPECT_TRUE(m.failure);
    // The failure message is the fixed first line followed by the error, word for word.
    EXPECT_EQ(m.text, QStringLiteral("Your guest data could not be backed up.\r\n") + r.error);
    EXPECT_EQ(backupsIn(folder.path()), QStringList());
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.part*")}, QDir::Files), QStringList());
}
