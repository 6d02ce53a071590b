#pragma once

#include "platform/docengine/Document.h"

#include <QPointF>
#include <QTextDocument>
#include <QTextLine>
#include <memory>
#include <vector>

namespace docengine
{

// Layout lengths are in units of 1/1200 inch, whatever the device, so that every device
// breaks lines and pages alike.
constexpr double kUnitsPerInch = 1200.0;

// One line as it is drawn on a sheet.
struct PlacedLine {
    QTextLine line;
    QPointF position; // units: where QTextLine::draw puts the line, from the paper's corner
    bool header = false;
    QString text;        // the line without tabs and spaces at either end
    CharFormat format;   // of its first character that shows
    double x = 0;        // inches from the paper's left edge to that character
    double top = 0;      // inches from the paper's top edge to the top of the line
    double baseline = 0; // inches from the paper's top edge
};

// One page of a document laid out: the header and the body, each a QTextDocument. The body
// fills sheets of paper; a body that does not fit on one runs on to further sheets, and a
// line taller than the space between the margins takes a sheet and runs off it onto another.
class PageLayout
{
public:
    PageLayout(const Document &document, int page);
    ~PageLayout();

    int sheetCount() const { return static_cast<int>(m_sheets.size()); }
    // The header's lines and then the body's lines on that sheet.
    std::vector<PlacedLine> lines(int sheet) const;

private:
    std::unique_ptr<QTextDocument> build(const std::vector<Document::Paragraph> &paragraphs, double width,
                                         double *originShift) const;
    int remember(const CharFormat &format) const;
    PlacedLine place(const QTextBlock &block, int index, QPointF origin, double dy, bool header) const;

    struct Sheet {
        std::vector<std::pair<QTextBlock, int>> lines;
        double dy = 0; // units added to each line's own top
    };
    const Document &m_document;
    mutable std::vector<CharFormat> m_formats; // by the index each Qt format carries
    std::unique_ptr<QTextDocument> m_header;
    std::unique_ptr<QTextDocument> m_body;
    QPointF m_headerOrigin;
    double m_bodyLeft = 0;
    std::vector<Sheet> m_sheets;
};

} // namespace docengine
