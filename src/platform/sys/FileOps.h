#pragma once

#include <QString>

namespace sys
{

// The file operations the program's own file handling goes through, so that tests can make
// any of them fail.
class FileOps
{
public:
    virtual ~FileOps() = default;
    // A normal file of that name exists (folders do not count).
    virtual bool exists(const QString &path);
    // Copies source to target through a temporary file beside the target, synced to disk and
    // then renamed into place, so the target is either absent or complete. Fails when the
    // target exists.
    virtual bool copy(const QString &source, const QString &target);
    // Renames source to target; fails when the target exists.
    virtual bool rename(const QString &source, const QString &target);
    // Renames source over target in one atomic step, replacing a target that exists.
    virtual bool replace(const QString &source, const QString &target);
    virtual bool remove(const QString &path);
    // The description of the last failure.
    QString lastError() const { return m_lastError; }

protected:
    bool fail(const QString &message);
    QString m_lastError;
};

// The operations in use; a test installs its own with setFileOps and restores with nullptr.
FileOps &fileOps();
void setFileOps(FileOps *ops);

} // namespace sys
