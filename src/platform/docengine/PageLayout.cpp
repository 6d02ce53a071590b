/*
 * Lays out a document's header and one page's body as read-only QTextDocuments in units of 1/1200
 * inch, then splits the body's lines into sheets. Build records each character format in a list
 * and stores its index on the Qt format. PageLayout assigns every body line to a sheet with a
 * vertical offset. Place turns one line into a PlacedLine in inches and uses that index to recover
 * the line's format.
 */
#include "platform/docengine/PageLayout.h"

#include "platform/print/FontMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace docengine
{

namespace
{

// Each Qt character format carries its index into LaidStory::formats under this property, which is
// how Place gets the original CharFormat back.
constexpr int kFormatIndex = QTextFormat::UserProperty;

QTextCharFormat ToQt(const CharFormat &f, int index)
{
    QTextCharFormat q;
    q.setProperty(kFormatIndex, index);
    q.setFont(print::toQFont({f.family, f.points, f.bold, f.italic}, kUnitsPerInch),
              QTextCharFormat::FontPropertiesAll);
    // The colour is read with red in the low byte, then green, then blue, so 0x0000FF gives pure
    // red. Fonts are sized at 1200 per inch, so 12 points becomes a pixel size of 200 units.
    q.setForeground(QColor(f.color & 0xFF, (f.color >> 8) & 0xFF, (f.color >> 16) & 0xFF));
    return q;
}

bool Shows(QChar c)
{
    // Tabs and all other whitespace count as blank when a line's ends are trimmed.
    return c != QLatin1Char('\t') && !c.isSpace();
}

} // namespace

std::shared_ptr<const LaidStory> LaidStory::Build(const std::vector<Document::Paragraph> &paragraphs,
                                                  double width, double leftLimit, bool wrap)
{
    auto story = std::make_shared<LaidStory>();
    // Only a format equal to the last one kept is reused. A format that comes back after a
    // different one gets a new index, so the list may hold repeats.
    auto remember = [&](const CharFormat &format) {
        if (story->formats.empty() || !(story->formats.back() == format))
            story->formats.push_back(format);
        return static_cast<int>(story->formats.size()) - 1;
    };
    // Paragraphs indented left of the margin widen the document on that side.
    double least = 0;
    for (const Document::Paragraph &p : paragraphs)
        least = std::min(least, p.format.leftIndent);
    // least starts at 0, so shift is never positive. With indents of -0.5 and 0.25 inch and no
    // limit, shift is -600 units and the text width grows by 600. The first paragraph then gets a
    // left margin of 0 and the second a margin of 900.
    const double shift = std::max(least, leftLimit) * kUnitsPerInch;
    story->shift = shift;

    story->doc = std::make_unique<QTextDocument>();
    QTextDocument *doc = story->doc.get();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTabStopDistance(0.5 * kUnitsPerInch);
    doc->setDefaultTextOption(option);
    doc->setTextWidth(width - shift);

    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    bool first = true;
    for (const Document::Paragraph &p : paragraphs) {
        QTextBlockFormat bf;
        bf.setAlignment(p.format.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
        bf.setLeftMargin(std::max(p.format.leftIndent * kUnitsPerInch, shift) - shift);
        QList<QTextOption::Tab> tabs;
        QList<double> stops = p.format.tabStops;
        // The stops are sorted on a copy. Each stop is moved by the shift, so with a shift of -600
        // a stop at 1 inch lies 1800 units from the story's edge.
        std::sort(stops.begin(), stops.end());
        for (double t : stops)
            tabs.append(QTextOption::Tab(t * kUnitsPerInch - shift, QTextOption::LeftTab));
        bf.setTabPositions(tabs);
        // A new QTextDocument already holds one empty block. The first paragraph takes that block;
        // otherwise the story would begin with an empty line.
        if (first)
            cursor.setBlockFormat(bf);
        else
            cursor.insertBlock(bf);
        first = false;
        // The paragraph mark's format goes on the block. Place falls back on it when no run holds
        // the line's first shown character.
        cursor.setBlockCharFormat(ToQt(p.mark, remember(p.mark)));
        for (const Document::Run &r : p.runs)
            cursor.insertText(r.text, ToQt(r.format, remember(r.format)));
    }
    cursor.endEditBlock();
    // Forces layout now, so every block already has its lines when PageLayout reads them.
    doc->documentLayout()->documentSize(); // lays it out
    return story;
}

double TextWidthUnits(const PageSetup &s)
{
    // Margins wider than the paper still give a width of one unit.
    return std::max(1.0, (s.width - s.leftMargin - s.rightMargin) * kUnitsPerInch);
}

PageLayout::PageLayout(const Document &document, int page)
{
    const PageSetup &s = document.pageSetup();
    m_header = document.headerLayout();
    m_headerOrigin =
        QPointF(s.leftMargin * kUnitsPerInch + m_header->shift, s.headerDistance * kUnitsPerInch);
    m_body = LaidStory::Build(document.pageParagraphs(page), TextWidthUnits(s),
                              -std::numeric_limits<double>::infinity(), s.wrapLines);
    m_bodyLeft = s.leftMargin * kUnitsPerInch + m_body->shift;

    // Sheets: a line goes on the current sheet when it fits or the sheet is empty.
    const double room = (s.height - s.topMargin - s.bottomMargin) * kUnitsPerInch;
    m_sheets.emplace_back();
    double sheetTop = 0;
    std::vector<std::pair<double, double>> extent; // per sheet: top of first line, bottom of last
    extent.emplace_back(0, 0);
    for (QTextBlock b = m_body->doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout *tl = b.layout();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const double top = tl->position().y() + line.y();
            const double bottom = top + line.height();
            // Example: with 10800 units of room and the sheet's first line at 0, a line ending at
            // 11000 starts a new sheet at its own top.
            if (!m_sheets.back().lines.empty() && bottom - sheetTop > room) {
                m_sheets.emplace_back();
                extent.emplace_back(top, top);
            }
            Sheet &sheet = m_sheets.back();
            if (sheet.lines.empty()) {
                sheetTop = top;
                extent.back().first = top;
            }
            sheet.lines.emplace_back(b, i);
            extent.back().second = bottom;
            // A first line taller than the room stays alone on its sheet. The next sheet is then
            // measured from where that line ends.
            if (sheet.lines.size() == 1 && bottom - top > room) {
                // Runs off the sheet: what follows starts on another.
                m_sheets.emplace_back();
                extent.emplace_back(bottom, bottom);
                sheetTop = bottom;
            }
        }
    }
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        const double used = extent[i].second - extent[i].first;
        double top = s.topMargin * kUnitsPerInch;
        if (s.centreVertically && used < room)
            top += (room - used) / 2;
        // dy moves the sheet's first line to the top margin, plus half the unused room when
        // centring. For example, 6000 units used of 10800 adds 2400.
        m_sheets[i].dy = top - extent[i].first;
    }
}

