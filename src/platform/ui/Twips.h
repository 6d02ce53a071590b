#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

namespace ui
{

// Screens are designed in twips, 1440 to the inch; widgets are placed in device-independent
// pixels, 96 to the inch.
constexpr double kTwipsPerPixel = 15.0;
int twips(int twipsValue);
int pixelsToTwips(int pixels);
QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);

// The face that stands in for a designed font: "MS Sans Serif" is the system sans face,
// "Arial" Liberation Sans, "Times New Roman" Liberation Serif; others are kept.
QString fontFamilyFor(const QString &designedFamily);
QFont designFont(const QString &family, double pointSize, bool bold = false, bool italic = false,
                 bool underline = false);

} // namespace ui
