#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui
{

// A text a screen puts into a box is shown from its start, as the designed text boxes show it
// while the user is not in them; the toolkit's box would keep its cursor, and so its view, at
// the text's end.
void SetBoxText(QLineEdit *box, const QString &text);

// Every text box of the window shows its text from its start from now on whenever a text is
// put into it while the user is not in it, as SetBoxText does, and whenever the user leaves
// it; boxes the user is in are left as they are. A box is taken once, however often this runs.
void ShowStartOfBoxes(QWidget *window);

// A caption as the designed labels draw it: "&" before a character marks a mnemonic and is not
// drawn, "&&" is one "&". For labels that stand for no control's shortcut.
QString CaptionText(const QString &caption);

// A word-wrapped label whose text is taller than its designed box grows downwards, as far as
// `bottom` (in its parent, pixels); when that is not room enough its face steps down, half a
// point at a time and to 6 points at least, until the text fits.
void FitWrapped(QLabel *label, int bottom);

} // namespace ui