PageLayout::~PageLayout() = default;

PlacedLine PageLayout::Place(const LaidStory &story, const QTextBlock &block, int lineIndex, QPointF origin,
                             double dy, bool header)
{
    const QTextLayout *tl = block.layout();
    const QTextLine line = tl->lineAt(lineIndex);
    PlacedLine p;
    p.line = line;
    p.header = header;
    p.position = QPointF(origin.x() + tl->position().x(), origin.y() + tl->position().y() + dy);
    const QString text = block.text();
    const int start = line.textStart();
    const int end = start + line.textLength();
    int firstShown = start;
    while (firstShown < end && !Shows(text[firstShown]))
        ++firstShown;
    int lastShown = end;
    while (lastShown > firstShown && !Shows(text[lastShown - 1]))
        --lastShown;
    p.text = text.mid(firstShown, lastShown - firstShown);
    // Example: 1200 units from the paper's left edge gives x = 1 inch.
    p.x = (p.position.x() + line.cursorToX(firstShown)) / kUnitsPerInch;
    p.top = (p.position.y() + line.y()) / kUnitsPerInch;
    p.baseline = p.top + line.ascent() / kUnitsPerInch;

    // The format of the fragment that holds the first character shown, else of the mark.
    int index = block.charFormat().property(kFormatIndex).toInt();
    // Fragment positions count from the start of the document, so the block's position is added
    // before searching.
    const int at = block.position() + firstShown;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() <= at && at < f.position() + f.length()) {
            index = f.charFormat().property(kFormatIndex).toInt();
            break;
        }
    }
    p.format = story.formats.at(static_cast<size_t>(index));
    return p;
}

std::vector<PlacedLine> PageLayout::lines(int sheet) const
{
    std::vector<PlacedLine> out;
    for (QTextBlock b = m_header->doc->begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            out.push_back(Place(*m_header, b, i, m_headerOrigin, 0, true));
    // at() throws std::out_of_range for a sheet outside 0 to sheetCount() - 1.
    const Sheet &s = m_sheets.at(static_cast<size_t>(sheet));
    for (const auto &[block, index] : s.lines)
        out.push_back(Place(*m_body, block, index, QPointF(m_bodyLeft, 0), s.dy, false));
    return out;
}

} // namespace docengine
