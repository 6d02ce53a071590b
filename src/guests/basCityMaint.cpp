/*
 * Reads and writes tlkpCityStateZip by rowid, with basUtilities::OpenDataDb called before each use
 * of the data database. All reads share one SELECT of rowid, City, State and Zip, to which the
 * caller's clause is appended.
 */
#include "guests/basCityMaint.h"

#include "store/basGlobal.h"
#include "store/basUtilities.h"

namespace basCityMaint
{

namespace
{
db::Connection &data()
{
    basUtilities::OpenDataDb();
    return *basGlobal::DataDb;
}

std::vector<CityRow> rows(const QString &where, const db::Params &params)
{
    // The clause starts with a space so it joins the fixed SELECT, as every caller's text does.
    db::Recordset rs = data().openSnapshot(
        QStringLiteral("SELECT rowid, City, State, Zip FROM tlkpCityStateZip") + where, params);
    std::vector<CityRow> out;
    out.reserve(std::size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString()});
    return out;
}
} // namespace

bool IsEmptyCity(const QString &city)
{
    return city.trimmed().isEmpty();
}

std::vector<CityRow> CityRows()
{
    // Cities that repeat keep their stored order through the rowid tie-break.
    return rows(QStringLiteral(" ORDER BY City, rowid"), {});
}

std::optional<CityRow> LoadCity(std::int64_t rowid)
{
    std::vector<CityRow> found = rows(QStringLiteral(" WHERE rowid = ?"), {static_cast<long long>(rowid)});
    if (found.empty())
        return std::nullopt;
    return found.front();
}

void SaveCity(std::optional<std::int64_t> rowid, const QString &city, const QString &state, const QString &zip)
{
    db::Connection &c = data();
    // An update that changes no row, because the rowid is gone, falls through to the insert below,
    // so the texts are stored as a new row.
    if (rowid &&
        c.execute(QStringLiteral("UPDATE tlkpCityStateZip SET City = ?, State = ?, Zip = ? WHERE rowid = ?"),
                  {city, state, zip, static_cast<long long>(*rowid)}) > 0)
        return;
    c.execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES (?, ?, ?)"), {city, state, zip});
}

int DeleteCity(const QString &city, const QString &state, const QString &zip)
{
    // ifnull() lets a Null value match the empty text the grid shows; as an expression it
    // loses the column's collation, so the comparison names it again.
    return data().execute(QStringLiteral("DELETE FROM tlkpCityStateZip WHERE ifnull(City, '') = ? COLLATE NOCASE "
                                         "AND ifnull(State, '') = ? COLLATE NOCASE AND ifnull(Zip, '') = ? "
                                         "COLLATE NOCASE"),
                          {city, state, zip});
}

} // namespace basCityMaint
