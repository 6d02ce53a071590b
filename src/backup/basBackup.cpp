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

namespace
{
QString candidate(const QString &folder, const QDateTime &when, int n)
{
    const QString stem =
        QStringLiteral("Data_Backup_") + QLocale::c().toString(when, QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return QDir(folder).filePath(n == 1 ? stem + QStringLiteral(".mdb") : stem + QStringLiteral(" (%1).mdb").arg(n));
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
    r.source = dataFileIn(folder);
    if (!QFileInfo::exists(r.source)) {
        r.error =
            QStringLiteral("The guest data file %1 was not found.").arg(QDir::toNativeSeparators(r.source));
        return r;
    }
    // The copy creates its file exclusively; when another copy started at the same time took
    // the name first, the next free name is taken.
    for (int n = 1; n <= kMaxTries; ++n) {
        const QString target = candidate(folder, when, n);
        if (QFileInfo::exists(target))
            continue;
        try {
            db::Connection::onlineBackup(r.source, target);
            r.ok = true;
            r.target = target;
            return r;
        } catch (const db::Error &e) {
            r.error = e.message();
            if (!QFileInfo::exists(target))
                return r; // not a name clash: the copy itself failed
        }
    }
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
