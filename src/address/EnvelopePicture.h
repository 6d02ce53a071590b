#pragma once

#include "address/EnvelopeLayout.h"

#include <QImage>

namespace EnvelopePicture
{

// The layout drawn by the envelope renderer into an image, for a screen: the sheet from its
// top-left corner to the lower-right corner of the face's outline (the whole page when there
// is no face), at the given pixels per inch, white where nothing is drawn. Throws PrintError
// as the renderer does.
QImage Draw(const EnvelopeLayout &layout, double pixelsPerInch);

} // namespace EnvelopePicture
