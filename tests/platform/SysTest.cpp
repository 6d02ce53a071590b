/*
 * Tests the system layer: file operations that never overwrite and report the system's error text,
 * the replaceable file-operation and clock objects, pauses that keep the event loop running, the
 * throttled repaint helper, the INI-style registry file reader and the per-folder single-instance
 * lock. Helpers from the support header provide a fast or manual clock, a write-protected folder
 * and a limit on written file size. The lock tests use a symbolic link, a bare local server and a
 * forked child process to show that the lock follows the folder, not its path or its files, and is
 * released when its holder dies.
 */
#include "platform/sys/Clock.h"
#include "platform/sys/FileOps.h"
#include "platform/sys/InstanceLock.h"
#include "platform/sys/RegistryFile.h"
#include "platform/sys/Repaint.h"
#include "support/TestSupport.h"
#include "LongWork.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// Uses ASSERT, so a failed open only returns from this helper and the calling test carries on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// An unreadable file reads as empty, which the byte comparisons then fail on.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns 0 when stat fails, so two missing paths would compare equal; the link check needs both
// files to exist.
ino_t inode(const QString &path)
{
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Walks one folder through each operation: copies and links refuse an existing target, a failed
// copy leaves no partial file, a link shares the inode, replace moves over an existing target and
// drops the source, and removing a missing file fails with a message. The folder ends empty.
TEST(FileOps, CopyLinkRenameReplaceRemove)
{
    QTemporaryDir dir;
    sys::FileOps &ops = sys::fileOps();
    const QString a = dir.filePath(QStringLiteral("a.mdb"));
    const QString b = dir.filePath(QStringLiteral("b.mdb"));
    writeFile(a, "alpha");
    EXPECT_TRUE(ops.exists(a));
    EXPECT_FALSE(ops.exists(dir.path())) << "a folder is not a file";
    EXPECT_TRUE(ops.copy(a, b));
    EXPECT_EQ(readFile(b), QByteArray("alpha"));
    EXPECT_FALSE(ops.copy(a, b)) << "copy never overwrites";
    EXPECT_FALSE(ops.copy(dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("c"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("c.part"))));
    const QString c = dir.filePath(QStringLiteral("c.mdb"));
    ASSERT_TRUE(ops.linkOrCopy(a, c));
    EXPECT_EQ(inode(a), inode(c)) << "one file, two names";
    EXPECT_FALSE(ops.linkOrCopy(a, b)) << "never overwrites";
    EXPECT_FALSE(ops.linkOrCopy(dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("d"))));
    // Removing the second name leaves a and its contents, so the rename below still has a source.
    ASSERT_TRUE(ops.remove(c));
    EXPECT_FALSE(ops.rename(a, b)) << "rename never overwrites";
    writeFile(a, "newer");
    // replace overwrites where rename refuses: b now holds a's newer contents and a is gone.
    EXPECT_TRUE(ops.replace(a, b));
    EXPECT_FALSE(ops.exists(a));
    EXPECT_EQ(readFile(b), QByteArray("newer"));
    EXPECT_TRUE(ops.rename(b, a));
    EXPECT_TRUE(ops.remove(a));
    EXPECT_FALSE(ops.remove(a));
    EXPECT_FALSE(ops.lastError().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// canWriteIn makes a trial in the folder and removes it; hidden entries are listed too, so a
// dot-file trial would be seen. When refused, lastError is the system's text for EACCES; a missing
// folder is not writable either.
TEST(FileOps, AFolderIsTriedForWriting)
{
    QTemporaryDir dir;
    sys::FileOps &ops = sys::fileOps();
    EXPECT_TRUE(ops.canWriteIn(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << "the trial leaves nothing";
    {
        WriteProtected readOnly(dir.path());
        EXPECT_FALSE(ops.canWriteIn(dir.path()));
        EXPECT_EQ(ops.lastError(), QString::fromLocal8Bit(std::strerror(EACCES)));
    }
    EXPECT_FALSE(ops.canWriteIn(dir.filePath(QStringLiteral("none"))));
}

// A 256 KiB file is copied under a 64 KiB limit on written file size. The copy fails and only the
// source remains, so the partial target must have been removed.
TEST(FileOps, ACopyThatFindsNoRoomSaysSoAndLeavesNothing)
{
    QTemporaryDir dir;
    sys::FileOps &ops = sys::fileOps();
    const QString big = dir.filePath(QStringLiteral("big.mdb"));
    writeFile(big, QByteArray(256 * 1024, 'x'));
    bool copied = true;
    {
        FullDisk full(64 * 1024);
        copied = ops.copy(big, dir.filePath(QStringLiteral("copy.mdb")));
    }
    EXPECT_FALSE(copied);
    // The system's reason: this limit stands for a full disk and is reported as a file too large.
    EXPECT_TRUE(ops.lastError().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << ops.lastError().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("big.mdb")});
}

// setFileOps installs another object that fileOps then returns; null puts back the default, which
// must differ from the one installed.
TEST(FileOps, InstalledOperationsAreUsed)
{
    struct Failing : sys::FileOps {
        bool remove(const QString &) override { return fail(QStringLiteral("no")); }
    } failing;
    sys::setFileOps(&failing);
    EXPECT_EQ(&sys::fileOps(), &failing);
    EXPECT_FALSE(sys::fileOps().remove(QStringLiteral("/tmp/x")));
    sys::setFileOps(nullptr);
    EXPECT_NE(&sys::fileOps(), &failing);
}

// The fast clock makes the pause take no real time while counting its length: 0.5 s adds 500 ms,
// zero and negative pauses add nothing, and 1.25 s brings the total to 1750 ms. The zero-interval
// timer shows events ran during the pause.
TEST(Wait, RunsTheEventLoopForTheWholePause)
{
    sys::FastClock fast;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    sys::Wait(0.5);
    EXPECT_EQ(fast.waitedMs(), 500);
    EXPECT_GT(ticks, 0) << "events must run during a pause";
    sys::Wait(0);
    sys::Wait(-1);
    EXPECT_EQ(fast.waitedMs(), 500);
    sys::Wait(1.25);
    EXPECT_EQ(fast.waitedMs(), 1750);
}

TEST(Wait, MeasuresWithTheMonotonicClock)
{
    // A clock that is far from zero (as just before midnight on a time-of-day clock) still
    // gives a pause of its length.
    struct Late : sys::Clock {
        // idle moves the time on by the amount asked, so a pause measured from its starting
        // reading ends exactly 300 ms later.
        qint64 now = 86'399'900;
        qint64 nowMs() override { return now; }
        void idle(qint64 ms) override { now += ms; }
    } late;
    sys::setClock(&late);
    sys::Wait(0.3);
    // Puts the default clock back before checking, since late is a local that dies with this test.
    sys::setClock(nullptr);
    EXPECT_EQ(late.now, 86'399'900 + 300);
}

// ManualClock only moves when the test moves it. The first call runs the queued call; a call one
// millisecond short of kRepaintIntervalMs later runs nothing, and moving that last millisecond
// lets the next call run it.
TEST(LetWindowsRepaint, RunsWaitingEventsAtMostOnceAnInterval)
{
    ManualClock clock;
    int ran = 0;
    // Each post queues one call on the application object, so it runs only when events are
    // processed.
    auto post = [&ran] { QMetaObject::invokeMethod(QCoreApplication::instance(), [&ran] { ++ran; }, Qt::QueuedConnection); };
    post();
    sys::LetWindowsRepaint();
    EXPECT_EQ(ran, 1);
    post();
    clock.now += sys::kRepaintIntervalMs - 1;
    sys::LetWindowsRepaint(); // too soon: one reading of the clock and nothing else
    EXPECT_EQ(ran, 1);
    clock.now += 1;
    sys::LetWindowsRepaint();
    EXPECT_EQ(ran, 2);
}

// Reads typed values from a registry-format INI file: ${AppFolder} in a text value becomes the
// folder given to the constructor, key and value names match regardless of case, dword values come
// back as decimal text (the largest 32-bit value unchanged, 0x10 as 16), and a binary value
// reports Other and leaves the output untouched. A value under another key, a text over the buffer
// length, a missing key or a missing file is Missing.
TEST(RegistryFile, TypedValuesByFullKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.ini"));
    writeFile(path, "; the registry of this program folder\r\n"
                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\10.0\\Word\\InstallRoot]\r\n"
                    "Path=sz:${AppFolder}/docengine\r\n"
                    "Empty=sz:\r\n"
                    "Count=dword:4294967295\r\n"
                    "Hex=dword:0x10\r\n"
                    "Blob=hex:00,01\r\n"
                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
                    "Long=sz:" +
                        QByteArray(1100, 'x') + "\r\n");
    const sys::RegistryFile reg(path, QStringLiteral("/opt/vl"));
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Office\\10.0\\Word\\InstallRoot");
    const QString root = QStringLiteral("HKEY_LOCAL_MACHINE");
    // Filled in beforehand so a successful read is seen to replace it.
    QString v = QStringLiteral("before");
    EXPECT_EQ(reg.read(root, key, QStringLiteral("path"), &v), sys::RegistryFile::Type::Text);
    EXPECT_EQ(v, QStringLiteral("/opt/vl/docengine"));
    EXPECT_EQ(reg.read(root, key.toLower(), QStringLiteral("Empty"), &v), sys::RegistryFile::Type::Text);
    EXPECT_EQ(v, QString());
    EXPECT_EQ(reg.read(root, key, QStringLiteral("Count"), &v), sys::RegistryFile::Type::Number);
    EXPECT_EQ(v, QStringLiteral("4294967295"));
    EXPECT_EQ(reg.read(root, key, QStringLiteral("Hex"), &v), sys::RegistryFile::Type::Number);
    EXPECT_EQ(v, QStringLiteral("16"));
    v = QStringLiteral("kept");
    EXPECT_EQ(reg.read(root, key, QStringLiteral("Blob"), &v), sys::RegistryFile::Type::Other);
    EXPECT_EQ(v, QStringLiteral("kept"));
    EXPECT_EQ(reg.read(root, QStringLiteral("SOFTWARE\\Other"), QStringLiteral("Path"), &v),
              sys::RegistryFile::Type::Missing)
        << "a value of another key is not this key's";
    EXPECT_EQ(reg.read(root, QStringLiteral("SOFTWARE\\Other"), QStringLiteral("Long"), &v),
              sys::RegistryFile::Type::Missing)
        << "longer than the buffer";
    EXPECT_EQ(reg.read(root, QStringLiteral("SOFTWARE\\Microsoft\\Office\\9.0\\Word\\InstallRoot"),
                       QStringLiteral("Path"), &v),
              sys::RegistryFile::Type::Missing);
    // A file that does not exist reads as empty: every lookup is Missing.
    const sys::RegistryFile none(dir.filePath(QStringLiteral("absent.ini")), QString());
    EXPECT_EQ(none.read(root, key, QStringLiteral("Path"), &v), sys::RegistryFile::Type::Missing);
}

// What a user can delete while the program runs: every file of the program folder.
void deleteEveryFile(const QString &folder)
{
    // Hidden and system entries are included so no file the lock may have made survives.
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        ASSERT_TRUE(QFile::remove(dir.filePath(name))) << name.toStdString();
}

// The lock survives deletion of every file in its folder, is refused to a second lock reaching the
// folder through a symbolic link, and answers that later start's request to come forward. The
// request is made on another thread because the holder replies from this thread's event loop,
// which QSignalSpy::wait runs.
TEST(InstanceLock, OneHolderPerFolderAndALaterStartBringsItForward)
{
    QTemporaryDir dir;
    sys::InstanceLock first(dir.path());
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.acquire()) << "holding it already";
    deleteEveryFile(dir.path());
    QSignalSpy forward(&first, &sys::InstanceLock::comeForwardRequested);
    {
        // The same folder by another path.
        QTemporaryDir links;
        const QString link = links.filePath(QStringLiteral("folder"));
        ASSERT_TRUE(QFile::link(dir.path(), link));
        sys::InstanceLock second(link);
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.isHeld());
        // The holder answers from its event loop; the later start waits for it elsewhere.
        bool answered = false;
        // answered is written on the other thread and read only after join.
        std::thread ask([&] { answered = second.askHolderToComeForward(5000); });
        EXPECT_TRUE(forward.wait(5000));
        ask.join();
        EXPECT_TRUE(answered);
    }
    EXPECT_EQ(forward.count(), 1);
    // Another folder has a guard of its own.
    QTemporaryDir other;
    sys::InstanceLock elsewhere(other.path());
    EXPECT_TRUE(elsewhere.acquire());
}

