#include "backup/basBackup.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace basBackup
{

namespace
{
constexpr int kMaxTries = 1000;

QString dataFileIn(const QString &folder)
{
    // The file is found regardless of letter case, as the main program finds it.
    const QDir dir(folder);
    const QString exact = dir.filePath(QStringLiteral("Data.mdb"));
    if (QFileInfo::exists(exact))
        return exact;
    const auto entries = dir.entryList(QDir::Files);
    for (const QString &name : entries) {
        if (name.compare(QStringLiteral("Data.mdb"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return exact;
}
} // namespace

QString BackupName(const QString &folder, const QDateTime &when)
{
    const QDir dir(folder);
    const QString stem =
        QStringLiteral("Data_Backup_") + QLocale::c().toString(when, QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString name = dir.filePath(stem + QStringLiteral(".mdb"));
    for (int n = 2; QFileInfo::exists(name) && n <= kMaxTries; ++n)
        name = dir.filePath(stem + QStringLiteral(" (%1).mdb").arg(n));
    return QFileInfo::exists(name) ? QString() : name;
}

Result BackupData(const QString &folder, const QDateTime &when)
{
    Result r;
    r.source = dataFileIn(folder);
    if (!QFileInfo::exists(r.source)) {
        r.error =
            QStringLiteral("The guest data file %1 was not found.").arg(QDir::toNativeSeparators(r.source));
        return r;
    }
    // Another copy may take the chosen name between the check and the copy; the copy itself
    // refuses an existing target, so try the next free name then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString target = BackupName(folder, when);
        if (target.isEmpty())
            break;
        try {
            db::Connection::onlineBackup(r.source, target);
            r.ok = true;
            r.target = target;
            return r;
        } catch (const db::Error &e) {
            r.error = e.message();
            if (!QFileInfo::exists(target))
                break; // not a name clash: the copy itself failed
        }
    }
    if (r.error.isEmpty())
        r.error = QStringLiteral("No free file name was found for the copy.");
    return r;
}

Message ResultMessage(const Result &result)
{
    Message m;
    m.title = QStringLiteral("Vowlist Backup");
    if (result.ok) {
        m.text = QStringLiteral("Your guest data was backed up to:\n%1")
                     .arg(QDir::toNativeSeparators(result.target));
    } else {
        m.failure = true;
        m.text = QStringLiteral("Your guest data could not be backed up.\n%1").arg(result.error);
    }
    return m;
}

} // namespace basBackup
