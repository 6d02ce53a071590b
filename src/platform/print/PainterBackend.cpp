/*
 * Collects one page's texts and shapes in memory and hands them to a paged device only when the
 * page ends. The first page to end opens the device through the subclass's openDevice and begins
 * the painter. Later pages set their orientation and call newPage. endJob ends the painter and
 * passes the result to closeDevice, and abortJob tears everything down without throwing.
 * beginPainted and endPainted open and close the same device for callers that use a painter of
 * their own.
 */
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
    // Red is in the low byte: 0x0000FF gives red 255, and 0xFF0000 gives blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void drawBaseline(QPainter &painter, double dpi, const QString &text, const Font &font, double x, double y)
{
    if (text.trimmed().isEmpty())
        return; // nothing to see; the position still moves
    // y is the line's top, while QPainter::drawText with a point places the baseline. The ascent
    // is therefore added before converting inches to device pixels.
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
    // save and restore keep this shape's pen, brush and antialiasing from leaking into the texts
    // drawn after it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A width of zero draws no outline, only the fill. Otherwise the width in inches times dpi
    // gives the pen width in device pixels.
    painter.setPen(shape.width > 0 ? QPen(colorOf(shape.color), shape.width * dpi) : QPen(Qt::NoPen));
    painter.setBrush(shape.fill ? QBrush(colorOf(*shape.fill)) : QBrush(Qt::NoBrush));
    const QPointF a(shape.x1 * dpi, shape.y1 * dpi);
    const QPointF b(shape.x2 * dpi, shape.y2 * dpi);
    switch (shape.kind) {
    case Shape::Line:
        painter.drawLine(a, b);
        break;
    case Shape::Box:
        // Normalising lets the two corners be given in any order.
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
    if (!m_pageOpen)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("No page in progress"));
    // Position and colour are placeholders here; paint checks shape before reading any of them.
    m_page.push_back({.color = 0, .x = 0, .y = 0, .shape = shape});
}

void PainterBackend::beginJob(Orientation firstPage)
{
    // Sets the heap thresholds before the first page allocates the PDF engine's buffers.
    KeepLargeBlocksInHeap();
    beginPage(firstPage);
}

void PainterBackend::beginPage(Orientation orientation)
{
    // A page still open is sent to the device before the new one starts, so calling beginPage
    // twice keeps the first page.
    if (m_pageOpen)
        endPage();
    m_page.clear();
    m_pageOpen = true;
    m_pageOrientation = orientation;
}

void PainterBackend::drawText(const QString &text, const Font &font, std::uint32_t color, double x, double y)
{
    if (!m_pageOpen)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("No page in progress"));
    m_page.push_back({text, font, color, x, y});
}

void PainterBackend::endPage()
{
    if (!m_pageOpen)
        return;
    // The page is taken and marked closed before any device call. If opening or newPage throws, no
    // stale page is left to be replayed.
    std::vector<PageText> page;
    page.swap(m_page);
    m_pageOpen = false;
    // The first page to end opens the device already set to that page's orientation. Only later
    // pages need setPageOrientation and newPage.
    if (!m_device) {
        m_device = openDevice(m_pageOrientation);
        // A device that cannot be opened or painted on is closed as failed. The error is marked as
        // refusing the document.
        if (!m_device || !m_painter.begin(m_device)) {
            m_device = nullptr;
            closeDevice(false);
            throw PrintError(PrintError::PrinterFailed,
                             QStringLiteral("The printer could not start the document"))
                .refusingDocument();
        }
        // A fresh painter carries none of the cached font or pen, so both caches are cleared to
        // force setting them on the first text.
        m_dpi = m_device->logicalDpiX();
        m_fontSet = false;
        m_colorSet = false;
    } else {
        m_device->setPageOrientation(m_pageOrientation == Landscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
        if (!m_device->newPage())
            throw PrintError(PrintError::PrinterFailed, QStringLiteral("The printer refused a new page"));
    }
    for (const PageText &t : page)
        paint(t);
}

void PainterBackend::discardPage()
{
    m_page.clear();
    m_pageOpen = false;
}

void PainterBackend::paint(const PageText &t)
{
    if (t.shape) {
        drawPlacedShape(m_painter, m_dpi, *t.shape); // leaves the pen as it was
        return;
    }
    // Sets the font and pen only when they change from the previous text. A page in one font and
    // colour therefore builds a QFont just once.
    if (!m_fontSet || !(m_font == t.font)) {
        m_font = t.font;
        m_fontSet = true;
        m_painter.setFont(toQFont(t.font, m_dpi));
    }
    if (!m_colorSet || m_color != t.color) {
        m_color = t.color;
        m_colorSet = true;
        m_painter.setPen(colorOf(t.color));
    }
    drawBaseline(m_painter, m_dpi, t.text, t.font, t.x, t.y);
}

void PainterBackend::endJob()
{
    // If the last page fails, the whole job is aborted and the device closed as failed before the
    // error goes on.
    try {
        endPage();
    } catch (...) {
        abortJob();
        throw;
    }
    // This return is taken when every page was discarded, or endJob was already reached.
    if (!m_device)
        return; // no page reached the device: nothing to hand over
    // Whether the painter finished cleanly decides whether closeDevice hands the document over or
    // drops it.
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
    // The device is opened for the layout's orientation and then given the full layout. A refusal
    // closes it as failed.
    if (!device || !device->setPageLayout(layout)) {
        closeDevice(false);
        throw PrintError(PrintError::PrinterFailed,
                         QStringLiteral("The printer could not start the document"))
                .refusingDocument();
    }
    return device;
}

void PainterBackend::endPainted(bool ok)
{
    closeDevice(ok);
}

void PainterBackend::abortJob()
{
    discardPage();
    if (m_painter.isActive())
        m_painter.end();
    m_device = nullptr;
    // abortJob runs from endJob's catch block and from destructors. An error from closing here
    // would replace the first error or escape a destructor, so it is swallowed.
    try {
        closeDevice(false);
    } catch (...) {
    }
}

} // namespace print
