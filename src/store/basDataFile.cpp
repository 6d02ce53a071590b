/*
 * Decides whether a folder's data file may be used. It turns the schema's verdict on the file into
 * a State and, for a refused file, fills in the title, problem and advice texts of the program's
 * box. CheckDataFile reads the file through Schema::CheckDataFile and checks writing only for a
 * sound file. refuseForeign points the user at sound copies found beside the file. Backup copies
 * are written under part names that carry this process's id and a counter, and
 * RemoveAbandonedBackupParts later deletes those whose writing process no longer exists.
 */
#include "store/basDataFile.h"

#include "platform/sys/FileOps.h"
#include "store/Schema.h"
#include "store/basUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace basDataFile {

namespace {

// The copies beside a refused data file that the user can restore from: the previous
// generation and the newest backup, each only when it is a sound data file.
QStringList restorableCopies(const QString &folder)
{
    QStringList out;
    // The previous generation is checked first, so it leads the list ahead of any backup.
    const QString orig = folder + QStringLiteral("/DataOrig.mdb");
    if (Schema::CheckDataFile(orig) == Schema::DataFileState::Sound)
        out << QDir::toNativeSeparators(orig);
    const QFileInfoList backups =
        QDir(folder).entryInfoList({QStringLiteral("Data_Backup_*.mdb")}, QDir::Files, QDir::Time);
    for (const QFileInfo &b : backups) {
        if (Schema::CheckDataFile(b.filePath()) == Schema::DataFileState::Sound) {
            out << QDir::toNativeSeparators(b.filePath());
            break;
        }
    }
    return out;
}

void refuseForeign(Check &c, const QString &folder)
{
    c.state = State::Foreign;
    c.title = QStringLiteral("Data.mdb file damaged");
    c.problem = QStringLiteral("The file %1 is not a data file of this program, or it is damaged. "
                               "It has been left as it is.")
                    .arg(QDir::toNativeSeparators(c.path));
    const QStringList copies = restorableCopies(folder);
    if (copies.isEmpty())
        c.advice = QStringLiteral("No copy of the data file to restore from was found in %1.")
                       .arg(QDir::toNativeSeparators(folder));
    else
        c.advice = QStringLiteral("You can restore your guest data by copying one of these files in its "
                                  "place:\r\n") +
                   copies.join(QStringLiteral("\r\n"));
}

void refuseReadOnly(Check &c, const QString &why)
{
    c.state = State::ReadOnly;
    c.title = QStringLiteral("Data.mdb file not writable");
    c.problem = QStringLiteral("This program can not write to its data file %1 (%2).")
                    .arg(QDir::toNativeSeparators(c.path), why);
    c.advice = QStringLiteral("Allow writing to the file, for instance by clearing its read-only mark, or "
                              "start the program as a user who may write to it.");
}

// Shared by every call of BackupPartName in this process; being atomic, calls made at the same
// time each still get a number of their own.
std::atomic<int> g_partCount{0};

// The part files BackupPartName gives the copies BackupData takes, with the writer's process.
const QRegularExpression &partNaming()
{
    static const QRegularExpression naming(
        QStringLiteral(R"(^Data_Backup_\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.mdb\.(\d+)-\d+\.part(-journal)?$)"));
    return naming;
}

} // namespace

QString FindDataFile(const QString &folder)
{
    return basUtilities::FindFile(folder, QStringLiteral("Data.mdb"));
}

Check CheckDataFile(const QString &folder)
{
    Check c;
    c.path = FindDataFile(folder);
    switch (Schema::CheckDataFile(c.path)) {
    case Schema::DataFileState::Missing:
        c.state = State::Missing;
        return c;
    case Schema::DataFileState::Foreign:
        refuseForeign(c, folder);
        return c;
    case Schema::DataFileState::Unreadable:
        // A locked file says nothing either way, so no title, problem or advice is set.
        c.state = State::Busy;
        return c;
    case Schema::DataFileState::Sound:
        break;
    }
    // Every save writes to it: a file this user may not write to would fail at the first.
    sys::FileOps &files = sys::fileOps();
    // Only reached for a sound file; lastError is read straight after the failed check, so the
    // reason names that check.
    if (!files.canWrite(c.path)) {
        refuseReadOnly(c, files.lastError());
        return c;
    }
    c.state = State::Sound;
    return c;
}

QString BackupPartName(const QString &target)
{
    // With target "T", process 4312 and two earlier calls in this process, the name is
    // "T.4312-3.part".
    return QStringLiteral("%1.%2-%3.part").arg(target).arg(::getpid()).arg(++g_partCount);
}

void RemoveAbandonedBackupParts(const QString &folder)
{
    const QDir dir(folder);
    const auto names = dir.entryList({QStringLiteral("Data_Backup_*.part*")}, QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch m = partNaming().match(name);
        if (!m.hasMatch())
            continue;
        const pid_t writer = static_cast<pid_t>(m.captured(1).toLongLong());
        // Signal 0 only asks whether the process exists. Only ESRCH means it is gone, so parts of
        // this process or of one that cannot be signalled (EPERM, for instance) are kept.
        if (writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH)
            QFile::remove(dir.filePath(name));
    }
}

} // namespace basDataFile
