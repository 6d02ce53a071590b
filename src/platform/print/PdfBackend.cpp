#include "platform/print/PdfBackend.h"

#include <QDateTime>
#include <QDir>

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
    c.physicalWidth = c.horzRes = static_cast<int>((landscape ? 11.0 : 8.5) * kResolution);
    c.physicalHeight = c.vertRes = static_cast<int>((landscape ? 8.5 : 11.0) * kResolution);
    return c;
}

QPagedPaintDevice *PdfBackend::openDevice(Orientation firstPage)
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        throw PrintError(PrintError::PrinterFailed,
                         QStringLiteral("The folder for printouts cannot be made"));
    const QString stem = QDir(m_folder).filePath(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss-zzz")));
    // NewOnly makes the file or fails: an earlier printout of the same moment keeps its file.
    for (int n = 1; n < 10000; ++n) {
        const QString name =
            n == 1 ? stem + QStringLiteral(".pdf") : stem + QStringLiteral(" (%1).pdf").arg(n);
        auto file = std::make_unique<QFile>(name);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_file = std::move(file);
            m_lastFile = name;
            break;
        }
        if (!QFile::exists(name))
            throw PrintError(PrintError::PrinterFailed,
                             QStringLiteral("The printout cannot be written: %1").arg(file->errorString()));
    }
    if (!m_file)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("No free name for the printout"));
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(kResolution);
    m_writer->setCreator(QStringLiteral("Vowlist"));
    m_writer->setPageLayout(QPageLayout(
        QPageSize(QPageSize::Letter), firstPage == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
    return m_writer.get();
}

void PdfBackend::closeDevice(bool ok)
{
    m_writer.reset();
    if (!m_file)
        return;
    const bool flushed = m_file->flush();
    m_file->close();
    const QString name = m_file->fileName();
    m_file.reset();
    if (!ok)
        QFile::remove(name); // an unfinished document is no printout
    if (ok && !flushed)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("The printout could not be written"));
}

} // namespace print
