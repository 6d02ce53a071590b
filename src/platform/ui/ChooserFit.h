#pragma once

#include <QString>

class QWidget;

namespace ui
{

// Keeps a closed list chooser (a combo box or a drop-down) showing its longest row whole,
// whenever its rows change: the box grows to the right while there is room beside it (up to
// the next control of the window, shown or not, kept 8 pixels off, or the edge of what holds
// it), and beyond that its face steps down, to 8 points at the least. A row that still does not
// fit is shown cut with "…" while the user is not typing in the box, the whole of it in the
// box's tooltip. Rows that fit again give back the designed width and face. `alsoHolds` is a
// text the box must hold whole besides its rows (the longest value its column ordinarily holds).
// Every measure is taken in the box's current face, so a screen that rescales its controls
// fits them again at the new size.
void fitToLongestRow(QWidget *chooser, const QString &alsoHolds = QString());

// The smallest face a chooser steps down to.
constexpr double kSmallestChooserPoints = 8;

// The name of the property that holds a fitted chooser's current text cut with "…" to what its
// box shows of it (painted so while the user is not typing in it), on the combo box or on the
// drop-down's text box; empty while the text shows whole.
inline const char *kShownTextProperty = "vlShownText";

} // namespace ui
