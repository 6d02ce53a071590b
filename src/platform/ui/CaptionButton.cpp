#include "platform/ui/CaptionButton.h"

#include <QPainter>

namespace ui
{

CaptionButton::CaptionButton(QWidget *parent) : QPushButton(parent)
{
}

void CaptionButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    // The style marks a focus only after a key moved it, and never on a flat button: a dotted
    // ring in the glyph's ink, inside the edge, as the system's own focus rectangle.
    QPainter p(this);
    QPen pen(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
    p.setPen(pen);
    p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

} // namespace ui
