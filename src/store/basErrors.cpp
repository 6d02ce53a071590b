/*
 * Writes error entries into the data file's tblErrorLog, reads tips from the tips file and exports
 * the log as comma-separated text. LogCurrentError turns the exception being handled into a number
 * and description through CurrentError, then passes them to LogError, which opens the data file
 * and swallows every failure. LookupTip runs a query on the tips file, and GetTip wraps it so that
 * failures give empty text. ExportErrorLog reads the whole log in row order, writes it through a
 * save file and renames the result.
 */
#include "store/basErrors.h"

#include "platform/print/PrinterBackend.h" // PrintError only: defined in the header, nothing to link
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <filesystem>
#include <stdexcept>

namespace basErrors
{

QString NowText()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void CurrentError(QString &number, QString &description)
{
    try {
        // Rethrows the exception in flight so the handlers below can sort it; called outside a
        // catch block, this ends the program through std::terminate.
        throw;
    } catch (const db::Error &e) {
        number = QString::number(e.number());
        description = e.message();
    } catch (const print::PrintError &e) {
        number = QString::number(e.number());
        description = e.description();
    } catch (const std::exception &e) {
        number = QStringLiteral("0");
        description = QString::fromUtf8(e.what());
    } catch (...) {
        number = description = QStringLiteral("UNK");
    }
}

void LogCurrentError(const QString &routine, const QString &formOrModule, const QString &lineNumber)
{
    QString number, description;
    CurrentError(number, description);
    LogError(routine, formOrModule, number, description, lineNumber);
}

void LogError(const QString &routine, const QString &formOrModule, const QString &errorNumber,
              const QString &errorDescription, const QString &lineNumber)
{
    try {
        basUtilities::OpenDataDb();
        auto &c = *basGlobal::DataDb;
        // Taken once, so both insert attempts store the same time.
        const QString now = NowText();
        try {
            c.execute(
                QStringLiteral("INSERT INTO tblErrorLog (LineNumber, ErrorNumber, ErrorDescription, Form, "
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

db::Value LookupTip(const QString &field, const QString &table, const QString &condition,
                    const db::Params &params)
{
    // Field and table are spliced into the SQL text, so both must pass IsSafeName; the condition
    // goes in as given, with its values bound from params.
    if (!basUtilities::IsSafeName(field) || !basUtilities::IsSafeName(table))
        throw db::Error(3265, QStringLiteral("Item not found in this collection: %1").arg(field));
    basUtilities::OpenTipsDb();
    db::Recordset rs = basGlobal::TipsDb->openSnapshot(
        QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
            condition + QStringLiteral(" ORDER BY rowid"),
        params);
    if (!basUtilities::HasRecords(rs, false))
        return db::Value(QString());
    const db::Value v = rs.field(0);
    // A selected row whose field is null comes back as empty text, the same as when no row is
    // selected.
    return v.isNull() ? db::Value(QString()) : v;
}

QString GetTip(const QString &key)
{
    try {
        return LookupTip(QStringLiteral("Description"), QStringLiteral("tblHelp"),
                         QStringLiteral("FieldName = ?"), {key})
            .toString();
    } catch (...) {
        // A missing or unreadable tips file gives empty tips.
        return QString();
    }
}

namespace
{
// One field of the report: enclosed in quotes, a quote inside doubled.
QString quoted(const db::Value &v)
{
    QString text = v.toString();
    // For the text He said "hi", the field becomes "He said ""hi""".
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

db::Value fieldOrNull(const db::Recordset &rs, const QString &name)
{
    // A column the file lacks, such as LineNumber in a file not yet upgraded, gives a null value
    // instead of an error.
    return rs.hasField(name) ? rs.field(name) : db::Value::null();
}
} // namespace

bool ExportErrorLog(QString *reportPath)
{
    basUtilities::OpenDataDb();
    db::Recordset rs =
        basGlobal::DataDb->openSnapshot(QStringLiteral("SELECT * FROM tblErrorLog ORDER BY rowid"));
    if (!basUtilities::HasRecords(rs, false))
        return false;

    const QString crlf = QStringLiteral("\r\n");
    QString text =
        QStringLiteral(
            "\"ErrorLogID\",\"Module\",\"Function\",\"ErrorString\",\"ErrorNumber\",\"ErrorDateTime\", "
            "\"LineNumber\"") +
        crlf;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        // The ID is written bare; each of the other six fields is quoted.
        cells << rs.field(QStringLiteral("ErrLogID")).toString();
        for (const char *name :
             {"Form", "Routine", "ErrorDescription", "ErrorNumber", "ErrorDate", "LineNumber"})
            cells << quoted(fieldOrNull(rs, QString::fromLatin1(name)));
        text += cells.join(QLatin1Char(',')) + crlf;
    }

    const QString txt = basUtilities::AppFolder() + QStringLiteral("/VL_ErrorList.txt");
    const QString doc = basUtilities::AppFolder() + QStringLiteral("/VL_ErrorList.doc");
    // QSaveFile writes to a temporary file and replaces the .txt only on commit, so a failed write
    // leaves any earlier .txt whole.
    QSaveFile out(txt);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
        throw std::runtime_error(("cannot write " + txt + ": " + out.errorString()).toStdString());

    // The new report replaces an earlier one in one step; when that fails it keeps its own name.
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, and the rename replaces an
    // existing .doc in one step.
    std::filesystem::rename(QFile::encodeName(txt).toStdString(), QFile::encodeName(doc).toStdString(), ec);
    // When the rename failed, the report is still whole under the .txt name, so that is the path
    // given back.
    if (reportPath)
        *reportPath = ec ? txt : doc;
    return true;
}

} // namespace basErrors
