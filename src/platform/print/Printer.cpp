/*
 * Keeps the printer object's settings and places texts and shapes on a pending page in inches,
 * whatever the scale mode. newPage and endDoc hand the pending page to the back end. The first
 * page handed over begins the job, and later pages begin new pages. Three flags track the
 * document: m_jobStarted says something was placed, m_jobOpen says the device began a job, and
 * m_pagesKept counts pages the device took whole. endDoc finishes or aborts the job, and either
 * endDoc or killDoc lets the next document pick its back end again.
 */
#include "platform/print/Printer.h"

#include "platform/print/FontMetrics.h"
#include "platform/print/PdfBackend.h"
#include "platform/print/PrintoutFile.h"
#include "platform/sys/Repaint.h"

#include <cmath>

namespace print
{

namespace
{

SystemPrinterFactory &systemPrinter()
{
    static SystemPrinterFactory f;
    return f;
}

[[noreturn]] void invalidProperty()
{
    throw PrintError(PrintError::InvalidProperty, QStringLiteral("Invalid property value"));
}

} // namespace

Printer::Printer() = default;
Printer::~Printer()
{
    killDoc();
}

void Printer::setOrientation(int orientation)
{
    if (orientation != Portrait && orientation != Landscape)
        invalidProperty();
    m_orientation = orientation;
}

void Printer::setScaleMode(int mode)
{
    switch (mode) {
    case Twips:
    case Points:
    case Inches:
    case Millimetres:
    case Centimetres:
        m_scaleMode = mode;
        return;
    default:
        invalidProperty();
    }
}

void Printer::setColorMode(int mode)
{
    // 1 is monochrome and 2 is colour; anything else is refused before the mode changes.
    if (mode != 1 && mode != 2)
        invalidProperty();
    m_colorMode = mode;
}

double Printer::unitsPerInch() const
{
    switch (m_scaleMode) {
    case Points:
        return 72.0;
    case Inches:
        return 1.0;
    case Millimetres:
        return 25.4;
    case Centimetres:
        return 2.54;
    default:
        // Twips is the default case: 1440 per inch.
        return 1440.0;
    }
}

void Printer::setCurrentX(double x)
{
    if (!std::isfinite(x))
        invalidProperty();
    // Positions are kept in inches, so changing the scale mode keeps the place. For example, 1440
    // twips stored as 1 inch reads back as 72 in points.
    m_x = x / unitsPerInch();
}

void Printer::setCurrentY(double y)
{
    if (!std::isfinite(y))
        invalidProperty();
    m_y = y / unitsPerInch();
}

double Printer::currentX() const
{
    return m_x * unitsPerInch();
}

double Printer::currentY() const
{
    return m_y * unitsPerInch();
}

void Printer::setForeColor(std::int64_t rgb)
{
    // Refuses anything outside 24-bit RGB, including negative values.
    if (rgb < 0 || rgb > 0xFFFFFF)
        invalidProperty();
    m_color = static_cast<std::uint32_t>(rgb);
}

void Printer::setFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        invalidProperty();
    m_font.name = name;
}

void Printer::setFontSize(double points)
{
    if (!std::isfinite(points) || points <= 0 || points > 2048)
        invalidProperty();
    m_font.size = points;
}

void Printer::setFontBold(bool bold)
{
    m_font.bold = bold;
}

void Printer::setFontItalic(bool italic)
{
    m_font.italic = italic;
}

PrinterBackend &Printer::backend()
{
    if (m_fixed)
        return *m_fixed;
    // Chosen again for every document, so a printer installed meanwhile is used.
    if (!m_auto) {
        // An empty factory and a factory returning nullptr both lead to a PDF back end.
        if (systemPrinter())
            m_auto = systemPrinter()();
        if (!m_auto)
            m_auto = std::make_shared<PdfBackend>();
    }
    return *m_auto;
}

void setSystemPrinter(SystemPrinterFactory factory)
{
    systemPrinter() = std::move(factory);
}

PainterBackend *Printer::painterBackend()
{
    // Returns nullptr for a back end that is not a PainterBackend.
    return dynamic_cast<PainterBackend *>(&backend());
}

void Printer::print(const QString &text, bool lineBreak)
{
    // A page takes the orientation set when its first item is placed; later changes wait for the
    // next page.
    if (m_pending.empty())
        m_pageOrientation = m_orientation;
    m_jobStarted = true;
    // In monochrome mode every text is recorded in colour 0 whatever the fore colour is.
    m_pending.push_back({text, m_font, m_colorMode == 2 ? m_color : 0u, m_x, m_y, std::nullopt});
    if (lineBreak) {
        m_x = 0;
        m_y += lineHeightInches(m_font);
    } else {
        m_x += textWidthInches(m_font, text);
    }
}

