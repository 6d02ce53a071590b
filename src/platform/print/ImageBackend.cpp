#include "platform/print/ImageBackend.h"

#include "platform/print/PainterBackend.h"

#include <QPainter>

namespace print
{

ImageBackend::ImageBackend(double dpi) : m_dpi(dpi) {}

void ImageBackend::addImage(Orientation orientation)
{
    const DeviceCaps caps = capabilities(orientation);
    const double w = caps.logPixelsX > 0 ? double(caps.physicalWidth) / caps.logPixelsX : 8.5;
    const double h = caps.logPixelsY > 0 ? double(caps.physicalHeight) / caps.logPixelsY : 11.0;
    QImage image(qRound(w * m_dpi), qRound(h * m_dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(m_dpi / 0.0254));
    image.setDotsPerMeterY(qRound(m_dpi / 0.0254));
    image.fill(Qt::white);
    m_images.push_back(image);
}

void ImageBackend::beginJob(Orientation firstPage)
{
    RecordingBackend::beginJob(firstPage);
    addImage(firstPage);
}

void ImageBackend::beginPage(Orientation orientation)
{
    RecordingBackend::beginPage(orientation);
    addImage(orientation);
}

QPointF ImageBackend::offsetInches()
{
    const DeviceCaps caps = capabilities(pages().back().orientation);
    return QPointF(caps.logPixelsX > 0 ? double(caps.physicalOffsetX) / caps.logPixelsX : 0,
                   caps.logPixelsY > 0 ? double(caps.physicalOffsetY) / caps.logPixelsY : 0);
}

void ImageBackend::drawText(const QString &text, const Font &font, std::uint32_t color, double x, double y)
{
    RecordingBackend::drawText(text, font, color, x, y);
    const QPointF offset = offsetInches();
    QPainter painter(&m_images.back());
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawPlacedText(painter, m_dpi, text, font, color, x + offset.x(), y + offset.y());
}

void ImageBackend::drawShape(const Shape &shape)
{
    RecordingBackend::drawShape(shape);
    const QPointF offset = offsetInches();
    QPainter painter(&m_images.back());
    painter.translate(offset * m_dpi);
    drawPlacedShape(painter, m_dpi, shape);
}

void ImageBackend::discardPage()
{
    const std::size_t before = pages().size();
    RecordingBackend::discardPage();
    if (pages().size() < before)
        m_images.pop_back();
}

} // namespace print
