#include "printout/FeedPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace FeedPicture
{

namespace
{
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 250);
const QColor kPrinter(150, 150, 150);
const QColor kSlot(60, 60, 60);

// The envelope upright in a w by h box at the painter's origin; edge and line are pen widths.
void drawUpright(QPainter &p, double w, double h, Side side, bool stamp, double edge, double line)
{
    p.setPen(QPen(kInk, edge));
    p.setBrush(kPaper);
    p.drawRect(QRectF(0, 0, w, h));
    if (side == Side::Back) {
        // The flap, a V from the upper corners.
        QPainterPath flap;
        flap.moveTo(0, 0);
        flap.lineTo(w / 2, h * 0.55);
        flap.lineTo(w, 0);
        p.setBrush(Qt::NoBrush);
        p.drawPath(flap);
        return;
    }
    p.setPen(QPen(kInk, line));
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.14 + 0.1 * i);
        p.drawLine(QPointF(w * 0.06, y), QPointF(w * 0.3, y));
    }
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.52 + 0.13 * i);
        p.drawLine(QPointF(w * 0.35, y), QPointF(w * 0.75, y));
    }
    if (stamp) {
        p.setPen(QPen(kInk, line));
        p.setBrush(QColor(190, 60, 60));
        p.drawRect(QRectF(w * 0.82, h * 0.08, w * 0.12, h * 0.22));
    }
}
} // namespace

QImage Draw(Side side, Turn turn, Place place, int scale)
{
    const int s = std::max(1, scale);
    QImage image(28 * s, 34 * s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);

    // The printer below, its slot across it; the arrow points down into the slot.
    p.setPen(Qt::NoPen);
    p.setBrush(kPrinter);
    p.drawRoundedRect(QRectF(1, 22, 26, 11), 1.5, 1.5);
    p.setBrush(kSlot);
    p.drawRect(QRectF(2, 21, 24, 2));
    p.setPen(QPen(QColor(20, 90, 170), 1.2));
    p.drawLine(QPointF(14, 24.5), QPointF(14, 31));
    QPainterPath head;
    head.moveTo(11.5, 29);
    head.lineTo(14, 32.5);
    head.lineTo(16.5, 29);
    p.setBrush(QColor(20, 90, 170));
    p.drawPath(head);

    // The envelope stands on the slot: its short side along the slot when turned.
    const bool turned = turn != Turn::Upright;
    const double longSide = turned ? 20.0 : 16.0;
    const double shortSide = turned ? 9.0 : 7.0;
    const double boxW = turned ? shortSide : longSide;
    const double boxH = turned ? longSide : shortSide;
    double left = 0;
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
    const double top = 21 - boxH;
    p.save();
    p.translate(left, top);
    if (turn == Turn::Clockwise) {
        p.translate(boxW, 0);
        p.rotate(90);
    } else if (turn == Turn::CounterClockwise) {
        p.translate(0, boxH);
        p.rotate(-90);
    }
    drawUpright(p, longSide, shortSide, side, true, shortSide / 12.0, shortSide / 16.0);
    p.restore();
    return image;
}

QImage DrawEnvelope(int width, int height, bool stamp)
{
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(1, 1);
    drawUpright(p, width - 2, height - 2, Side::Front, stamp, 2, 3);
    return image;
}

} // namespace FeedPicture