void Printer::drawShape(Shape shape)
{
    const double u = unitsPerInch();
    // Each coordinate and the width is checked as a number and converted to inches. For example,
    // 72 in points becomes 1 inch.
    for (double *v : {&shape.x1, &shape.y1, &shape.x2, &shape.y2, &shape.width}) {
        if (!std::isfinite(*v))
            invalidProperty();
        *v /= u;
    }
    // The width is checked after conversion, which keeps its sign.
    if (shape.width < 0 || shape.color > 0xFFFFFF || (shape.fill && *shape.fill > 0xFFFFFF))
        invalidProperty();
    if (m_pending.empty())
        m_pageOrientation = m_orientation;
    m_jobStarted = true;
    m_pending.push_back({QString(), m_font, 0, 0, 0, shape});
}

void Printer::flushPage()
{
    if (m_pending.empty())
        return;
    std::vector<Pending> page;
    // The pending items are taken before any back-end call, so a failing page leaves nothing
    // pending to retry.
    page.swap(m_pending);
    PrinterBackend &b = backend();
    // Only the first page handed over names and begins the job; every later one begins a new page
    // on it.
    if (!m_jobOpen) {
        b.setDocumentName(m_documentName);
        b.beginJob(static_cast<Orientation>(m_pageOrientation));
        m_jobOpen = true;
    } else {
        b.beginPage(static_cast<Orientation>(m_pageOrientation));
    }
    // A device that fails partway through the page keeps none of it.
    try {
        for (const Pending &p : page) {
            if (p.shape)
                b.drawShape(*p.shape);
            else
                b.drawText(p.text, p.font, p.color, p.x, p.y);
        }
        b.endPage();
    } catch (...) {
        // The back end drops what it had of the failed page, then the error goes to the caller.
        b.discardPage();
        throw;
    }
    ++m_pagesKept;
    // A run of thousands of pages keeps the windows painted: the notice over it, its progress.
    sys::LetWindowsRepaint();
}

void Printer::newPage()
{
    m_x = 0;
    m_y = 0;
    flushPage();
}

void Printer::discardPage()
{
    m_pending.clear();
    m_x = 0;
    m_y = 0;
    if (!m_jobOpen)
        m_jobStarted = false;
}

void Printer::endDoc()
{
    m_x = 0;
    m_y = 0;
    try {
        // A page that fails at the end takes the whole document with it.
        flushPage();
    } catch (...) {
        killDoc();
        throw;
    }
    const bool wasOpen = m_jobOpen;
    const bool anyPage = m_pagesKept > 0;
    m_documentName.clear();
    m_jobOpen = false;
    m_jobStarted = false;
    m_pagesKept = 0;
    // Taking m_auto here lets the next document choose its printer again.
    std::shared_ptr<PrinterBackend> b = m_fixed ? m_fixed : std::move(m_auto);
    m_auto.reset();
    if (wasOpen && b) {
        if (!anyPage) {
            b->abortJob(); // every page was dropped: no empty document goes out
            return;
        }
        b->endJob();
        // A back end that does not print, such as the image preview, reports no delivery.
        if (!b->prints())
            return;
        const auto *pdf = dynamic_cast<const PdfBackend *>(b.get());
        // A PDF is reported by its file path, and any other device by its name.
        NoteDelivered(pdf ? Delivery{QString(), pdf->lastFile()} : Delivery{b->deviceName(), QString()});
    }
}

void Printer::killDoc()
{
    m_pending.clear();
    // Only a job the device began needs aborting; before the first page is handed over there is
    // nothing to tell it.
    if (m_jobOpen)
        backend().abortJob();
    m_jobOpen = false;
    m_jobStarted = false;
    m_pagesKept = 0;
    m_documentName.clear();
    m_x = 0;
    m_y = 0;
    if (!m_fixed)
        m_auto.reset();
}

QString Printer::deviceName()
{
    return backend().deviceName();
}

DeviceCaps Printer::capabilities()
{
    return backend().capabilities(static_cast<Orientation>(m_orientation));
}

int Printer::deviceCaps(int index)
{
    const DeviceCaps c = capabilities();
    switch (index) {
    case 88:
        return c.logPixelsX;
    case 90:
        return c.logPixelsY;
    case 110:
        return c.physicalWidth;
    case 111:
        return c.physicalHeight;
    case 8:
        return c.horzRes;
    case 10:
        return c.vertRes;
    case 112:
        return c.physicalOffsetX;
    case 113:
        return c.physicalOffsetY;
    default:
        return 0;
    }
}

void Printer::setBackend(std::shared_ptr<PrinterBackend> backend)
{
    // Any document in progress is aborted on the old back end before the new one replaces it.
    killDoc();
    m_fixed = std::move(backend);
}

Printer &DefaultPrinter()
{
    static Printer printer;
    return printer;
}

} // namespace print
