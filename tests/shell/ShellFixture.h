#pragma once

#include "platform/db/Connection.h"
#include "platform/sys/FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace shelltest
{

// Adds households with plain inserts; returns the file's household count.
inline long long addHouseholds(const QString &dataFile, int n)
{
    auto c = db::Connection::open(dataFile);
    db::Transaction tx(*c);
    for (int i = 0; i < n; ++i)
        c->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeCity) VALUES (?, ?)"),
                   {QStringLiteral("Family %1").arg(i), QStringLiteral("Seattle")});
    tx.commit();
    const long long count = c->queryValue(QStringLiteral("SELECT count(*) FROM tblHouseHold")).toInt();
    c->close();
    return count;
}

// The household count of a data file; nullopt when it is not a readable database.
inline std::optional<long long> households(const QString &dataFile)
{
    try {
        auto c = db::Connection::open(dataFile, true);
        const long long n = c->queryValue(QStringLiteral("SELECT count(*) FROM tblHouseHold")).toInt();
        c->close();
        return n;
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

// The file's identity on its disk: two names of one file share it.
inline ino_t inode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

inline QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

// File operations that fail one chosen operation on one file. "Partial" failures leave what a
// process killed in the middle would leave: a torn copy at the target.
class FaultyFileOps : public sys::FileOps
{
public:
    // Link: the file system cannot link the file there (another disk), so it is copied.
    enum class Op { None, Exists, Copy, LinkOrCopy, Link, Rename, Replace, Remove };
    FaultyFileOps(Op op, const QString &fileName, bool partial = false)
        : m_op(op), m_name(fileName), m_partial(partial)
    {
        sys::setFileOps(this);
    }
    ~FaultyFileOps() override { sys::setFileOps(nullptr); }

    bool exists(const QString &path) override
    {
        if (hits(Op::Exists, path))
            return false;
        return sys::FileOps::exists(path);
    }
    bool copy(const QString &source, const QString &target) override
    {
        return !failsWriting(Op::Copy, source, target) && sys::FileOps::copy(source, target);
    }
    bool linkOrCopy(const QString &source, const QString &target) override
    {
        return !failsWriting(Op::LinkOrCopy, source, target) && sys::FileOps::linkOrCopy(source, target);
    }
    bool rename(const QString &source, const QString &target) override
    {
        if (hits(Op::Rename, source))
            return fail(QStringLiteral("Permission denied"));
        return sys::FileOps::rename(source, target);
    }
    bool replace(const QString &source, const QString &target) override
    {
        if (hits(Op::Replace, source))
            return fail(QStringLiteral("Permission denied"));
        return sys::FileOps::replace(source, target);
    }
    bool remove(const QString &path) override
    {
        if (hits(Op::Remove, path))
            return fail(QStringLiteral("Permission denied"));
        return sys::FileOps::remove(path);
    }
    int failures = 0;

protected:
    bool hardLink(const QString &source, const QString &target) override
    {
        if (hits(Op::Link, target))
            return fail(QStringLiteral("Invalid cross-device link"));
        return sys::FileOps::hardLink(source, target);
    }

private:
    // A write of the target that finds the disk full.
    bool failsWriting(Op op, const QString &source, const QString &target)
    {
        if (!hits(op, target))
            return false;
        if (m_partial) {
            const QByteArray data = contents(source);
            writeFile(target, data.left(data.size() / 2));
        }
        fail(QStringLiteral("Disk full"));
        return true;
    }
    bool hits(Op op, const QString &path)
    {
        if (op != m_op || QFileInfo(path).fileName() != m_name)
            return false;
        ++failures;
        return true;
    }
    Op m_op;
    QString m_name;
    bool m_partial;
};

} // namespace shelltest
