#pragma once

class QWidget;

namespace ui
{

// Keeps a closed list chooser (a combo box or a drop-down) showing its longest row whole,
// whenever its rows change: the box grows to the right while there is room beside it (up to
// the next control or the edge of what holds it), and beyond that its face steps down, to 6
// points at the least. Rows that fit again give back the designed width and face.
void fitToLongestRow(QWidget *chooser);

} // namespace ui
