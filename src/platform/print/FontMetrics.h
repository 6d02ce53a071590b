#pragma once

#include "platform/print/PrinterBackend.h"

#include <QFont>
#include <optional>
#include <utility>

namespace print
{

// The Qt font that draws a printer font at a device resolution (dots per inch). Sizes are set
// in device pixels so that layout does not depend on any screen's resolution.
QFont toQFont(const Font &font, double dpi);

// Line height and text width in inches, the same for every back end.
double lineHeightInches(const Font &font);
double textWidthInches(const Font &font, const QString &text);
// The advances of a text's characters one by one, summed, in inches: without kerning at least
// the text's width less what ligatures save, and far cheaper than laying the text out. None
// for a text with characters past Latin-1.
std::optional<double> characterWidthsInches(const Font &font, const QString &text);
// The whole graphemes [first, second) of a text, laid out as one line from 0, whose advances
// stand wholly between lo and hi (inches from the line's start); first == second when none
// does. The text is laid out once, so a line costs as its length does; a long line's layout
// is kept for the next question about it.
std::pair<int, int> graphemesWithin(const Font &font, const QString &text, double lo, double hi);
// Distance from the top of a line to its baseline, in inches.
double ascentInches(const Font &font);

} // namespace print
