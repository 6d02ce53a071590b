#include "platform/print/PainterBackend.h"

#include "platform/print/FontMetrics.h"
#include "platform/print/HeapTuning.h"

namespace print
{

PainterBackend::~PainterBackend()
{
    // Subclasses drop their own device; only the painter is ended here.
    if (m_painter.isActive())
        m_painter.end();
}

namespace
{

QColor colorOf(std::uint32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void drawBaseline(QPainter &painter, double dpi, const QString &text, const Font &font, double x, double y)
{
    if (text.trimmed().isEmpty())
        return; // nothing to see; the position still moves
    painter.drawText(QPointF(x * dpi, (y + ascentInches(font)) * dpi), text);
}

} // namespace

void drawPlacedText(QPainter &painter, double dpi, const QString &text, const Font &font, std::uint32_t color,
                    double x, double y)
{
    painter.setFont(toQFont(font, dpi));
    painter.setPen(colorOf(color));
    drawBaseline(painter, dpi, text, font, x, y);
}

void drawPlacedShape(QPainter &painter, double dpi, const Shape &shape)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(shape.width > 0 ? QPen(colorOf(shape.color), shape.width * dpi) : QPen(Qt::NoPen));
    painter.setBrush(shape.fill ? QBrush(colorOf(*shape.fill)) : QBrush(Qt::NoBrush));
    const QPointF a(shape.x1 * dpi, shape.y1 * dpi);
    const QPointF b(shape.x2 * dpi, shape.y2 * dpi);
    switch (shape.kind) {
    case Shape::Line:
        painter.drawLine(a, b);
        break;
    case Shape::Box:
        painter.drawRect(QRectF(a, b).normalized());
        break;
    case Shape::Oval:
        painter.drawEllipse(QRectF(a, b).normalized());
        break;
    }
    painter.restore();
}

void PainterBackend::drawShape(const Shape &shape)
{
    if (!m_device)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("No document in progress"));
    drawPlacedShape(m_painter, m_dpi, shape);
}

void PainterBackend::beginJob(Orientation firstPage)
{
    KeepLargeBlocksInHeap();
    m_device = openDevice(firstPage);
    if (!m_device || !m_painter.begin(m_device)) {
        m_device = nullptr;
        closeDevice(false);
        throw PrintError(PrintError::PrinterFailed,
                         QStringLiteral("The printer could not start the document"));
    }
    m_dpi = m_device->logicalDpiX();
    m_fontSet = false;
    m_colorSet = false;
}

void PainterBackend::beginPage(Orientation orientation)
{
    if (!m_device)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("No document in progress"));
    m_device->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!m_device->newPage())
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("The printer refused a new page"));
}

void PainterBackend::drawText(const QString &text, const Font &font, std::uint32_t color, double x, double y)
{
    if (!m_device)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("No document in progress"));
    if (!m_fontSet || !(m_font == font)) {
        m_font = font;
        m_fontSet = true;
        m_painter.setFont(toQFont(font, m_dpi));
    }
    if (!m_colorSet || m_color != color) {
        m_color = color;
        m_colorSet = true;
        m_painter.setPen(colorOf(color));
    }
    drawBaseline(m_painter, m_dpi, text, font, x, y);
}

void PainterBackend::endJob()
{
    const bool ok = m_painter.end();
    m_device = nullptr;
    closeDevice(ok);
    if (!ok)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("The document could not be finished"));
}

QPagedPaintDevice *PainterBackend::beginPainted(const QPageLayout &layout)
{
    KeepLargeBlocksInHeap();
    QPagedPaintDevice *device =
        openDevice(layout.orientation() == QPageLayout::Landscape ? Landscape : Portrait);
    if (!device || !device->setPageLayout(layout)) {
        closeDevice(false);
        throw PrintError(PrintError::PrinterFailed,
                         QStringLiteral("The printer could not start the document"));
    }
    return device;
}

void PainterBackend::endPainted(bool ok)
{
    closeDevice(ok);
}

void PainterBackend::abortJob()
{
    if (m_painter.isActive())
        m_painter.end();
    m_device = nullptr;
    try {
        closeDevice(false);
    } catch (...) {
    }
}

} // namespace print
