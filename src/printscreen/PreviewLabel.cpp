/*
 * Lets a label show a crossing picture in place of its text: the picture gives the size hint in
 * design pixels and is painted centred, scaled down to fit; a null picture leaves the plain label.
 */
#include "printscreen/PreviewLabel.h"

#include <QPainter>

PreviewLabel::PreviewLabel(QWidget *parent) : QLabel(parent) {}

void PreviewLabel::setCrossings(const QImage &picture)
{
    m_crossings = picture;
    updateGeometry();
    update();
}

QSize PreviewLabel::sizeHint() const
{
    if (m_crossings.isNull())
        return QLabel::sizeHint();
    // Device pixels over the ratio give design pixels: a 200×100 image at ratio 2 hints 100×50.
    return (QSizeF(m_crossings.size()) / m_crossings.devicePixelRatio()).toSize();
}

void PreviewLabel::paintEvent(QPaintEvent *event)
{
    if (m_crossings.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // The picture stands where the text would, scaled down only when the box is smaller.
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF size = QSizeF(m_crossings.size()) / m_crossings.devicePixelRatio();
    size.scale(size.boundedTo(QSizeF(contentsRect().size())), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(QRectF(contentsRect()).center());
    p.drawImage(target, m_crossings);
}
