#include "platform/sys/FileOps.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sys
{

namespace
{
FileOps *&current()
{
    static FileOps *ops = nullptr;
    return ops;
}

bool syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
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
    if (!QFile::copy(source, temp))
        return fail(QStringLiteral("File not found or not readable: %1").arg(source));
    // The copy is no more open to others than its source, and its owner can write it.
    QFile::setPermissions(temp, QFileInfo(source).permissions() | QFile::ReadOwner | QFile::WriteOwner);
    if (!syncPath(temp) ||
        ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        return fail(QStringLiteral("Cannot write %1: %2").arg(target, why));
    }
    syncFolderOf(target);
    return true;
}

bool FileOps::rename(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        return fail(QStringLiteral("File already exists: %1").arg(target));
    return replace(source, target);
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
        return fail(
            QStringLiteral("Cannot rename %1: %2").arg(source, QString::fromLocal8Bit(std::strerror(errno))));
    // Another file system (a data file linked to another disk): copied beside the target,
    // then renamed over it in one step there.
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    if (!QFile::copy(source, temp) || !QFile::setPermissions(temp, QFileInfo(source).permissions()) ||
        !syncPath(temp) ||
        ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        return fail(QStringLiteral("Cannot write %1: %2").arg(target, why));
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
