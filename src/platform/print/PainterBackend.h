#pragma once

#include "platform/print/PrinterBackend.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <optional>
#include <vector>

namespace print
{

// Draws one placed text with the painter's font and pen set from it: position in inches from the
// device's origin, the line's top at y. Blank texts draw nothing.
void drawPlacedText(QPainter &painter, double dpi, const QString &text, const Font &font, std::uint32_t color,
                    double x, double y);

// Draws one shape in inches from the device's origin, antialiased; the painter's pen and brush
// are left as they were.
void drawPlacedShape(QPainter &painter, double dpi, const Shape &shape);

// The one renderer of every real back end: draws each placed text with QPainter on a paged
// device (a printer or a PDF writer) of the letter-size page. A page reaches the device only
// when it ends, since a page begun on the device cannot be taken back; the device opens with
// the first page that ends.
class PainterBackend : public PrinterBackend
{
public:
    ~PainterBackend() override;
    void beginJob(Orientation firstPage) override;
    void beginPage(Orientation orientation) override;
    void drawText(const QString &text, const Font &font, std::uint32_t color, double x, double y) override;
    void drawShape(const Shape &shape) override;
    void endPage() override;
    void discardPage() override;
    void endJob() override;
    void abortJob() override;

    // A document drawn with the caller's own painter (reports): the device set up for the
    // page layout. Throws PrintError when it cannot be opened.
    QPagedPaintDevice *beginPainted(const QPageLayout &layout);
    // Hands the document over (ok) or drops it; throws PrintError when it was not handed over.
    void endPainted(bool ok);

protected:
    // The device of one document, set up for its first page; throws PrintError when it
    // cannot be opened.
    virtual QPagedPaintDevice *openDevice(Orientation firstPage) = 0;
    // Called once the painter is done with the device; ok is false when drawing failed or
    // the document is dropped. Throws PrintError when the document could not be handed over.
    virtual void closeDevice(bool ok) = 0;

private:
    struct PageText {
        QString text{};
        Font font{};
        std::uint32_t color;
        double x, y;
        std::optional<Shape> shape{}; // set for a shape instead of a text
    };
    void paint(const PageText &t);

    std::vector<PageText> m_page; // the page in progress
    bool m_pageOpen = false;
    Orientation m_pageOrientation = Portrait;
    QPainter m_painter;
    QPagedPaintDevice *m_device = nullptr;
    double m_dpi = 0;
    Font m_font;
    bool m_fontSet = false;
    std::uint32_t m_color = 0;
    bool m_colorSet = false;
};

} // namespace print
