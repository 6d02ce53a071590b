#include "backup/basBackup.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/msg/MessageService.h"
#include "platform/sys/FileOps.h"
#include "store/basDataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace basBackup
{

namespace
{
constexpr int kMaxTries = 1000;

QString candidate(const QString &folder, const QDateTime &when, int n)
{
    const QString stem =
        QStringLiteral("Data_Backup_") + QLocale::c().toString(when, QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return QDir(folder).filePath(n == 1 ? stem + QStringLiteral(".mdb") : stem + QStringLiteral(" (%1).mdb").arg(n));
}

// A copy is written under a name of its own (basDataFile::BackupPartName), with the process
// that writes it in the name. Only once it is whole and closed does it take a backup's name,
// so a copy cut short never stands under one.
void removePart(const QString &part)
{
    QFile::remove(part);
    QFile::remove(part + QStringLiteral("-journal"));
}

// An engine's or the system's message as a sentence of its own: its first letter a capital,
// a full stop at its end.
QString sentence(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    return text;
}

QString inUse(const QString &source)
{
    return QStringLiteral("The guest data file %1 is in use by another program. Close that program, then back up "
                          "again.")
        .arg(QDir::toNativeSeparators(source));
}

// The copy is whole but cannot take its name: said of the data file and the name, never of
// the name it was written under, with the system's reason.
QString renameFailed(const QString &error, const QString &part, const QString &source, const QString &target)
{
    QString why = error;
    const QString prefix = QStringLiteral("Cannot rename %1: ").arg(part);
    if (why.startsWith(prefix))
        why = why.mid(prefix.size());
    why.replace(part, target);
    return QStringLiteral("The copy of %1 could not be named %2: %3")
        .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target), sentence(why));
}

// Why a copy could not be taken, for the user.
QString whyNoCopy(const db::Error &e, const QString &source)
{
    // A save left unfinished by a program that was stopped during it is rolled back when the
    // file is next opened for writing; a user who may not write to it cannot have that done.
    if ((e.code() & 0xff) == SQLITE_READONLY && QFileInfo::exists(source + QStringLiteral("-journal")))
        return QStringLiteral("%1 holds a save that was never finished (the program was stopped while "
                              "saving). It is put right the next time the file is opened for writing, "
                              "and this user may not write to it. Give this user write access to the file "
                              "and to %2, or back up as the user who owns them.")
            .arg(QDir::toNativeSeparators(source),
                 QDir::toNativeSeparators(QFileInfo(source).absolutePath()));
    const int code = e.code() & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return inUse(source);
    if (code == SQLITE_FULL)
        return QStringLiteral("The copy of %1 does not fit in %2: %3. Make room there, then back up again.")
            .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(QFileInfo(source).absolutePath()),
                 QString::fromLocal8Bit(std::strerror(ENOSPC)));
    return sentence(e.message());
}
} // namespace

QString BackupName(const QString &folder, const QDateTime &when)
{
    for (int n = 1; n <= kMaxTries; ++n) {
        const QString name = candidate(folder, when, n);
        if (!QFileInfo::exists(name))
            return name;
    }
    return QString();
}

Result BackupData(const QString &folder, const QDateTime &when)
{
    Result r;
    // The program's own check: a file it would refuse at its start is no guest data to keep.
    const basDataFile::Check check = basDataFile::CheckDataFile(folder);
    r.source = check.path;
    if (check.state == basDataFile::State::Missing) {
        r.error =
            QStringLiteral("The guest data file %1 was not found.").arg(QDir::toNativeSeparators(r.source));
        return r;
    }
    if (check.state == basDataFile::State::Foreign) {
        r.error = check.problem + QStringLiteral("\r\n\r\n") + check.advice;
        return r;
    }
    basDataFile::RemoveAbandonedBackupParts(folder);
    QString part;
    for (int n = 1; n <= kMaxTries && part.isEmpty(); ++n) {
        const QString name = basDataFile::BackupPartName(candidate(folder, when, 1));
        try {
            db::Connection::onlineBackup(r.source, name);
            part = name;
        } catch (const db::Error &e) {
            r.error = whyNoCopy(e, r.source);
            if (QFileInfo::exists(name))
                continue; // a name clash: the next name
            removePart(name);
            return r;
        }
    }
    if (part.isEmpty()) {
        r.error = QStringLiteral("No free file name was found for the copy.");
        return r;
    }
    // The whole copy takes the first free name; the rename never replaces a file, so copies
    // made at the same time each keep a name of their own and an earlier copy is never lost.
    sys::FileOps &files = sys::fileOps();
    for (int n = 1; n <= kMaxTries; ++n) {
        const QString target = candidate(folder, when, n);
        if (QFileInfo::exists(target))
            continue;
        if (files.rename(part, target)) {
            r.ok = true;
            r.target = target;
            return r;
        }
        r.error = renameFailed(files.lastError(), part, r.source, target);
        if (!QFileInfo::exists(target))
            break; // not a name clash: the rename itself failed
    }
    removePart(part);
    if (r.error.isEmpty())
        r.error = QStringLiteral("No free file name was found for the copy.");
    return r;
}

Message ResultMessage(const Result &result)
{
    Message m;
    m.title = QStringLiteral("Vowlist Backup");
    if (result.ok) {
        m.text = QStringLiteral("Your guest data was backed up to:\r\n%1")
                     .arg(QDir::toNativeSeparators(result.target));
    } else {
        m.failure = true;
        m.text = QStringLiteral("Your guest data could not be backed up.\r\n%1").arg(result.error);
    }
    return m;
}

int Run(const QString &folder, const QDateTime &when)
{
    const Result result = BackupData(folder, when);
    const Message message = ResultMessage(result);
    ui::MsgBox(message.text, ui::Buttons::OK, message.failure ? ui::Icon::Stop : ui::Icon::Information,
               message.title);
    return result.ok ? 0 : 1;
}

} // namespace basBackup
