#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace print
{

// Page orientation as the printer object numbers it.
enum Orientation : int { Portrait = 1, Landscape = 2 };

struct Font {
    QString name = QStringLiteral("Arial");
    double size = 12; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const Font &o) const
    {
        return name == o.name && size == o.size && bold == o.bold && italic == o.italic;
    }
};

// A line, box or oval of a picture (an envelope drawn on screen). Positions are inches from the
// top-left corner of the printable area; a box or oval fills the rectangle of its two corners.
struct Shape {
    enum Kind { Line, Box, Oval };
    Kind kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t color = 0; // of the outline
    double width = 0;        // of the outline, inches; 0 draws none
    std::optional<std::uint32_t> fill{}; // none: the shape is not filled
    bool operator==(const Shape &) const = default;
};

// What a driver reports of its page, in device units, for one orientation.
struct DeviceCaps {
    int logPixelsX = 0;
    int logPixelsY = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int horzRes = 0;
    int vertRes = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
};

// A failure of the printer or of a property given to it, with the number the program logs
// and, where the failure has one, what the user is told: its reason and what to do.
class PrintError : public std::runtime_error
{
public:
    PrintError(int number, const QString &description, const QString &userText = QString())
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description),
          m_userText(userText)
    {
    }
    int number() const { return m_number; }
    QString description() const { return m_description; }
    QString userText() const { return m_userText; }
    // The device could not begin the document at all (no printer, no printout file): no page
    // of it can print, whichever comes next.
    bool refusesDocument() const { return m_refusesDocument; }
    PrintError refusingDocument() const
    {
        PrintError e = *this;
        e.m_refusesDocument = true;
        return e;
    }

    enum : int { InvalidProperty = 380, NoPrinter = 482, PrinterFailed = 486 };

private:
    int m_number;
    QString m_description;
    QString m_userText;
    bool m_refusesDocument = false;
};

// Where a printer object's pages go. Positions are inches from the top-left corner of the
// printable area; colours are RGB numbers with red in the low byte.
class PrinterBackend
{
public:
    virtual ~PrinterBackend() = default;
    virtual QString deviceName() const = 0;
    // Whether what it takes is printed (on paper, or into a file for it), not drawn for a screen.
    virtual bool prints() const { return true; }
    // Throws PrintError when there is no device to ask.
    virtual DeviceCaps capabilities(Orientation orientation) = 0;
    // What the next document holds (print::PrintoutName): the job's name on a printer, the
    // file's name and title of a PDF. Empty: the device's own.
    virtual void setDocumentName(const QString &name) { (void)name; }
    virtual void beginJob(Orientation firstPage) = 0; // and its first page
    virtual void beginPage(Orientation orientation) = 0; // every page after the first
    virtual void drawText(const QString &text, const Font &font, std::uint32_t color, double x, double y) = 0;
    // A back end that places only text leaves shapes out.
    virtual void drawShape(const Shape &shape) {}
    // The page begun last is whole; only now does it belong to the document. Throws PrintError
    // when the device refuses it.
    virtual void endPage() = 0;
    // Drops the page begun last with all drawn on it, after a failure anywhere in it, so the
    // document holds no part of that page; the next page begins with beginPage. Never throws.
    virtual void discardPage() = 0;
    virtual void endJob() = 0;
    // Drops a job that cannot be finished; never throws.
    virtual void abortJob() = 0;
};

} // namespace print
