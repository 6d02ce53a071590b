/*
 * Renders each page into a sheet-sized QImage while keeping the recorder's record. Every beginJob
 * or beginPage call appends a white image. Drawing always goes into the newest image, after the
 * recorder has logged the call. The printable-area offset from capabilities() shifts every text
 * and shape. discardPage drops the newest image only when the recorder really dropped a page, so
 * images and recorded pages stay paired.
 */
#include "platform/print/ImageBackend.h"

#include "platform/print/FontMetrics.h"
#include "platform/print/PainterBackend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace print
{

namespace
{

// Drawing lays a line out whole: of a line of thousands of letters only a start wider than the
// rest of the page is drawn (no letter is narrower than half a pixel). A line with letters
// written right to left is drawn whole, as its start need not stand at its left.
QString partOnPage(const QString &text, const QFont &font, double roomPx)
{
    // Texts shorter than this are drawn whole without any measuring.
    constexpr qsizetype kLong = 1000;
    if (text.size() < kLong)
        return text;
    // At least half a pixel per letter means n letters fill 2n pixels or more, plus a margin of
    // 16. For example, roomPx 300 gives n = 616. A negative room still gives 16.
    qsizetype n = qsizetype(std::max(0.0, roomPx)) * 2 + 16;
    if (n >= text.size())
        return text;
    // Stops the cut from splitting a surrogate pair.
    if (text[n - 1].isHighSurrogate())
        --n;
    // Scans the whole text, not just its head, because one right-to-left letter anywhere makes the
    // whole text drawn.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(u)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return text;
        default:
            break;
        }
    }
    QString head = text.left(n);
    // Keeps the head only if it really runs past the room. If it falls short, for example because
    // the letters are narrow, the whole text is drawn.
    return QFontMetricsF(font).horizontalAdvance(head) > roomPx ? head : text;
}

} // namespace

ImageBackend::ImageBackend(double dpi) : m_dpi(dpi) {}

void ImageBackend::addImage(Orientation orientation)
{
    const DeviceCaps caps = capabilities(orientation);
    // Falls back to 8.5 by 11 inches when the device reports no resolution. Example: physicalWidth
    // 10200 at 1200 per inch is 8.5 inches, which is 816 pixels at 96 dpi.
    const double w = caps.logPixelsX > 0 ? double(caps.physicalWidth) / caps.logPixelsX : 8.5;
    const double h = caps.logPixelsY > 0 ? double(caps.physicalHeight) / caps.logPixelsY : 11.0;
    QImage image(qRound(w * m_dpi), qRound(h * m_dpi), QImage::Format_RGB32);
    // Stores the resolution in the image: 96 dpi becomes 96 / 0.0254, rounded to 3780 dots per
    // metre.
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
    // The offset follows the orientation of the last page the recorder holds, so a landscape page
    // uses landscape offsets.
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
    // The pixels from the text's start on the sheet to the image's right edge. partOnPage uses
    // this to cut very long lines.
    const double room = m_images.back().width() - (x + offset.x()) * m_dpi;
    drawPlacedText(painter, m_dpi, partOnPage(text, toQFont(font, m_dpi), room), font, color, x + offset.x(),
                   y + offset.y());
}

void ImageBackend::drawShape(const Shape &shape)
{
    RecordingBackend::drawShape(shape);
    const QPointF offset = offsetInches();
    QPainter painter(&m_images.back());
    // Moves the painter by the offset in pixels, so the shape's own inch coordinates stay
    // unchanged.
    painter.translate(offset * m_dpi);
    drawPlacedShape(painter, m_dpi, shape);
}

void ImageBackend::discardPage()
{
    // Compares page counts, because the recorder may have had no page to drop.
    const std::size_t before = pages().size();
    RecordingBackend::discardPage();
    if (pages().size() < before)
        m_images.pop_back();
}

} // namespace print
