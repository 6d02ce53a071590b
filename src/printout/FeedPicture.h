#pragma once

#include "address/EnvelopeLayout.h"

#include <QImage>

// The pictures of the printer set-up's feed page: the printer's feed slot with an arrow
// pointing into the printer, framing one envelope at the top of the slot that the envelope
// renderer draws from its layout.
namespace FeedPicture
{

enum class Side { Front, Back };
// Upright is the envelope crosswise to the feed; the turns put its long side along the feed.
enum class Turn { Upright, Clockwise, CounterClockwise };
enum class Place { Left, Middle, Right };

// A standard business envelope (9.5 by 4.125 inches) at the sheet's top left. Its front has
// three short lines at the upper left, three lines in the middle and, when asked, the stamp
// box at the upper right; its back the flap along the upper edge. A turn takes all of it
// round a quarter. edge and line are the widths of its outline and of its lines, inches.
EnvelopeLayout Layout(Side side, Turn turn, bool stamp, double edge, double line);

// Designed 28 by 34 pixels; drawn at that size times scale.
QImage Draw(Side side, Turn turn, Place place, int scale = 3);

// The front alone, upright, width pixels wide.
QImage DrawEnvelope(int width, bool stamp);

} // namespace FeedPicture
