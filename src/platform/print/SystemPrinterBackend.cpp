/*
 * Prints through Qt's QPrinter to the system default printer, whose name is taken when the back
 * end is made. Device capabilities are measured once per orientation on a QPrinter made only for
 * that measurement, then kept. openDevice makes the QPrinter a document is painted on, and
 * closeDevice drops it, aborting the job unless told it went well.
 */
#include "platform/print/SystemPrinterBackend.h"

#include "platform/print/Printer.h"

#include <QPrinterInfo>

namespace print
{

SystemPrinterBackend::SystemPrinterBackend() : m_name(QPrinterInfo::defaultPrinterName()) {}

SystemPrinterBackend::~SystemPrinterBackend()
{
    abortJob();
}

bool SystemPrinterBackend::available()
{
    return !QPrinterInfo::defaultPrinterName().isEmpty();
}

std::unique_ptr<QPrinter> SystemPrinterBackend::makePrinter(Orientation orientation) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_name);
    // The printer may have gone since construction, and an empty name finds none.
    if (m_name.isEmpty() || info.isNull())
        throw PrintError(PrintError::NoPrinter, QStringLiteral("No default printer is installed")).refusingDocument();
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The page rect is then only the printable area, so its distance from the paper's corner gives
    // the unreachable margin.
    printer->setFullPage(false);
    printer->setDocName(m_documentName.isEmpty() ? QStringLiteral("Vowlist") : m_documentName);
    return printer;
}

DeviceCaps SystemPrinterBackend::capabilities(Orientation orientation)
{
    // Index 0 is portrait and 1 is landscape. A makePrinter that throws leaves nothing cached, so
    // the next call asks again.
    std::optional<DeviceCaps> &cached = m_caps[orientation == Landscape ? 1 : 0];
    if (cached)
        return *cached;
    const std::unique_ptr<QPrinter> p = makePrinter(orientation);
    const QRectF paper = p->paperRect(QPrinter::DevicePixel);
    const QRectF page = p->pageRect(QPrinter::DevicePixel);
    DeviceCaps c;
    c.logPixelsX = p->logicalDpiX();
    c.logPixelsY = p->logicalDpiY();
    c.physicalWidth = qRound(paper.width());
    c.physicalHeight = qRound(paper.height());
    c.horzRes = qRound(page.width());
    c.vertRes = qRound(page.height());
    c.physicalOffsetX = qRound(page.left() - paper.left());
    c.physicalOffsetY = qRound(page.top() - paper.top());
    cached = c;
    return c;
}

QPagedPaintDevice *SystemPrinterBackend::openDevice(Orientation firstPage)
{
    m_printer = makePrinter(firstPage);
    return m_printer.get();
}

void SystemPrinterBackend::closeDevice(bool ok)
{
    // Only a failed document is aborted; otherwise dropping the printer ends the job.
    if (m_printer && !ok)
        m_printer->abort();
    m_printer.reset();
}

void UseSystemPrinter()
{
    // Checked on each call: with no default printer it returns null, otherwise a new back end.
    setSystemPrinter([]() -> std::shared_ptr<PrinterBackend> {
        if (!SystemPrinterBackend::available())
            return nullptr;
        return std::make_shared<SystemPrinterBackend>();
    });
}

} // namespace print
