/*
 * Builds the print screen's list of households for one mail list and envelope type. The list can
 * be filtered by name group and by printed mark. The module also counts and resets a type's
 * printed marks and fills tblPrint with the households chosen to print. Mark columns are always
 * built from the entries of Schema::EnvelopeTypes, never from the caller's text. getstrHaving
 * appends its bound values to patterns in the order of its placeholders, and PrintListRows binds
 * them after the list's key.
 */
#include "printscreen/basPrintList.h"

#include "printscreen/basEnvelopeSettings.h"
#include "store/Schema.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include "platform/db/ReadingOrder.h"

#include <array>
#include <cstring>

namespace basPrintList
{

namespace
{

// Opens the data database if needed before each use and returns its connection.
db::Connection &data()
{
    basUtilities::OpenDataDb();
    return *basGlobal::DataDb;
}

// The type's mark column of tblMailListHouseHold; empty for a type outside the list.
QString markColumn(const QString &envelopeType)
{
    for (const QString &t : Schema::EnvelopeTypes()) {
        // The match ignores case but returns the list's own spelling: "outside" gives
        // "OutsideEnvelopePrinted" if the list holds "Outside".
        if (t.compare(envelopeType, Qt::CaseInsensitive) == 0)
            return t + QStringLiteral("EnvelopePrinted");
    }
    return {};
}

// The three first letters of each name group; "ST" takes names beginning with "ZZQ" too.
const std::array<std::array<const char *, 3>, 11> kGroups = {{{nullptr, nullptr, nullptr},
                                                              {nullptr, nullptr, nullptr},
                                                              {"A", "B", "C"},
                                                              {"D", "E", "F"},
                                                              {"G", "H", "I"},
                                                              {"J", "K", "L"},
                                                              {"M", "N", "O"},
                                                              {"P", "Q", "R"},
                                                              {"S", "T", "ZZQ"},
                                                              {"U", "V", "W"},
                                                              {"X", "Y", "Z"}}};

} // namespace

QString getstrHaving(const Filter &filter, const QString &envelopeType, std::vector<QString> &patterns)
{
    QString nameCondition;
    // A nameGroup outside 2 to 10 adds no name condition.
    if (filter.nameGroup >= 2 && filter.nameGroup <= 10) {
        // A name counts under the letter the reading order files it under ("Åberg" under A);
        // a pattern of more letters ("ZZQ") is matched as typed, letter case aside. Both look
        // at the name after the two blanks the name text starts with.
        QStringList letters, parts;
        // Single letters become "?" entries of the IN list and are bound lower-cased. For group 8
        // the patterns become "s" and "t", then "  ZZQ%".
        for (const char *start : kGroups[static_cast<std::size_t>(filter.nameGroup)]) {
            if (std::strlen(start) == 1) {
                letters << QStringLiteral("?");
                patterns.push_back(QString::fromLatin1(start).toLower());
            }
        }
        // The IN list is always built, even for a group whose every start is longer than one
        // letter.
        parts << QLatin1String(db::kReadingInitial) + QStringLiteral("(substr(NameText, 3)) IN (") +
                     letters.join(QStringLiteral(", ")) + QLatin1Char(')');
        for (const char *start : kGroups[static_cast<std::size_t>(filter.nameGroup)]) {
            if (std::strlen(start) > 1) {
                // LIKE compares ASCII letters without regard to case; the escape keeps "%"
                // and "_" of a pattern literal (none today, but patterns are values).
                parts << QStringLiteral("NameText LIKE ? ESCAPE '\\'");
                patterns.push_back(QStringLiteral("  ") + QString::fromLatin1(start) + QStringLiteral("%"));
            }
        }
        // The result reads, for group 8: (<initial>(substr(NameText, 3)) IN (?, ?) OR NameText
        // LIKE ? ESCAPE '\').
        nameCondition = QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    const QString column = markColumn(envelopeType);
    QString printedCondition;
    // printed 1 keeps marked households, 2 keeps unmarked ones, and any other value, or an unknown
    // type, adds no condition. The "lh." prefix refers to the derived table's alias in
    // PrintListRows.
    if (!column.isEmpty() && (filter.printed == 1 || filter.printed == 2))
        printedCondition = QStringLiteral("ifnull(lh.") + column +
                           (filter.printed == 1 ? QStringLiteral(", 0) <> 0") : QStringLiteral(", 0) = 0"));
    if (nameCondition.isEmpty())
        return printedCondition;
    if (printedCondition.isEmpty())
        return nameCondition;
    // When both conditions are present, the printed condition comes first; it has no placeholders,
    // so the bound patterns still line up.
    return printedCondition + QStringLiteral(" AND ") + nameCondition;
}

std::vector<Row> PrintListRows(std::int32_t listId, const QString &envelopeType, const Filter &filter)
{
    std::vector<QString> patterns;
    const QString having = getstrHaving(filter, envelopeType, patterns);
    // One row per household of the list that has a member on the list; the member must
    // belong to the same household as its list row.
    QString sql = QStringLiteral(
        "SELECT * FROM (SELECT h.HouseHoldID AS HouseHoldID,"
        " CASE WHEN ifnull(lh.OutsideEnvelopePrinted, 0) <> 0 THEN '   X' ELSE '' END AS Outer,"
        " CASE WHEN ifnull(lh.InsideEnvelopePrinted, 0) <> 0 THEN '   X' ELSE '' END AS Inner,"
        " CASE WHEN ifnull(lh.ThankYouEnvelopePrinted, 0) <> 0 THEN '   X' ELSE '' END AS Thanks,"
        " '  ' || ifnull(h.HouseHoldName, '') AS NameText,"
        " '  ' || ifnull(h.HomeCity, '') || ', ' || ifnull(h.HomeState, '') AS CityText,"
        " lh.OutsideEnvelopePrinted, lh.InsideEnvelopePrinted, lh.ThankYouEnvelopePrinted,"
        " lh.StandardEnvelopePrinted"
        " FROM tblHouseHold h JOIN tblMailListHouseHold lh ON lh.HouseholdID = h.HouseHoldID"
        " WHERE lh.MailListID = ? AND EXISTS (SELECT 1 FROM tblMailListMember m JOIN tblMember mm"
        " ON mm.MemberID = m.MemberID WHERE m.MailListID = lh.MailListID AND m.HouseholdID = h.HouseHoldID"
        " AND mm.HouseholdID = h.HouseHoldID)) lh");
    db::Params params{listId};
    if (!having.isEmpty()) {
        // The filter is applied outside the derived table, so it can test the computed NameText
        // and the selected mark columns. The patterns follow the list's key, in the order
        // getstrHaving placed its placeholders.
        sql += QStringLiteral(" WHERE ") + having;
        for (const QString &p : patterns)
            params.emplace_back(p);
    }
    sql += QStringLiteral(" ORDER BY NameText COLLATE READING, HouseHoldID");

    std::vector<Row> rows;
    db::Recordset rs = data().openSnapshot(sql, params);
    rows.reserve(static_cast<std::size_t>(rs.recordCount()));
    // The fields are read by position, so they follow the order of the SELECT: key, Outer, Inner,
    // Thanks, NameText, CityText.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Row r;
        r.householdId = static_cast<std::int32_t>(rs.field(0).toInt());
        r.outer = rs.field(1).toString();
        r.inner = rs.field(2).toString();
        r.thanks = rs.field(3).toString();
        r.name = rs.field(4).toString();
        r.city = rs.field(5).toString();
        rows.push_back(std::move(r));
    }
    return rows;
}

Counts CountPrinted(const QString &envelopeType, std::int32_t listId)
{
    Counts c;
    const QString column = markColumn(envelopeType);
    // For an unknown type, printed stays at its default while total is still counted.
    if (!column.isEmpty())
        c.printed = basUtilities::CountRows(
                        QStringLiteral("tblMailListHouseHold"),
                        QStringLiteral("MailListID = ? AND ") + column + QStringLiteral(" <> 0"), {listId})
                        .toInt();
    c.total = basUtilities::CountRows(QStringLiteral("tblMailListHouseHold"),
                                      QStringLiteral("MailListID = ?"), {listId})
                  .toInt();
    return c;
}

void ClearTblPrint()
{
    data().execute(QStringLiteral("DELETE FROM tblPrint"));
}

void SetTblPrint(std::int32_t listId, const QString &envelopeType,
                 const std::vector<std::int32_t> &households)
{
    db::Connection &c = data();
    db::Transaction tx(c);
    // The clear and the inserts are committed together at the end.
    ClearTblPrint();
    // Readers take the rows in rowid order, which is the order written here.
    for (std::int32_t h : households)
        c.execute(
            QStringLiteral("INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) VALUES (?, ?, ?)"),
            {h, listId, envelopeType});
    tx.commit();
}

void ResetPrinted(std::int32_t listId, const QString &envelopeType)
{
    const QString column = markColumn(envelopeType);
    // An unknown type changes nothing.
    if (column.isEmpty())
        return;
    data().execute(QStringLiteral("UPDATE tblMailListHouseHold SET ") + column +
                       QStringLiteral(" = 0 WHERE MailListID = ?"),
                   {listId});
}

int MarkColumn(const QString &envelopeType)
{
    const QStringList &types = Schema::EnvelopeTypes();
    // Only the first three envelope types are checked, giving 1 to 3; any later type, or no match,
    // gives -1.
    for (int i = 0; i < 3; ++i) {
        if (types.at(i).compare(envelopeType, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return -1;
}

int SelectUnprinted(const std::vector<QString> &markCells, std::vector<bool> &selected,
                    const QString &maxText)
{
    // Entry text that is not a number gives a limit of 0, so nothing is selected and the answer is
    // -1.
    const double limit = basEnvelopeSettings::MaxEnvelopesValue(maxText).value_or(0);
    // resize keeps entries already present, so a row that was true before and is not chosen now
    // stays true.
    selected.resize(markCells.size(), false);
    int chosen = 0;
    int last = -1;
    for (std::size_t r = 0; r < markCells.size(); ++r) {
        // Rows are taken in list order until the limit is reached. With a limit of 2 and only row
        // 0 marked, rows 1 and 2 are selected and 2 is returned.
        if (limit > chosen && markCells[r] != kMark) {
            selected[r] = true;
            last = static_cast<int>(r);
            ++chosen;
        }
    }
    return last;
}

} // namespace basPrintList
