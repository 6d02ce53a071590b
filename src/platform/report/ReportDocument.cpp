/*
 * Draws a produced report's pages onto a paged paint device, and sends them to a PDF file or to
 * the default printer. writePdf and PrintDocument both go through render, which begins a painter
 * and has paintPages draw every page. paint draws a chosen range of pages instead and never lets
 * windows repaint. paintPages shares one FontCache across the pages of a drawing and calls
 * drawPage for each page. drawPage scales the page's points to device pixels and draws each placed
 * band's fill, rules, pictures and texts.
 */
#include "platform/report/ReportDocument.h"

#include "platform/print/FontMetrics.h"
#include "platform/print/HeapTuning.h"
#include "platform/print/PainterBackend.h"
#include "platform/print/Printer.h"
#include "platform/sys/Repaint.h"
#include "platform/ui/LongText.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <deque>

namespace report
{

ReportDocument::ReportDocument(PageSetup page, std::shared_ptr<const std::vector<Band>> bands, QString title)
    : m_page(std::move(page)), m_bands(std::move(bands)), m_title(std::move(title))
{
}

// The fonts of one drawing, each resolved once: setting up a font and its metrics costs far
// more than drawing a line with it.
class FontCache
{
public:
    FontCache(double dpi, QPaintDevice *device) : m_dpi(dpi), m_device(device) {}
    // A linear scan by equality. On a miss the font and its metrics are resolved for this dpi and
    // device, then kept for every later page of the same drawing.
    const std::pair<QFont, QFontMetricsF> &get(const print::Font &font)
    {
        for (const auto &[key, value] : m_fonts)
            if (key == font)
                return value;
        const QFont f = print::toQFont(font, m_dpi);
        m_fonts.emplace_back(font, std::make_pair(f, QFontMetricsF(f, m_device)));
        return m_fonts.back().second;
    }

private:
    double m_dpi;
    QPaintDevice *m_device;
    // A deque rather than a vector, so the references get hands out stay valid when later fonts
    // are appended.
    std::deque<std::pair<print::Font, std::pair<QFont, QFontMetricsF>>> m_fonts;
};

namespace
{

// Line breaks and tabs of a one-line text become blanks, so a stored CR LF cannot push a
// line out of its box.
QString oneLine(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return text;
}

// True when the text has no CR, LF or tab, so drawSingleLine can skip the copy that oneLine makes.
bool plainLine(const QString &text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            return false;
    return true;
}

// One line in its box, cut with an ellipsis where it does not fit; a whole line (a wrapped
// text that fit one line when the report was produced, which a coarse device may make a hair
// wider) is never cut.
void drawSingleLine(QPainter &p, const QFontMetricsF &fm, const QRectF &r, const Item &item, const QString &text,
                    bool whole = false)
{
    QString shown = plainLine(text) ? text : oneLine(text);
    // Only a line that may be cut is measured against the box width; a whole line is measured in
    // full.
    double width = whole ? fm.horizontalAdvance(shown) : ui::AdvanceUpTo(fm, shown, r.width());
    if (width > r.width() && !whole) {
        shown = ui::ElidedRight(fm, shown, r.width());
        width = fm.horizontalAdvance(shown);
    }
    // Slack is split evenly when centred. For example, a 100-wide box with a 60-wide text starts
    // at left + 20; right alignment ends the text at the box's right edge.
    double x = r.left();
    if (item.align & Qt::AlignHCenter)
        x += (r.width() - width) / 2;
    else if (item.align & Qt::AlignRight)
        x = r.right() - width;
    // A baseline one ascent below the top is the default. When vertically centred, the font height
    // is centred in the box: a 20-high box, font height 12 and ascent 9 put the baseline at top +
    // 4 + 9 = 13.
    double y = r.top() + fm.ascent();
    if (item.align & Qt::AlignVCenter)
        y = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    else if (item.align & Qt::AlignBottom)
        y = r.bottom() - fm.descent();
    p.drawText(QPointF(x, y), shown);
}

// The lines of a wrapped text as broken when the report was produced. A line may come out a
// hair wider on a coarse device than where it was measured; it is drawn whole all the same.
void drawLines(QPainter &p, const QFontMetricsF &fm, const QRectF &box, double top, double lineHeight,
               const Item &item, const QStringList &lines)
{
    // top is a device y taken from the cell's layout at production, and each following line sits
    // one lineHeight lower.
    double y = top;
    for (const QString &line : lines) {
        const double width = fm.horizontalAdvance(line);
        double x = box.left();
        if (item.align & Qt::AlignHCenter)
            x += (box.width() - width) / 2;
        else if (item.align & Qt::AlignRight)
            x = box.right() - width;
        p.drawText(QPointF(x, y + fm.ascent()), line);
        y += lineHeight;
    }
}

} // namespace

void ReportDocument::drawPage(QPainter &p, const Page &page, int number, double dpi, FontCache &fonts) const
{
    // Points are 1/72 inch, so at the PDF's 1200 dpi k is about 16.67, and a 36-point margin
    // becomes 600 device pixels.
    const double k = dpi / 72.0;
    const double left = m_page.margins.left();
    const double top = m_page.margins.top();
    auto toDevice = [k](const QRectF &r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    for (const PlacedBand &placed : page.bands) {
        const Band &band = (*m_bands)[std::size_t(placed.band)];
        // Rows with an odd index, the second, fourth and so on, are filled across the whole body
        // width; bands placed with a negative row never are.
        if (band.alternateFill.isValid() && placed.row >= 0 && placed.row % 2 == 1)
            p.fillRect(toDevice(QRectF(left, top + placed.top, m_page.body().width(), placed.height)),
                       band.alternateFill);
        for (std::size_t i = 0; i < band.items.size(); ++i) {
            const Item &item = band.items[i];
            // A band may have fewer cells than items; an item without a cell draws at its own box
            // with no shift.
            const Cell *cell = i < placed.cells.size() ? &placed.cells[i] : nullptr;
            if (cell && !cell->shown)
                continue;
            // The item's box is moved from band-relative points to the page by the margins, the
            // band's top and the cell's shift, then scaled.
            const QRectF box = toDevice(item.box.translated(left, top + placed.top + (cell ? cell->dy : 0)));
            switch (item.kind) {
            case Item::Kind::Line:
                // The rule is 0.75 point thick but never thinner than one device pixel.
                p.setPen(QPen(item.color, std::max(1.0, 0.75 * k)));
                p.drawLine(box.topLeft(), box.topRight());
                break;
            case Item::Kind::Picture:
                if (i < placed.pictures.size() && !placed.pictures[i].isNull()) {
                    // Kept in proportion inside its box.
                    const QImage &img = placed.pictures[i];
                    // A 200 by 100 image in a 50 by 50 box is drawn 50 by 25, at the box's left
                    // unless centred or right-aligned.
                    QSizeF size = QSizeF(img.size()).scaled(box.size(), Qt::KeepAspectRatio);
                    QRectF target(box.topLeft(), size);
                    if (item.align & Qt::AlignHCenter)
                        target.moveLeft(box.left() + (box.width() - size.width()) / 2);
                    else if (item.align & Qt::AlignRight)
                        target.moveRight(box.right());
                    p.drawImage(target, img);
                }
                break;
            default: {
                QString text = placed.texts[i];
                // %1 becomes this page's number counted from 1, and %2 the page count.
                if (item.kind == Item::Kind::PageNumber)
                    text = item.text.arg(number).arg(pageCount());
                // Nothing is drawn for an empty text, nor for a wrapped text whose cell holds no
                // lines.
                if (text.isEmpty() || (cell && item.wraps() && cell->lines.isEmpty()))
                    break;
                // A text fitted at production carries its stepped-down size and its lines, so it
                // is drawn with that size instead of the item's.
                const bool fitted = cell && cell->fontSize > 0 && !cell->lines.isEmpty();
                print::Font face = item.font;
                if (fitted)
                    face.size = cell->fontSize;
                const auto &[font, metrics] = fonts.get(face);
                // The font and pen are set only when they change, since consecutive items often
                // share them.
                if (p.font() != font)
                    p.setFont(font);
                if (p.pen().color() != item.color)
                    p.setPen(item.color);
                // Wrapped and fitted texts draw their produced lines. Other texts draw as a single
                // line, kept whole when the item wraps outside a page footer, and cut with an
                // ellipsis otherwise.
                if (cell && (item.wraps() || fitted))
                    drawLines(p, metrics, box, (top + placed.top + cell->linesTop) * k, cell->lineHeight * k,
                              item, cell->lines);
                else
                    drawSingleLine(p, metrics, box, item, text, item.wraps() && band.kind != Band::Kind::PageFooter);
            }
            }
        }
    }
}

void ReportDocument::paint(QPainter &painter, QPagedPaintDevice &device, int first, int last) const
{
    paintPages(painter, device, first, last, false);
}

void ReportDocument::paintPages(QPainter &painter, QPagedPaintDevice &device, int first, int last,
                                bool letWindowsRepaint) const
{
    // A negative or too large last means the final page; render passes -1 to draw them all.
    if (last < 0 || last >= pageCount())
        last = pageCount() - 1;
    const double dpi = device.logicalDpiX();
    FontCache fonts(dpi, &device);
    for (int i = first; i <= last; ++i) {
        // The device is already on its first page, so a new page starts only between pages.
        if (i > first)
            device.newPage();
        drawPage(painter, m_pages[std::size_t(i)], i + 1, dpi, fonts);
        if (letWindowsRepaint)
            sys::LetWindowsRepaint();
    }
}

bool ReportDocument::render(QPagedPaintDevice &device) const
{
    print::KeepLargeBlocksInHeap();
    QPainter painter;
    // Fails when the painter cannot begin on the device; the result of end is returned, so a
    // failing end also counts as a failure.
    if (!painter.begin(&device))
        return false;
    // Printed or written while the windows stay painted; never from the preview's own painting.
    paintPages(painter, device, 0, -1, true);
    return painter.end();
}

bool ReportDocument::writePdf(const QString &file) const
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    bool ok = false;
    {
        // The writer lives in its own scope, so it is gone before the file is flushed.
        QPdfWriter writer(&out);
        // At 1200 dpi each point becomes about 16.67 device pixels in drawPage.
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Vowlist"));
        writer.setTitle(m_title);
        writer.setPageLayout(m_page.layout());
        ok = render(writer);
    }
    return ok && out.flush();
}

void PrintDocument(const ReportDocument &document)
{
    print::PainterBackend *backend = print::DefaultPrinter().painterBackend();
    // Without a painter backend on the default printer, nothing is started and a NoPrinter error
    // is thrown.
    if (!backend)
        throw print::PrintError(print::PrintError::NoPrinter, QStringLiteral("This printer cannot print reports"));
    backend->setDocumentName(document.documentName());
    QPagedPaintDevice *device = backend->beginPainted(document.pageSetup().layout());
    bool ok = false;
    // On any exception the painted job is ended as failed before the exception goes on, so the
    // backend is always closed; a render that merely returns false also ends as failed and throws
    // PrinterFailed.
    try {
        ok = document.render(*device);
    } catch (...) {
        backend->endPainted(false);
        throw;
    }
    backend->endPainted(ok);
    if (!ok)
        throw print::PrintError(print::PrintError::PrinterFailed, QStringLiteral("The report could not be printed"));
}

} // namespace report
