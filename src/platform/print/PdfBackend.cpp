/*
 * Turns each document into a PDF file of letter-size pages at 1200 dots per inch. openDevice
 * creates a new printout file and a QPdfWriter on it. closeDevice destroys the writer and then
 * flushes and closes the file. A failed document's file is removed; a finished one is reported, or
 * an error is thrown if it could not be written.
 */
#include "platform/print/PdfBackend.h"

#include "platform/print/PrintoutFile.h"

namespace print
{

PdfBackend::PdfBackend(QString folder) : m_folder(std::move(folder)) {}

PdfBackend::~PdfBackend()
{
    abortJob();
}

DeviceCaps PdfBackend::capabilities(Orientation orientation)
{
    DeviceCaps c;
    c.logPixelsX = c.logPixelsY = kResolution;
    const bool landscape = orientation == Landscape;
    // Letter size in dots: portrait is 8.5 × 1200 = 10200 wide and 11 × 1200 = 13200 high, and
    // landscape swaps the two.
    c.physicalWidth = c.horzRes = static_cast<int>((landscape ? 11.0 : 8.5) * kResolution);
    c.physicalHeight = c.vertRes = static_cast<int>((landscape ? 8.5 : 11.0) * kResolution);
    return c;
}

QPagedPaintDevice *PdfBackend::openDevice(Orientation firstPage)
{
    // An empty folder means the printouts folder is looked up at the moment each document opens.
    m_file = OpenNewPrintout(m_name, m_folder.isEmpty() ? PrintoutFolder() : m_folder);
    m_lastFile = m_file->fileName();
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(kResolution);
    m_writer->setCreator(QStringLiteral("Vowlist"));
    m_writer->setTitle(m_name);
    m_writer->setPageLayout(QPageLayout(
        QPageSize(QPageSize::Letter), firstPage == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
    return m_writer.get();
}

void PdfBackend::closeDevice(bool ok)
{
    // The writer is destroyed first so it finishes writing into the file before the file is
    // flushed.
    m_writer.reset();
    if (!m_file)
        return;
    const bool flushed = m_file->flush();
    // The error text is read before close, which could clear it.
    const QString why = flushed ? QString() : m_file->errorString();
    m_file->close();
    const QString name = m_file->fileName();
    m_file.reset();
    if (!ok)
        QFile::remove(name); // an unfinished document is no printout
    if (ok && !flushed)
        throw PrintoutNotWritten(name, why);
    if (ok)
        TellPrintoutWritten(name);
}

} // namespace print
