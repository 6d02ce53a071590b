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
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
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
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(
            QStringLiteral("Cannot rename %1: %2").arg(source, QString::fromLocal8Bit(std::strerror(errno))));
    syncFolderOf(target);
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
