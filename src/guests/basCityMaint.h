#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The look-up table of known city, state and ZIP combinations. A row is known by its stored
// place (rowid), so the row shown is the row edited, also when one of its values is Null.
// Values are bound parameters.
namespace basCityMaint
{

struct CityRow {
    std::int64_t rowid = 0;
    QString city, state, zip; // Null as empty text
};

// A city of blanks only is none: a row without a city is not stored.
bool IsEmptyCity(const QString &city);
// Every row by city. Throws db::Error.
std::vector<CityRow> CityRows();
// The stored row at that place; none when it is gone. Throws db::Error.
std::optional<CityRow> LoadCity(std::int64_t rowid);
// Stores the texts in the row at that place, or in a new row when none is given or the row is
// gone; nothing is checked. Throws db::Error.
void SaveCity(std::optional<std::int64_t> rowid, const QString &city, const QString &state, const QString &zip);
// Deletes every stored row holding these three texts without regard to case (a Null value
// holds the empty text), so a combination stored twice goes at once. Returns the rows deleted.
// Throws db::Error.
int DeleteCity(const QString &city, const QString &state, const QString &zip);

} // namespace basCityMaint
