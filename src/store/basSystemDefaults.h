#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <cstdint>

namespace basSystemDefaults {

// A column of the settings row; an empty text without the row, an unset value on failure.
db::Value GetSystemDefault(const QString &column);
// A column of a mail list's row; an empty text when the list has no row. Throws on failure.
db::Value GetMailListField(const QString &column, std::int32_t mailListID);
// The state that occurs most often among the known cities; "WA" when there are none.
QString GetMostCommonState();
// Null, unset or the empty text.
bool IsBlank(const db::Value &value);

} // namespace basSystemDefaults
