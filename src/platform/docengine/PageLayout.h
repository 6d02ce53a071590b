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

// The width between the margins, in units (at least one).
double TextWidthUnits(const PageSetup &page);

// A story (the header, or the body of one page) laid out as a QTextDocument, read only.
struct LaidStory {
    std::unique_ptr<QTextDocument> doc;
    std::vector<CharFormat> formats; // by the index each Qt format carries
    double shift = 0;                // units the story reaches left of the margin (0 or less)

    // Lays the paragraphs out in the width (units), breaking lines that pass it when wrap is
    // set; the story reaches no further left than leftLimit inches from the margin.
    static std::shared_ptr<const LaidStory> Build(const std::vector<Document::Paragraph> &paragraphs,
                                                  double width, double leftLimit, bool wrap = true);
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
    static PlacedLine Place(const LaidStory &story, const QTextBlock &block, int lineIndex, QPointF origin, double dy,
                            bool header);

    struct Sheet {
        std::vector<std::pair<QTextBlock, int>> lines;
        double dy = 0; // units added to each line's own top
    };
    std::shared_ptr<const LaidStory> m_header; // shared by every page of the document
    std::shared_ptr<const LaidStory> m_body;
    QPointF m_headerOrigin;
    double m_bodyLeft = 0;
    std::vector<Sheet> m_sheets;
};

} // namespace docengine
