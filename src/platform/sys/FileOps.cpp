#include "platform/sys/FileOps.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace sys
{

namespace
{
FileOps *&current()
{
    static FileOps *ops = nullptr;
    return ops;
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncFolderOf(const QString &path)
{
    syncPath(QFileInfo(path).absolutePath());
}

bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Writes a copy of source into the new file target (created here, exclusively), synced and
// closed. On failure nothing of the target is left and `why` says what failed, with the
// system's reason: a full disk is named as such, not blamed on the source.
bool copyInto(const QString &source, const QString &target, QFileDevice::Permissions permissions,
              QString *why)
{
    const QByteArray to = QFile::encodeName(target);
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *why = QStringLiteral("Cannot read %1: %2").arg(source, reason(errno));
        return false;
    }
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        *why = QStringLiteral("Cannot write %1: %2").arg(target, reason(errno));
        ::close(in);
        return false;
    }
    std::vector<char> block(1 << 20);
    int error = 0;
    bool readFailed = false;
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            readFailed = true;
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(out, block.data(), n)) {
            error = errno;
            break;
        }
    }
    if (!error && ::fsync(out) != 0)
        error = errno;
    if (::close(out) != 0 && !error)
        error = errno;
    ::close(in);
    if (error) {
        ::unlink(to.constData());
        *why = readFailed ? QStringLiteral("Cannot read %1: %2").arg(source, reason(error))
                          : QStringLiteral("Cannot write %1: %2").arg(target, reason(error));
        return false;
    }
    QFile::setPermissions(target, permissions);
    return true;
}
} // namespace

bool FileOps::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

bool FileOps::exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool FileOps::copy(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        return fail(QStringLiteral("File already exists: %1").arg(target));
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    QString why;
    // The copy is no more open to others than its source, and its owner can write it.
    if (!copyInto(source, temp, QFileInfo(source).permissions() | QFile::ReadOwner | QFile::WriteOwner, &why))
        return fail(why);
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString error = reason(errno);
        QFile::remove(temp);
        return fail(QStringLiteral("Cannot write %1: %2").arg(target, error));
    }
    syncFolderOf(target);
    return true;
}

bool FileOps::hardLink(const QString &source, const QString &target)
{
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QStringLiteral("Cannot link %1: %2").arg(target, reason(errno)));
    return true;
}

bool FileOps::linkOrCopy(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        return fail(QStringLiteral("File already exists: %1").arg(target));
    if (!QFileInfo(source).isFile())
        return fail(QStringLiteral("File not found: %1").arg(source));
    if (!hardLink(source, target)) {
        QString why;
        if (!copyInto(source, target, QFileInfo(source).permissions(), &why))
            return fail(why);
    }
    syncFolderOf(target);
    return true;
}

bool FileOps::rename(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    int done = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot refuse an existing target in the rename: a link refuses
        // it just as surely, and the old name goes once the new one is there.
        done = ::link(from.constData(), to.constData());
        if (done == 0)
            ::unlink(from.constData());
    }
    if (done != 0) {
        if (errno == EEXIST)
            return fail(QStringLiteral("File already exists: %1").arg(target));
        return fail(QStringLiteral("Cannot rename %1: %2").arg(source, reason(errno)));
    }
    syncFolderOf(target);
    return true;
}

bool FileOps::replace(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile())
        return fail(QStringLiteral("File not found: %1").arg(source));
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) {
        syncFolderOf(target);
        return true;
    }
    if (errno != EXDEV)
        return fail(QStringLiteral("Cannot rename %1: %2").arg(source, reason(errno)));
    // Another file system (a data file linked to another disk): copied beside the target,
    // then renamed over it in one step there.
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    QString why;
    if (!copyInto(source, temp, QFileInfo(source).permissions(), &why))
        return fail(why);
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString error = reason(errno);
        QFile::remove(temp);
        return fail(QStringLiteral("Cannot write %1: %2").arg(target, error));
    }
    syncFolderOf(target);
    QFile::remove(source);
    return true;
}

bool FileOps::remove(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("File not found: %1").arg(path));
    if (!QFile::remove(path))
        return fail(QStringLiteral("Cannot delete %1").arg(path));
    return true;
}

bool FileOps::canWriteIn(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    // An unnamed file, which leaves nothing behind even when the process is killed here.
    int fd = ::open(name.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a named one, removed at once.
        QByteArray probe = name + "/.Vowlist-write-test-XXXXXX";
        fd = ::mkostemp(probe.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(probe.constData());
    }
    if (fd < 0)
        return fail(reason(errno));
    ::close(fd);
    return true;
}

bool FileOps::canWrite(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(reason(errno));
    ::close(fd);
    return true;
}

FileOps &fileOps()
{
    static FileOps real;
    return current() ? *current() : real;
}

void setFileOps(FileOps *ops)
{
    current() = ops;
}

} // namespace sys
