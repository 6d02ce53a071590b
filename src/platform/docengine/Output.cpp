/*
 * Sends a document to a PDF file, to the default printer, or to a new printout file, and sends it
 * to a recorder instead whenever one is set. A function-local static Destinations holds the
 * recorder, the last printout path, and the serial and revision of the last document saved.
 * SaveAsPdf records these only after a successful commit. When there is no printer, Print can then
 * copy that saved file instead of drawing the document again. Drawing always goes through Render
 * onto a PainterCanvas over a QPdfWriter or QPrinter.
 */
#include "platform/docengine/Output.h"

#include "platform/docengine/RecordingEngine.h"
#include "platform/docengine/Renderer.h"
#include "platform/print/HeapTuning.h"
#include "platform/print/PrinterBackend.h"
#include "platform/print/PrintoutFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace docengine
{

namespace
{

// PDF files are drawn at this resolution.
constexpr int kPdfDpi = 1200;

struct Destinations {
    std::shared_ptr<RecordingEngine> recorder;
    QString lastPrintout;
    // The last document saved, as it was then: a printout of it as it still is is that file.
    std::uint64_t savedSerial = 0;
    std::uint64_t savedRevision = 0;
    QString savedFile;
};

Destinations &Current()
{
    // Built on first use and shared by every call in this file.
    static Destinations d;
    return d;
}

void ToPdf(const Document &document, QIODevice &device, int copies, const PageWatch &watch = {})
{
    print::KeepLargeBlocksInHeap();
    QPdfWriter writer(&device);
    writer.setResolution(kPdfDpi);
    writer.setCreator(QStringLiteral("Vowlist"));
    writer.setTitle(document.title());
    PainterCanvas canvas(writer);
    Render(document, canvas, copies, watch);
    // SaveAsPdf re-throws this failure as SaveFailed with the same description.
    if (!canvas.finish())
        throw DocError(DocError::Kind::PrinterFailed, QStringLiteral("The document could not be drawn"));
}

} // namespace

void SetRecorder(std::shared_ptr<RecordingEngine> recorder)
{
    Current().recorder = std::move(recorder);
}

QString PrintDeviceName()
{
    if (Current().recorder)
        return Current().recorder->deviceName();
    const QString printer = QPrinterInfo::defaultPrinterName();
    // With no default printer, printing writes a PDF printout file, so the device reads as "PDF".
    return printer.isEmpty() ? QStringLiteral("PDF") : printer;
}

QString LastPrintoutFile()
{
    return Current().lastPrintout;
}

namespace
{

[[noreturn]] void NotSaved(const QString &file, const QString &reason)
{
    const QString shown = QDir::toNativeSeparators(file);
    // The description keeps the path as given. The user text shows native separators and names the
    // folder to check.
    throw DocError(DocError::Kind::SaveFailed, QStringLiteral("The document cannot be saved as %1: %2").arg(file, reason),
                   QStringLiteral("Nothing could be printed, because the document of the print cannot be saved as "
                                  "%1: %2.\r\nMake room on the disk and make sure you may write in the folder %3, then "
                                  "print again.")
                       .arg(shown, reason, QDir::toNativeSeparators(QFileInfo(file).absolutePath())));
}

} // namespace

void SaveAsPdf(const Document &document, const QString &file, const PageWatch &watch)
{
    // QSaveFile replaces the target only on commit, so a failure at any step leaves an existing
    // file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        NotSaved(file, out.errorString());
    try {
        ToPdf(document, out, 1, watch);
    } catch (const DocError &e) {
        NotSaved(file, e.description());
    }
    if (!out.commit())
        NotSaved(file, out.errorString());
    // Recorded only after the commit, so CopySaved never points at a file that was not written.
    Current().savedSerial = document.serial();
    Current().savedRevision = document.revision();
    Current().savedFile = file;
    if (Current().recorder)
        Current().recorder->saved(file, document);
}

namespace
{

// Writes the saved file of the document into the printout when the document is still as it
// was saved; false when it is not (the document must be drawn).
bool CopySaved(const Document &document, int copies, QFile &printout)
{
    const Destinations &d = Current();
    // The saved file holds exactly one copy of the document as it was. Any later edit changes the
    // revision, and another document has another serial.
    if (copies != 1 || d.savedSerial != document.serial() || d.savedRevision != document.revision())
        return false;
    QFile saved(d.savedFile);
    // An unreadable saved file is not an error; the caller draws the document instead.
    if (!saved.open(QIODevice::ReadOnly))
        return false;
    while (!saved.atEnd()) {
        // Copied in chunks of 1 MiB rather than read whole.
        const QByteArray chunk = saved.read(1 << 20);
        // An empty chunk before the end counts as a failure, like a short write.
        if (chunk.isEmpty() || printout.write(chunk) != chunk.size()) {
            const print::PrintError e = print::PrintoutNotWritten(printout.fileName(), printout.errorString());
            throw DocError(DocError::Kind::PrinterFailed, e.description(), e.userText());
        }
    }
    return true;
}

} // namespace

void Print(const Document &document, int copies)
{
    Destinations &d = Current();
    // A recorder takes the job in place of any printer or file.
    if (d.recorder) {
        d.recorder->print(document, copies);
        print::NoteDelivered({d.recorder->deviceName(), QString()});
        return;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        // The copies are drawn into the one job, so every driver prints them alike.
        print::KeepLargeBlocksInHeap();
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::NativeFormat);
        // Full-page mode puts the drawing origin at the paper's corner rather than the printable
        // area's.
        printer.setFullPage(true);
        // Render draws all the copies itself, so the driver is asked for only one.
        printer.setCopyCount(1);
        printer.setDocName(document.title().isEmpty() ? QStringLiteral("Vowlist") : document.title());
        PainterCanvas canvas(printer);
        Render(document, canvas, copies);
        if (!canvas.finish())
            throw DocError(DocError::Kind::PrinterFailed,
                           QStringLiteral("The printer %1 did not take the document").arg(info.printerName()));
        print::NoteDelivered({info.printerName(), QString()});
        return;
    }
    // Without a printer, the job becomes a new printout file.
    std::unique_ptr<QFile> file;
    try {
        file = print::OpenNewPrintout(document.title());
    } catch (const print::PrintError &e) {
        throw DocError(DocError::Kind::PrinterFailed, e.description(), e.userText());
    }
    const QString name = file->fileName();
    try {
        if (!CopySaved(document, copies, *file))
            ToPdf(document, *file, copies);
    } catch (...) {
        file->close();
        QFile::remove(name); // an unfinished document is no printout
        throw;
    }
    // A failed flush also leaves no partial printout behind.
    if (!file->flush()) {
        const print::PrintError e = print::PrintoutNotWritten(name, file->errorString());
        file->close();
        QFile::remove(name);
        throw DocError(DocError::Kind::PrinterFailed, e.description(), e.userText());
    }
    file->close();
    // Recorded only once the printout is complete.
    d.lastPrintout = name;
    print::NoteDelivered({QString(), name});
    print::TellPrintoutWritten(name);
}

} // namespace docengine
