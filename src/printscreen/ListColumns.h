#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace ui
{
class ColumnList;
}

// The columns of the print screen's lists: as wide as their headings and every text need, so
// no heading and no name is cut, within the list's width and clear of its scroll bar (room for
// it is kept whether it shows or not).
namespace ListColumns
{

// The advance of the widest of the texts in the font, in pixels rounded up.
int WidestText(const QFont &font, const std::vector<QString> &texts);

// Gives every shown column of the list (a designed width above 0) the width its heading and
// its texts (texts[column], as the list shows them) need, at least its designed width where
// there is room, and what is left to the stretch column. When the list's width cannot hold
// what its columns need, the list's face steps down from its designed size (to 6 points at
// least) until it can.
void Fit(ui::ColumnList *list, const std::vector<int> &designed,
         const std::vector<std::vector<QString>> &texts, int stretchColumn, double designedPoints);

} // namespace ListColumns
