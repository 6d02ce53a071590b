#pragma once

#include "platform/print/PainterBackend.h"

#include <QPrinter>
#include <memory>
#include <optional>

namespace print
{

// The system's default printer (CUPS), letter-size pages, one print job per document.
class SystemPrinterBackend : public PainterBackend
{
public:
    SystemPrinterBackend();
    ~SystemPrinterBackend() override;
    // Whether the system has a default printer.
    static bool available();
    QString deviceName() const override { return m_name; }
    void setDocumentName(const QString &name) override { m_documentName = name; }
    DeviceCaps capabilities(Orientation orientation) override;

protected:
    QPagedPaintDevice *openDevice(Orientation firstPage) override;
    void closeDevice(bool ok) override;

private:
    std::unique_ptr<QPrinter> makePrinter(Orientation orientation) const;

    QString m_name;
    QString m_documentName;
    std::unique_ptr<QPrinter> m_printer;
    std::optional<DeviceCaps> m_caps[2]; // asked once per orientation: each asks the print system
};

// Makes the system's default printer the printer object's, whenever one is installed.
void UseSystemPrinter();

} // namespace print
