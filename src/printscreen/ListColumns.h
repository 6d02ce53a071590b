#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace ui
{
class ColumnList;
}

// The columns of the print screen's lists, within the list's width and clear of its scroll bar
// (room for it is kept whether it shows or not): the short columns (marks, counts) and the city
// as wide as their headings and texts need, the names the rest; where that cuts more than one
// name in twenty, the list's face narrows a little (keeping its size), and only where the
// narrowest still does, the city takes at most a share of the list. The widths follow the
// list's width and face; the user may set a column's width by its header's divider (a
// double-click fits it to all its texts), which the list keeps while it lives.
namespace ListColumns
{

// The share of the list's width the city may take at most where the names need the rest.
inline constexpr double kCityShare = 0.2;

// The advance of each text in the font, estimated from its characters' advances.
std::vector<qreal> TextAdvances(const QFont &font, const std::vector<QString> &texts);
// The advance of the widest of the texts in the font, in pixels rounded up.
int WidestText(const QFont &font, const std::vector<QString> &texts);

// Fits the shown columns of the list (a designed width above 0) to their headings and texts
// (texts[column], as the list shows them): the name column takes what is left, the city
// column (if any) at most its share. A name or city longer than its column ends in "…" (and
// shows whole under the pointer).
void Fit(ui::ColumnList *list, const std::vector<int> &designed, const std::vector<std::vector<QString>> &texts,
         int nameColumn, int cityColumn = -1);

} // namespace ListColumns
