#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>
#include <cstdint>


// Connections, one-value queries, the name/value settings and small helpers.
// Conditions are SQL text with "?" for each value, and the values come separately.
namespace basUtilities {

// Makes basGlobal::DataDb an open connection to the data file of the program folder
// (DataFile). Cheap when it is open already. Throws db::Error when the file is missing or not
// a database.
void OpenDataDb();
void OpenTipsDb();

// False when the recordset has no rows; otherwise moves to the last row when asked,
// then to the first, and answers true.
bool HasRecords(db::Recordset &rs, bool moveLast = false);

// The field of the first row selected; an empty text when there is none.
db::Value LookupValue(const QString &field, const QString &table, const QString &criteria,
                      const db::Params &params = {});
// The sum of a field; Null when no row matches.
db::Value SumValue(const QString &field, const QString &table, const QString &criteria,
                   const db::Params &params = {});
// The number of rows matching.
db::Value CountRows(const QString &table, const QString &criteria, const db::Params &params = {});
// Whether the file has a table of that name; false on any failure.
bool ItemExists(db::Connection &connection, const QString &tableName, bool checkName = false);

void SetSystemDefault(const db::Value &value, const QString &column);
QString GetDefault(const QString &name);
void SetDefault(const QString &name, const QString &value);

// A value as SQLite statement text: Null, bare numbers, True/False, and any text in single
// quotes with the quote doubled inside (a text always stays text).
QString SqlLiteral(const db::Value &value, const QString &replacement = QStringLiteral("''"),
                   const QString &delimiter = QStringLiteral("'"), bool bare = false, bool asBoolean = false,
                   bool forceQuote = false);
double NumOrZero(const db::Value &value);
// A count or a total as every screen and report shows it: plain decimal digits at any size
// ("100000", never "1e+05"); a fraction a stored file may hold is shown as it is.
QString CountText(double count);
QString CapitalizeFirst(const QString &text);
bool IsOne(const db::Value &value);
std::int16_t BoolToCheck(bool flag);
double AbsFromText(double number);

// The program folder, without a trailing separator.
QString AppFolder();
// A file of the program folder by name, found regardless of letter case.
QString AppFile(const QString &name);
// A file of a folder by name, found regardless of letter case: the name as spelled when it is
// there, else of its other spellings the first in code order; folder/name when none is there.
QString FindFile(const QString &folder, const QString &name);
// The data file of the program folder: "Data.mdb", found regardless of letter case.
QString DataFile();
// Points the program folder elsewhere; only tests call it.
void SetAppFolderForTests(const QString &folder);

// The part of a printer device name after its last backslash or slash.
QString ShortPrinterName(const QString &deviceName);

// True for a plain column or table name (letters, digits, underscore): the only names that
// are placed in statement text.
bool IsSafeName(const QString &name);

} // namespace basUtilities