// With only a local server listening on the folder's server name, a new lock is refused; once the
// server closes, the same lock object acquires, so the refused attempt kept nothing that blocks
// it.
TEST(InstanceLock, TheServersNameAloneGuardsAFolderTheFileSystemCannotLock)
{
    QTemporaryDir dir;
    // What a program holds whose folder lock its file system refused.
    QLocalServer holder;
    // An abstract-namespace name exists only while the server listens and leaves no socket file,
    // so closing the server frees the name.
    holder.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    ASSERT_TRUE(holder.listen(sys::InstanceLock::serverName(dir.path())));
    sys::InstanceLock later(dir.path());
    EXPECT_FALSE(later.acquire());
    holder.close();
    EXPECT_TRUE(later.acquire()) << "and nothing is left held by the refused start";
}

// A lock destroyed at the end of its scope frees the folder. A forked child then takes the lock
// and reports over a pipe; while it lives the parent is refused even after the folder's files are
// deleted, and once the child is killed and reaped the parent acquires.
TEST(InstanceLock, ReleasedWhenTheHolderEndsOrIsKilled)
{
    QTemporaryDir dir;
    {
        sys::InstanceLock holder(dir.path());
        ASSERT_TRUE(holder.acquire());
    }
    {
        sys::InstanceLock next(dir.path());
        ASSERT_TRUE(next.acquire()) << "released when its holder is gone";
    }
    // Made before the fork so the same object is tried both while the child holds the lock and
    // after it dies.
    sys::InstanceLock later(dir.path());

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sys::InstanceLock held(dir.path());
        // The child reports with one byte on the pipe, then sleeps until killed, keeping the lock
        // held.
        const char got = held.acquire() ? 'y' : 'n';
        (void)!write(ready[1], &got, 1);
        pause();
        // _exit skips the exit handlers of the child's copy of the process, including the test
        // framework's.
        _exit(0);
    }
    pollfd p{ready[0], POLLIN, 0};
    // Waits at most ten seconds for the child's byte, so a child that never reports fails the test
    // instead of hanging it.
    ASSERT_EQ(poll(&p, 1, 10000), 1);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    EXPECT_EQ(got, 'y');
    deleteEveryFile(dir.path());
    EXPECT_FALSE(later.acquire()) << "the other process holds it";
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child makes sure the process is gone before the lock is tried again.
    waitpid(child, &status, 0);
    EXPECT_TRUE(later.acquire()) << "the system released the killed holder's guard";
    close(ready[0]);
    close(ready[1]);
}

} // namespace
