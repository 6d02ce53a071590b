/*
 * Reads single values from the data file: one column of the settings row, one column of a mail
 * list's row, and the most frequent state among the known cities. Each reader first makes sure the
 * shared connection is open through basUtilities::OpenDataDb. Column names are checked with
 * IsSafeName before they go into the statement text. Only GetSystemDefault catches failures,
 * logging the stage it had reached; the other readers let errors reach the caller.
 */
#include "store/basSystemDefaults.h"

#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

using db::Value;

namespace basSystemDefaults {

Value GetSystemDefault(const QString &column)
{
    // Set before each stage so the log entry shows where the failure happened: 1000 while opening,
    // 1100 at the name check, 1200 at the query, and so on.
    int line = 0;
    try {
        line = 1000;
        basUtilities::OpenDataDb();
        line = 1100;
        // The column is spliced into the SQL unquoted, so anything but a plain name is refused
        // here; the throw is caught and logged below.
        if (!basUtilities::IsSafeName(column))
            throw db::Error(3265, QStringLiteral("Item not found in this collection: %1").arg(column));
        const QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM SystemDefaults WHERE DefaultID = 1");
        line = 1200;
        db::Recordset rs = basGlobal::DataDb->openSnapshot(sql);
        line = 1300;
        if (basUtilities::HasRecords(rs)) {
            line = 1400;
            return rs.field(0);
        }
        line = 1500;
        // A missing settings row gives the empty text, which callers can tell apart from the unset
        // value returned after a failure.
        return Value(QString());
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("GetSystemDefault"), QStringLiteral("basSystemDefaults"),
                            QString::number(e.number()), e.message(), QString::number(line));
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("GetSystemDefault"), QStringLiteral("basSystemDefaults"),
                            QStringLiteral("0"), QString::fromUtf8(e.what()), QString::number(line));
    }
    // Reached only after one of the handlers above has logged the error.
    return Value();
}

Value GetMailListField(const QString &column, std::int32_t mailListID)
{
    if (!basUtilities::IsSafeName(column))
        throw db::Error(3265, QStringLiteral("Item not found in this collection: %1").arg(column));
    basUtilities::OpenDataDb();
    Value v = basGlobal::DataDb->queryValue(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM tblMailList WHERE MailListID = ?"), {mailListID});
    // An empty value here means no row for that list id, and it becomes the empty text.
    if (v.isEmpty())
        return Value(QString());
    return v;
}

QString GetMostCommonState()
{
    basUtilities::OpenDataDb();
    // The grouping puts the highest count first and the first value is taken; among states with
    // equal counts, the query leaves the order open.
    Value v = basGlobal::DataDb->queryValue(
        QStringLiteral("SELECT tlkpCityStateZip.State, Count(tlkpCityStateZip.State) AS CountOfState"
                       " FROM tlkpCityStateZip GROUP BY tlkpCityStateZip.State"
                       " ORDER BY Count(tlkpCityStateZip.State) DESC"));
    // The lookup table has no rows, so the fixed fallback is used.
    if (v.isEmpty())
        return QStringLiteral("WA");
    return v.toString();
}

bool IsBlank(const Value &value)
{
    return value.isBlank();
}

} // namespace basSystemDefaults
