/*
 * Render lays out one page at a time, reports the page's sheet count back to the document, and
 * passes every sheet and line to a Canvas. PainterCanvas turns those calls into QPainter drawing
 * on a paged Qt device, scaled from layout units to device pixels.
 */
#include "platform/docengine/Renderer.h"

#include "platform/sys/Repaint.h"

#include <algorithm>

namespace docengine
{

void Render(const Document &document, Canvas &canvas, int copies, const PageWatch &watch)
{
    const int pages = document.bodyPages();
    for (int copy = 0; copy < copies; ++copy)
        for (int p = 0; p < pages; ++p) {
            // Each copy lays the pages out again. For example, 3 pages and 2 copies build 6
            // layouts, but watch is called only 3 times.
            const PageLayout layout(document, p);
            document.rememberSheets(p, layout.sheetCount());
            if (watch && copy == 0)
                watch(p, layout);
            for (int sheet = 0; sheet < layout.sheetCount(); ++sheet) {
                canvas.beginSheet(document.pageSetup());
                for (const PlacedLine &line : layout.lines(sheet))
                    canvas.drawLine(line);
            }
            // A document of thousands of pages keeps the print-out's window painted.
            sys::LetWindowsRepaint();
        }
}

QPageLayout PaperOf(const PageSetup &page)
{
    // Qt keeps paper sizes upright and turns them by the orientation.
    const QSizeF upright(std::min(page.width, page.height), std::max(page.width, page.height));
    // Zero margins, because line positions are measured from the paper's corner.
    return QPageLayout(QPageSize(upright, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                       page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

PainterCanvas::~PainterCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

void PainterCanvas::beginSheet(const PageSetup &page)
{
    if (m_failed)
        return;
    const QPageLayout paper = PaperOf(page);
    // On the first sheet the paper must be set before the painter begins. On later sheets the
    // layout is changed only when it differs, before newPage.
    if (!m_started) {
        m_started = true;
        m_device.setPageLayout(paper);
        if (!m_painter.begin(&m_device)) {
            // Once failed, all later calls do nothing and finish() returns false.
            m_failed = true;
            return;
        }
    } else {
        if (!m_device.pageLayout().isEquivalentTo(paper))
            m_device.setPageLayout(paper);
        if (!m_device.newPage()) {
            m_failed = true;
            return;
        }
    }
    // Layout units to device pixels, from the paper's corner.
    m_painter.resetTransform();
    // Example: on a 600 dpi device the scale is 0.5, so a 1200-unit inch becomes 600 pixels.
    const double scale = m_device.logicalDpiX() / kUnitsPerInch;
    m_painter.scale(scale, m_device.logicalDpiY() / kUnitsPerInch);
}

void PainterCanvas::drawLine(const PlacedLine &line)
{
    if (m_failed || line.text.isEmpty())
        return;
    line.line.draw(&m_painter, line.position);
}

bool PainterCanvas::finish()
{
    if (!m_started) // a document has at least one sheet; this is never empty in use
        return false;
    const bool ended = m_painter.isActive() ? m_painter.end() : false;
    return ended && !m_failed;
}

} // namespace docengine
