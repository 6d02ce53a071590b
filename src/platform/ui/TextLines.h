#pragma once

#include <QString>

namespace ui {

// Stored texts separate their lines with CR LF; edit boxes use LF. A lone CR or LF in either
// counts as a line break too.
QString EditorText(const QString &stored);
QString StoredText(const QString &edited);

} // namespace ui
