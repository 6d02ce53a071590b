#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <cstdint>

// The households the print screen previews for a mail list, and the texts it shows of them.
namespace basPreview
{

// One row (HouseholdID) per household of the list with at least one member on it, by
// household name (letter case aside), then by key; read-only, moved to its first row.
db::Recordset OpenPreviewHouseholds(std::int32_t mailListID);

// "n of m" for the current row; the position is 0 without a current row.
QString RecordPosition(const db::Recordset &households);

// The text the preview shows of an address composed for a label: "&&" is one ampersand. A
// lone "&" is shown as it stands, as it prints.
QString ShownCaption(const QString &caption);

} // namespace basPreview
