#include "store/basErrors.h"

#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QDateTime>
#include <QLocale>

namespace basErrors {

QString NowText()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void LogError(const QString &routine, const QString &formOrModule, const QString &errorNumber,
              const QString &errorDescription, const QString &lineNumber)
{
    try {
        basUtilities::OpenDataDb();
        auto &c = *basGlobal::DataDb;
        const QString now = NowText();
        try {
            c.execute(QStringLiteral("INSERT INTO tblErrorLog (LineNumber, ErrorNumber, ErrorDescription, Form, "
                                     "Routine, ErrorDate) VALUES (?, ?, ?, ?, ?, ?)"),
                      {lineNumber, errorNumber, errorDescription, formOrModule, routine, now});
        } catch (const db::Error &) {
            // A file not yet upgraded has no line-number column; keep the rest of the entry.
            if (c.columnExists(QStringLiteral("tblErrorLog"), QStringLiteral("LineNumber")))
                throw;
            c.execute(QStringLiteral("INSERT INTO tblErrorLog (ErrorNumber, ErrorDescription, Form, Routine, "
                                     "ErrorDate) VALUES (?, ?, ?, ?, ?)"),
                      {errorNumber, errorDescription, formOrModule, routine, now});
        }
    } catch (...) {
        // The log is best effort: a missing or locked file leaves the caller as it was.
    }
}

} // namespace basErrors
