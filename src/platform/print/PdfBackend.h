#pragma once

#include "platform/print/PainterBackend.h"

#include <QFile>
#include <QPdfWriter>
#include <memory>

namespace print
{

// Used when no printer is installed: every document becomes a PDF file of letter-size pages,
// named by what it holds and the date and time it began, with that name as its title, in the
// printouts folder (or a folder of its own). No earlier file is replaced. Once a file is whole the user is told where it is.
class PdfBackend : public PainterBackend
{
public:
    // Without a folder, each document goes to the program's printouts folder as it then is.
    explicit PdfBackend(QString folder = QString());
    ~PdfBackend() override;
    QString deviceName() const override { return QStringLiteral("PDF"); }
    void setDocumentName(const QString &name) override { m_name = name; }
    DeviceCaps capabilities(Orientation orientation) override;
    // The file of the last document begun.
    QString lastFile() const { return m_lastFile; }

    static constexpr int kResolution = 1200;

protected:
    QPagedPaintDevice *openDevice(Orientation firstPage) override;
    void closeDevice(bool ok) override;

private:
    QString m_folder;
    QString m_name;
    QString m_lastFile;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace print
