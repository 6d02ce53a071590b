/*
 * Draws the envelope and printer pictures for the printer set-up's feed page. Layout describes a
 * business envelope face in inches, designing every point upright and passing it through a
 * quarter-turn map. Draw paints the printer and its slot on a 28 by 34 design grid scaled up by an
 * integer factor. It then asks EnvelopePicture::Draw for a stamped envelope image from a Layout
 * and stands that image on the slot. DrawEnvelope renders the upright front alone at a requested
 * pixel width, choosing outline and line widths so they come out at a fixed number of pixels.
 */
#include "printout/FeedPicture.h"

#include "address/EnvelopePicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace FeedPicture
{

namespace
{
constexpr double kLong = 9.5;
constexpr double kShort = 4.125;
constexpr std::int64_t kInk = 0x282828;
const QColor kPrinter(150, 150, 150);
const QColor kSlot(60, 60, 60);
const QColor kArrow(20, 90, 170);
} // namespace

EnvelopeLayout Layout(Side side, Turn turn, bool stamp, double edge, double line)
{
    // Designed upright, then turned: clockwise the upper edge goes to the right.
    auto map = [turn](double x, double y) {
        // Clockwise sends (x, y) to (kShort - y, x), so the upright top-left corner (0, 0) lands
        // at (4.125, 0), the turned sheet's top right. Counter-clockwise sends (0, 0) to (0, 9.5),
        // its bottom left.
        switch (turn) {
        case Turn::Clockwise:
            return QPointF(kShort - y, x);
        case Turn::CounterClockwise:
            return QPointF(y, kLong - x);
        case Turn::Upright:
            break;
        }
        return QPointF(x, y);
    };
    auto stroke = [&](double x1, double y1, double x2, double y2) {
        const QPointF a = map(x1, y1), b = map(x2, y2);
        return EnvelopeStroke{a.x(), a.y(), b.x(), b.y(), line, kInk};
    };
    EnvelopeFace face;
    const bool turned = turn != Turn::Upright;
    // A turned envelope stands 4.125 inches wide and 9.5 tall, so the outline's width and height
    // swap.
    face.outline = {0, 0, turned ? kShort : kLong, turned ? kLong : kShort};
    face.edge = edge;
    if (side == Side::Back) {
        // The flap follows the upright upper edge through the same turn that map applies.
        face.flap = turn == Turn::Clockwise          ? EnvelopeFace::Edge::Right
                    : turn == Turn::CounterClockwise ? EnvelopeFace::Edge::Left
                                                     : EnvelopeFace::Edge::Top;
    } else {
        for (int i = 0; i < 3; ++i) {
            // The upper-left lines sit at 0.14, 0.24 and 0.34 of the short side, which is 0.5775,
            // 0.99 and 1.4025 inches down.
            const double y = kShort * (0.14 + 0.1 * i);
            face.placeholders.push_back(stroke(kLong * 0.06, y, kLong * 0.3, y));
        }
        for (int i = 0; i < 3; ++i) {
            // The middle lines sit at 0.52, 0.65 and 0.78 of the short side and run from 35% to
            // 75% of the long side.
            const double y = kShort * (0.52 + 0.13 * i);
            face.placeholders.push_back(stroke(kLong * 0.35, y, kLong * 0.75, y));
        }
        if (stamp) {
            // After a turn the first mapped corner need not be the top left. Clockwise, (7.79,
            // 0.33) maps to (3.795, 7.79) and (8.93, 1.2375) maps to (2.8875, 8.93), so
            // normalized() swaps the x values to give a positive width.
            const QRectF box =
                QRectF(map(kLong * 0.82, kShort * 0.08), map(kLong * 0.94, kShort * 0.30)).normalized();
            face.stamp = EnvelopeBox{box.left(), box.top(), box.width(), box.height()};
        }
    }
    EnvelopeLayout layout;
    layout.face = face;
    return layout;
}

QImage Draw(Side side, Turn turn, Place place, int scale)
{
    // A scale below 1 is treated as 1, so the image is never empty.
    const int s = std::max(1, scale);
    QImage image(28 * s, 34 * s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(s, s);

    // The printer below, its slot across it; the arrow points down into the slot.
    p.setPen(Qt::NoPen);
    p.setBrush(kPrinter);
    p.drawRoundedRect(QRectF(1, 22, 26, 11), 1.5, 1.5);
    p.setBrush(kSlot);
    p.drawRect(QRectF(2, 21, 24, 2));
    p.setPen(QPen(kArrow, 1.2));
    p.drawLine(QPointF(14, 24.5), QPointF(14, 31));
    QPainterPath head;
    head.moveTo(11.5, 29);
    head.lineTo(14, 32.5);
    head.lineTo(16.5, 29);
    p.setBrush(kArrow);
    p.drawPath(head);

    // The envelope stands on the slot: its short side along the slot when turned.
    const bool turned = turn != Turn::Upright;
    // Box sizes are in design pixels. A turned envelope stands tall, with its short side along the
    // slot.
    const double boxW = turned ? 9.0 : 16.0;
    const double boxH = turned ? 20.0 : 7.0;
    double left = 0;
    // The slot spans x = 2 to 26. Left starts at its left end, Right ends at its right end, and
    // Middle centres on x = 14.
    switch (place) {
    case Place::Left:
        left = 2;
        break;
    case Place::Middle:
        left = 14 - boxW / 2;
        break;
    case Place::Right:
        left = 26 - boxW;
        break;
    }
    // Pixels per inch are chosen so the envelope's long side fills the box's longer side at the
    // final scale. Upright at scale 3 this is 16 × 3 / 9.5, about 5.05 pixels per inch.
    const double pixelsPerInch = std::max(boxW, boxH) * s / kLong;
    const QImage envelope = EnvelopePicture::Draw(Layout(side, turn, true, 0.35, 0.26), pixelsPerInch);
    // The box's bottom is y = 21, the top of the slot, so the envelope stands on it.
    p.drawImage(QRectF(left, 21 - boxH, boxW, boxH), envelope);
    return image;
}

QImage DrawEnvelope(int width, bool stamp)
{
    const double pixelsPerInch = std::max(1, width) / kLong;
    return EnvelopePicture::Draw(
        Layout(Side::Front, Turn::Upright, stamp, 2 / pixelsPerInch, 3 / pixelsPerInch), pixelsPerInch);
}

} // namespace FeedPicture
