#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The print list of a mail list, its filters and counters, and the print queue tblPrint.
namespace basPrintList
{

// The mark shown in a printed column.
inline const QString kMark = QStringLiteral("   X");

// One row of the print list, cells as the list shows them.
struct Row {
    std::int32_t householdId = 0;
    QString outer;
    QString inner;
    QString thanks;
    QString name; // two blanks and the household name
    QString city; // two blanks, city, ", ", state
};

// Name groups 1 ("ALL") to 10 ("XYZ"); printed state 0 "ALL", 1 "Printed", 2 "Not Printed".
struct Filter {
    int nameGroup = 1;
    int printed = 0;
};

// The households of the list with at least one member on it, one row each, ordered by name
// as a person reads it. An unknown envelope type filters on nothing.
std::vector<Row> PrintListRows(std::int32_t listId, const QString &envelopeType, const Filter &filter);

// The filter condition of the list query, with one "?" per value in patterns; empty when
// nothing is filtered. A type outside the four envelope types gives no printed condition.
QString getstrHaving(const Filter &filter, const QString &envelopeType, std::vector<QString> &patterns);

struct Counts {
    std::int64_t printed = 0;
    std::int64_t total = 0;
};
// Households of the list whose mark of the type is set, and all households of the list.
Counts CountPrinted(const QString &envelopeType, std::int32_t listId);

// Replaces the queue with one row per household, in the order given.
void SetTblPrint(std::int32_t listId, const QString &envelopeType,
                 const std::vector<std::int32_t> &households);
void ClearTblPrint();

// Clears the type's printed mark of every household of the list.
void ResetPrinted(std::int32_t listId, const QString &envelopeType);

// The print list's column holding the type's mark: 1, 2, 3; -1 for "Standard" (no column).
int MarkColumn(const QString &envelopeType);

// Selects unmarked rows from the top until as many as the Max Envelopes entry maxText counts
// are chosen; rows selected before stay selected, and an unmarked one among them counts. A
// text that is no number selects nothing. Returns the index of the last row chosen, -1 when
// none.
int SelectUnprinted(const std::vector<QString> &markCells, std::vector<bool> &selected,
                    const QString &maxText);

} // namespace basPrintList
