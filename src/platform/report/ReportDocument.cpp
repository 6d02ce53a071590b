#include "platform/report/ReportDocument.h"

#include "platform/print/FontMetrics.h"
#include "platform/print/PainterBackend.h"
#include "platform/print/Printer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

namespace report
{

ReportDocument::ReportDocument(PageSetup page, std::shared_ptr<const std::vector<Band>> bands, QString title)
    : m_page(std::move(page)), m_bands(std::move(bands)), m_title(std::move(title))
{
}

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

void drawSingleLine(QPainter &p, const QRectF &r, const Item &item, const QString &text)
{
    const QFontMetricsF fm(p.font(), p.device());
    const QString shown = fm.elidedText(oneLine(text), Qt::ElideRight, r.width());
    p.drawText(r, int(item.align) | Qt::TextSingleLine, shown);
}

// As many lines as the box holds; when the text goes on, the last line ends in an ellipsis.
void drawWrapped(QPainter &p, const QRectF &r, const Item &item, const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    plain.replace(QLatin1Char('\n'), QChar::LineSeparator).replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QFontMetricsF fm(p.font(), p.device());
    const int maxLines = std::max(1, int(r.height() / fm.lineSpacing()));
    QTextLayout layout(plain, p.font(), p.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    bool more = false;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(r.width());
        if (lines.size() == maxLines) {
            more = true;
            break;
        }
        lines << plain.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (more && !lines.isEmpty())
        lines.back() = fm.elidedText(oneLine(lines.back()).trimmed() + QStringLiteral(" \u2026"), Qt::ElideRight,
                                     r.width());
    const Qt::Alignment horizontal = item.align & Qt::AlignHorizontal_Mask;
    double y = r.top();
    for (const QString &line : lines) {
        p.drawText(QRectF(r.left(), y, r.width(), fm.lineSpacing()), int(horizontal | Qt::AlignTop) | Qt::TextSingleLine,
                   oneLine(line).trimmed());
        y += fm.lineSpacing();
    }
}

} // namespace

void ReportDocument::drawPage(QPainter &p, const Page &page, int number, double dpi) const
{
    const double k = dpi / 72.0;
    const double left = m_page.margins.left();
    const double top = m_page.margins.top();
    auto toDevice = [k](const QRectF &r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    for (const PlacedBand &placed : page.bands) {
        const Band &band = (*m_bands)[std::size_t(placed.band)];
        if (band.alternateFill.isValid() && placed.row >= 0 && placed.row % 2 == 1)
            p.fillRect(toDevice(QRectF(left, top + placed.top, m_page.body().width(), band.height)),
                       band.alternateFill);
        for (std::size_t i = 0; i < band.items.size(); ++i) {
            const Item &item = band.items[i];
            const QRectF box = toDevice(item.box.translated(left, top + placed.top));
            switch (item.kind) {
            case Item::Kind::Line:
                p.setPen(QPen(item.color, std::max(1.0, 0.75 * k)));
                p.drawLine(box.topLeft(), box.topRight());
                break;
            case Item::Kind::Picture:
                if (i < placed.pictures.size() && !placed.pictures[i].isNull()) {
                    // Kept in proportion inside its box.
                    const QImage &img = placed.pictures[i];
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
                if (item.kind == Item::Kind::PageNumber)
                    text = item.text.arg(number).arg(pageCount());
                if (text.isEmpty())
                    break;
                p.setFont(print::toQFont(item.font, dpi));
                p.setPen(item.color);
                if (item.wrap)
                    drawWrapped(p, box, item, text);
                else
                    drawSingleLine(p, box, item, text);
            }
            }
        }
    }
}

void ReportDocument::paint(QPainter &painter, QPagedPaintDevice &device, int first, int last) const
{
    if (last < 0 || last >= pageCount())
        last = pageCount() - 1;
    const double dpi = device.logicalDpiX();
    for (int i = first; i <= last; ++i) {
        if (i > first)
            device.newPage();
        drawPage(painter, m_pages[std::size_t(i)], i + 1, dpi);
    }
}

bool ReportDocument::render(QPagedPaintDevice &device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    paint(painter, device);
    return painter.end();
}

bool ReportDocument::writePdf(const QString &file) const
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    bool ok = false;
    {
        QPdfWriter writer(&out);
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
    if (!backend)
        throw print::PrintError(print::PrintError::NoPrinter, QStringLiteral("This printer cannot print reports"));
    QPagedPaintDevice *device = backend->beginPainted(document.pageSetup().layout());
    bool ok = false;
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
