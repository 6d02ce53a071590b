#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <QString>

namespace basErrors {

// Adds one row to the error log. Shows nothing and never fails towards the caller.
void LogError(const QString &routine, const QString &formOrModule, const QString &errorNumber,
              const QString &errorDescription, const QString &lineNumber);

// The error log's number and description of the exception being handled: a database or
// print error's own, "0" and the text of any other exception, "UNK" for anything else. Only
// inside a catch block.
void CurrentError(QString &number, QString &description);
// Logs the exception being handled (only inside a catch block).
void LogCurrentError(const QString &routine, const QString &formOrModule, const QString &lineNumber);

// The current local date and time as the file stores it ("yyyy-MM-dd HH:mm:ss").
QString NowText();

// The tip stored under a key in the tips file (the first row with that FieldName); empty text
// when there is none, the row holds no text or the tips file cannot be read.
QString GetTip(const QString &key);

// One field of the first row of a table of the tips file that the condition selects (the
// condition takes "?" for each value); empty text when no row is selected. Throws db::Error
// when the tips file cannot be read.
db::Value LookupTip(const QString &field, const QString &table, const QString &condition,
                    const db::Params &params = {});

// Writes the error log as comma-separated text into the program folder ("VL_ErrorList.txt",
// then renamed to "VL_ErrorList.doc"). False when the log is empty (no file is touched);
// true when the report was written, with its path in reportPath. Throws when the log cannot
// be read or the file cannot be written.
bool ExportErrorLog(QString *reportPath = nullptr);

} // namespace basErrors
