// Whole-file copies of a data file: the compaction and the online backup.
#include "platform/db/Connection.h"

#include "platform/db/Busy.h"
#include "platform/db/EngineMessage.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

namespace {
void syncFile(const QString &path)
{
    int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        throw Error(SQLITE_IOERR, QStringLiteral("cannot open '%1' to sync it").arg(path));
    int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0)
        throw Error(SQLITE_IOERR_FSYNC, QStringLiteral("cannot sync '%1'").arg(path));
}
} // namespace

void Connection::compact(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("the file '%1' already exists").arg(target));
    // A compaction that fails (a full disk, say) leaves no part of the target behind, so the
    // space is free again for what comes next, such as logging why.
    const auto removeTarget = [&target] {
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(target + QLatin1String(suffix));
    };
    try {
        {
            auto src = open(source);
            // The copy takes this connection's sync setting. Its writes need no sync of their
            // own: a copy cut short is removed, and the whole file is synced once below before
            // anything relies on it.
            src->execute(QStringLiteral("PRAGMA synchronous=OFF"));
            src->execute(QStringLiteral("VACUUM INTO ?"), {target});
            src->close();
        }
        syncFile(target);
        auto check = open(target, true);
        QString result = check->queryValue(QStringLiteral("PRAGMA integrity_check")).toString();
        check->close();
        if (result != QLatin1String("ok"))
            throw Error(SQLITE_CORRUPT, QStringLiteral("the compacted file failed its check: %1").arg(result));
    } catch (...) {
        removeTarget();
        throw;
    }
}

namespace {
// The folder a copy is written in, for the messages: they name the file copied and where its
// copy goes, never the name the copy is written under until it is whole.
QString folderOf(const QString &target)
{
    return QFileInfo(target).absolutePath();
}

// Steps the backup to its end. While another program keeps the source to itself, a step cannot
// read it: the wait is told to the busy watcher as a statement's would be, so the user sees why
// and may stop it; without a watcher it fails after the time a statement waits.
int stepToTheEnd(sqlite3_backup *b, const QString &source)
{
    BusyWatcher *watcher = busyWatcher();
    int rc = SQLITE_OK;
    int waitedMs = 0;
    int attempt = 0;
    for (;;) {
        rc = sqlite3_backup_step(b, 256);
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
            if (rc != SQLITE_OK)
                break;
            waitedMs = 0;
            continue;
        }
        if (!watcher || waitedMs < kQuietBusyMs) {
            if (waitedMs >= kBusyTimeoutMs)
                break;
            sqlite3_sleep(20);
            waitedMs += 20;
            continue;
        }
        if (!watcher->stillBusy(source, attempt++, false))
            break;
    }
    if (attempt > 0)
        watcher->busyOver(source);
    return rc;
}
} // namespace

void Connection::onlineBackup(const QString &source, const QString &target)
{
    // Opened for writing, as every program of ours opens it: a save that a killed program left
    // unfinished is rolled back before the first page is read, so the copy holds the data as the
    // program will see it. No lock is taken unless such a save is there to be rolled back.
    auto src = open(source, false);
    src->endImplicitRead();
    // The target is created here and only here, exclusively: two copies started at once never
    // write into one file; the second finds the name taken and fails.
    const QByteArray targetName = QFile::encodeName(target);
    const int fd = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Error(SQLITE_CANTOPEN, QStringLiteral("no copy of '%1' can be made in '%2': %3")
                                         .arg(source, folderOf(target), QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
    sqlite3 *dst = nullptr;
    int rc = sqlite3_open_v2(targetName.constData(), &dst, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = lastMessage(dst, rc);
        sqlite3_close_v2(dst);
        QFile::remove(target);
        throw Error(rc, QStringLiteral("no copy of '%1' can be made in '%2': %3").arg(source, folderOf(target), msg));
    }
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", src->handle(), "main");
    if (!b) {
        QString msg = lastMessage(dst, SQLITE_ERROR);
        sqlite3_close_v2(dst);
        QFile::remove(target);
        throw Error(SQLITE_ERROR, QStringLiteral("no copy of '%1' can be made: %2").arg(source, msg));
    }
    rc = stepToTheEnd(b, source);
    sqlite3_backup_finish(b);
    int err = sqlite3_errcode(dst);
    // The system's reason (a full disk, say) is the destination's, where the step stored it.
    const QString why = lastMessage(dst, rc != SQLITE_DONE ? rc : err);
    sqlite3_close_v2(dst);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        QFile::remove(target);
        throw Error(rc, QStringLiteral("database is locked: the file '%1' is in use by another program").arg(source));
    }
    if (rc != SQLITE_DONE || (err != SQLITE_OK && err != SQLITE_DONE)) {
        QFile::remove(target);
        throw Error(rc != SQLITE_DONE ? rc : err, QStringLiteral("the copy of '%1' could not be written in '%2': %3")
                                                      .arg(source, folderOf(target), why));
    }
    // The copy is as open to others as the file it copies.
    QFile::setPermissions(target, QFileInfo(source).permissions());
    const int sync = ::open(targetName.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = sync >= 0 && ::fsync(sync) == 0;
    const int syncError = errno;
    if (sync >= 0)
        ::close(sync);
    if (!synced) {
        QFile::remove(target);
        throw Error(SQLITE_IOERR_FSYNC, QStringLiteral("the copy of '%1' could not be written in '%2': %3")
                                            .arg(source, folderOf(target),
                                                 QString::fromLocal8Bit(std::strerror(syncError))));
    }
}

} // namespace db
