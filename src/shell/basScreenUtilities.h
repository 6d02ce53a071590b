#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// The data-store routines that face the screens and the print system; the store itself
// links no widgets.
namespace basUtilities
{

// The default printer's name after its last backslash or slash; empty when there is none.
QString GetPrinterShortName();

// The row that the screen's drop-down of that name (letter case aside) finds for the text,
// searching from the first row, exact or not; -1 when none, or when there is no such box.
std::int16_t FindInList(QWidget *screen, const QString &controlName, const QString &text, bool exact);

} // namespace basUtilities
