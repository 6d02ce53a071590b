#pragma once

#include "address/EnvelopeLayout.h"
#include "address/basPrintingEdges.h"

#include <QImage>
#include <QSizeF>

namespace EnvelopePicture
{

// The layout drawn by the envelope renderer into an image, for a screen: the sheet from its
// top-left corner to the lower-right corner of the face's outline (the whole page when there
// is no face), at the given pixels per inch, white where nothing is drawn. Throws PrintError
// as the renderer does.
QImage Draw(const EnvelopeLayout &layout, double pixelsPerInch);
// The same for the part of the sheet from its corner that is width by height inches.
QImage Draw(const EnvelopeLayout &layout, double pixelsPerInch, double width, double height);

// Where a part of a measured envelope (its address) crosses an edge: the lines of the part's
// blocks as they print, on the envelope's paper up to its edge, the edge each line crosses
// drawn in the warning colour and every character past it in that colour too. A null image
// when the part's lines all fit. Given a box (pixels), the picture is drawn smaller where it
// must be for the crossed edges and a little past them to stand in it, and what still does
// not fit is left off at the right.
QImage Crossings(const basPrinting::EnvelopeFit &fit, EnvelopeBlock::Part part, double pixelsPerInch,
                 QSizeF box = {});

// The warning colour of those marks, red in the low byte.
constexpr std::int64_t kWarningColor = 0x1010D0;

} // namespace EnvelopePicture
