#pragma once

#include <QString>

namespace sys
{

// The file operations the program's own file handling goes through, so that tests can make
// any of them fail. A failure's description carries the system's reason (a full disk, say).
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
    // Gives source's file the second name target, which costs no space; where the file system
    // cannot (another file system, or one without links) a copy is written there instead,
    // synced, and removed again when it fails. Fails when the target exists.
    virtual bool linkOrCopy(const QString &source, const QString &target);
    // Renames source to target in one step; fails when the target exists, also when another
    // process creates it at the same moment.
    virtual bool rename(const QString &source, const QString &target);
    // Renames source over target in one atomic step, replacing a target that exists.
    virtual bool replace(const QString &source, const QString &target);
    virtual bool remove(const QString &path);
    // Whether files can be created in the folder (tried, not guessed from its permissions).
    virtual bool canWriteIn(const QString &folder);
    // Whether this user may write to the file (tried: it is opened for writing and closed
    // again, unchanged).
    virtual bool canWrite(const QString &file);
    // The description of the last failure.
    QString lastError() const { return m_lastError; }

protected:
    // The hard link of linkOrCopy; false when the file system cannot make it.
    virtual bool hardLink(const QString &source, const QString &target);
    bool fail(const QString &message);
    QString m_lastError;
};

// The operations in use; a test installs its own with setFileOps and restores with nullptr.
FileOps &fileOps();
void setFileOps(FileOps *ops);

} // namespace sys
