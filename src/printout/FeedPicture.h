#pragma once

#include <QImage>

// The pictures of the printer set-up's feed page, drawn by code: the printer's feed slot with
// an arrow pointing into the printer and one envelope at the top of the slot.
namespace FeedPicture
{

enum class Side { Front, Back };
// Upright is the envelope crosswise to the feed; the turns put its long side along the feed.
enum class Turn { Upright, Clockwise, CounterClockwise };
enum class Place { Left, Middle, Right };

// Designed 28 by 34 pixels; drawn at that size times scale.
QImage Draw(Side side, Turn turn, Place place, int scale = 3);

// An envelope's front alone, upright: three short lines at the upper left, three lines in the
// middle and, when asked, the stamp corner.
QImage DrawEnvelope(int width, int height, bool stamp);

} // namespace FeedPicture
