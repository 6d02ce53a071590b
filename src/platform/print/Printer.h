#pragma once

#include "platform/print/PrinterBackend.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace print
{

class PainterBackend;

// The printer object: page orientation, scale, colour mode, font, text colour and the current
// position, text placed line by line, pages and documents, the device name and capabilities.
// Output goes to a back end: the system's default printer, PDF files when none is installed,
// or a recorder that tests read.
class Printer
{
public:
    // Scale modes: positions and lengths in twips (the start), points, inches, millimetres or
    // centimetres.
    enum ScaleMode : int { Twips = 1, Points = 2, Inches = 5, Millimetres = 6, Centimetres = 7 };

    Printer();
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // 1 portrait or 2 landscape, for the next page begun; anything else is refused.
    void setOrientation(int orientation);
    int orientation() const { return m_orientation; }
    void setScaleMode(int mode);
    int scaleMode() const { return m_scaleMode; }
    // 1 monochrome or 2 colour.
    void setColorMode(int mode);
    int colorMode() const { return m_colorMode; }

    // Where the next text starts, in the scale's units from the top-left corner of the
    // printable area.
    void setCurrentX(double x);
    void setCurrentY(double y);
    double currentX() const;
    double currentY() const;

    // RGB with red in the low byte.
    void setForeColor(std::int64_t rgb);
    std::uint32_t foreColor() const { return m_color; }
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    const Font &font() const { return m_font; }

    // Places a text at the current position. With a line break the position then returns to
    // the left edge and moves down one line of the current font (an empty text too); without,
    // it moves to the end of the text.
    void printLine(const QString &text) { print(text, true); }
    void printText(const QString &text) { print(text, false); }
    void print(const QString &text, bool lineBreak);
    // Places a line, box or oval on the current page among its texts, in the order given;
    // positions and the outline's width in the scale's units. The current position stays.
    // Refuses what is no number or no colour.
    void drawShape(Shape shape);

    // What the next document holds ("Outside envelopes - Wedding"), for its job on a printer or
    // its PDF file's name and title. A document ended or dropped takes it along, so no other
    // print can take it; set it before the first page.
    void setDocumentName(const QString &name) { m_documentName = name; }
    const QString &documentName() const { return m_documentName; }

    // Texts are handed to the device page by page, so that a page can still be dropped.
    // Ends the current page when anything was placed on it; the next text begins a new page.
    // Throws PrintError when the device fails on the page; nothing of it is then printed.
    void newPage();
    // Drops what was placed on the current page since it began; nothing of it is printed.
    void discardPage();
    // Finishes the document and hands it over; the next text begins a new document.
    void endDoc();
    // Drops the document in progress.
    void killDoc();
    bool documentOpen() const { return m_jobStarted; }
    bool pageOpen() const { return !m_pending.empty(); }

    // Name of the device the next document goes to; "PDF" when no printer is installed.
    QString deviceName();
    // The device's page for the current orientation. Throws PrintError without a device.
    DeviceCaps capabilities();
    // One capability by the platform's index numbers (88, 90, 110, 111, 8, 10, 112, 113);
    // 0 for any other index.
    int deviceCaps(int index);

    // A fixed back end (tests); without one every document goes to the default printer,
    // or to a PDF file in the printouts folder (PrintoutFile.h) when there is none.
    void setBackend(std::shared_ptr<PrinterBackend> backend);
    // The back end of the next document for pages drawn with a painter of their own;
    // nullptr when the back end draws no pages (the recorder of the tests).
    PainterBackend *painterBackend();

private:
    PrinterBackend &backend();
    double unitsPerInch() const;
    void flushPage();

    struct Pending {
        QString text;
        Font font;
        std::uint32_t color;
        double x, y;
        std::optional<Shape> shape; // set for a shape instead of a text
    };

    std::shared_ptr<PrinterBackend> m_fixed;
    std::shared_ptr<PrinterBackend> m_auto;
    int m_orientation = Portrait;
    int m_scaleMode = Twips;
    int m_colorMode = 2; // what a colour printer's driver starts with
    std::uint32_t m_color = 0;
    Font m_font;
    double m_x = 0; // inches
    double m_y = 0;
    bool m_jobOpen = false;    // the device has begun the document
    bool m_jobStarted = false; // a page of the document has been placed, handed over or not
    int m_pagesKept = 0;       // pages of the open document the device took whole
    int m_pageOrientation = Portrait;
    std::vector<Pending> m_pending;
    QString m_documentName;
};

// The program's printer object.
Printer &DefaultPrinter();

// The system's default printer as a back end, or nullptr when none is installed; asked for
// every document. Without a factory (a program that does not print on paper) every document
// goes to a PDF file.
using SystemPrinterFactory = std::function<std::shared_ptr<PrinterBackend>()>;
void setSystemPrinter(SystemPrinterFactory factory);

} // namespace print
