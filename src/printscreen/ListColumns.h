#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace ui
{
class ColumnList;
}

// The columns of the print screen's lists: as wide as their headings and every text need, so
// no heading and no short column is cut, within the list's width and clear of its scroll bar
// (room for it is kept whether it shows or not); the names take the rest.
namespace ListColumns
{

// The advance of the widest of the texts in the font, in pixels rounded up.
int WidestText(const QFont &font, const std::vector<QString> &texts);

// Gives every shown column of the list (a designed width above 0) but the name column the
// width its heading and its texts (texts[column], as the list shows them) need, its designed
// width where there is room, and the name column what is left of the list's width. The list
// keeps its face: a name longer than its column ends in "…" (and shows whole under the
// pointer).
void Fit(ui::ColumnList *list, const std::vector<int> &designed, const std::vector<std::vector<QString>> &texts,
         int nameColumn);

} // namespace ListColumns
