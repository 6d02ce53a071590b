/*
 * Stores the document's stories compactly, checks page set-up and format values before keeping
 * them, and tracks what layout must be redone. Character and paragraph formats are interned into
 * two tables whose entry 0 is the default, so each story holds only indices and offsets, and
 * expand turns a compact Text back into Paragraphs of Runs for layout. Typing always appends to
 * the current story: the header, or the last body page. Every edit raises the revision. A body
 * edit clears only the last page's cached sheet count, while header and set-up changes clear every
 * count and the cached header layout.
 */
#include "platform/docengine/Document.h"

#include "platform/docengine/Output.h"
#include "platform/docengine/PageLayout.h"
#include "platform/sys/Repaint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace docengine
{

namespace
{

[[noreturn]] void Refuse(const QString &what)
{
    throw DocError(DocError::Kind::InvalidValue, what);
}

double PageLength(double inches, const char *what)
{
    // The finiteness test comes first because NaN fails every comparison and would otherwise pass
    // the range checks.
    if (!std::isfinite(inches) || inches <= 0 || inches > 22)
        Refuse(QStringLiteral("The %1 of the page must be above 0 and at most 22 inches").arg(QLatin1String(what)));
    return inches;
}

double Margin(double inches, const char *what)
{
    if (!std::isfinite(inches) || inches < 0)
        Refuse(QStringLiteral("The %1 must be 0 or more").arg(QLatin1String(what)));
    return inches;
}

} // namespace

Document::Document()
{
    // Shared by all documents and incremented before use, so the first document gets serial 1 and
    // no document has serial 0.
    static std::uint64_t serials = 0;
    m_serial = ++serials;
    // Entry 0 of each table is the default format, which m_bodyFormat and m_headerFormat start at.
    m_charFormats.push_back(CharFormat{});
    m_paragraphFormats.push_back(ParagraphFormat{});
    // The body starts as one empty page; keepPages keeps at least one, so m_pages.back() in
    // current() always exists.
    m_pages.push_back(newText(0));
    m_header = newText(0);
}

Document::Text Document::newText(std::uint32_t paragraphFormat) const
{
    Text t;
    // One empty paragraph ending at offset 0, with its end mark in the character format of the
    // story being typed.
    t.paras.push_back({0, paragraphFormat, m_story == Story::Header ? m_headerFormat : m_bodyFormat});
    return t;
}

std::uint32_t Document::intern(const CharFormat &format)
{
    // A linear search from the newest entry, so a format in use again is found quickly and each
    // distinct format is stored once.
    for (std::size_t i = m_charFormats.size(); i-- > 0;)
        if (m_charFormats[i] == format)
            return static_cast<std::uint32_t>(i);
    m_charFormats.push_back(format);
    return static_cast<std::uint32_t>(m_charFormats.size() - 1);
}

std::uint32_t Document::intern(const ParagraphFormat &format)
{
    for (std::size_t i = m_paragraphFormats.size(); i-- > 0;)
        if (m_paragraphFormats[i] == format)
            return static_cast<std::uint32_t>(i);
    m_paragraphFormats.push_back(format);
    return static_cast<std::uint32_t>(m_paragraphFormats.size() - 1);
}

// Paragraph and span ends are offsets into t.text, and paragraph k covers the text from the
// previous paragraph's end to its own. For example, text "abcde" with paragraph ends 3 and 5 and
// spans ending at 2 (f0) and 5 (f1) gives "ab"(f0) and "c"(f1), then "de"(f1). An empty paragraph
// gets no runs, only its mark.
std::vector<Document::Paragraph> Document::expand(const Text &t) const
{
    std::vector<Paragraph> out;
    out.reserve(t.paras.size());
    std::uint32_t start = 0;
    std::size_t span = 0;
    for (const Text::Para &p : t.paras) {
        Paragraph para{m_paragraphFormats[p.format], {}, m_charFormats[p.mark]};
        std::uint32_t at = start;
        while (at < p.end) {
            // Spans only move forward across all paragraphs, because both lists grow in text order
            // as typing appends.
            while (t.spans[span].end <= at)
                ++span;
            const std::uint32_t to = std::min(p.end, t.spans[span].end);
            para.runs.push_back({t.text.mid(at, to - at), m_charFormats[t.spans[span].format]});
            at = to;
        }
        out.push_back(std::move(para));
        start = p.end;
    }
    return out;
}

std::vector<Document::Paragraph> Document::pageParagraphs(int i) const
{
    // at() throws std::out_of_range for a page index outside the body.
    return expand(m_pages.at(static_cast<std::size_t>(i)));
}

std::vector<Document::Paragraph> Document::headerParagraphs() const
{
    return expand(m_header);
}

void Document::setPageWidth(double inches)
{
    m_setup.width = PageLength(inches, "width");
    layoutChanged();
}

void Document::setPageHeight(double inches)
{
    m_setup.height = PageLength(inches, "height");
    layoutChanged();
}

void Document::setOrientation(Orientation orientation)
{
    // Returning early keeps a repeated call from swapping width and height back.
    if (orientation == m_setup.orientation)
        return;
    m_setup.orientation = orientation;
    std::swap(m_setup.width, m_setup.height);
    layoutChanged();
}

void Document::setLeftMargin(double inches)
{
    m_setup.leftMargin = Margin(inches, "left margin");
    layoutChanged();
}

void Document::setRightMargin(double inches)
{
    m_setup.rightMargin = Margin(inches, "right margin");
    layoutChanged();
}

void Document::setTopMargin(double inches)
{
    m_setup.topMargin = Margin(inches, "top margin");
    layoutChanged();
}

void Document::setBottomMargin(double inches)
{
    m_setup.bottomMargin = Margin(inches, "bottom margin");
    layoutChanged();
}

void Document::setHeaderDistance(double inches)
{
    m_setup.headerDistance = Margin(inches, "header distance");
    layoutChanged();
}

void Document::setCentreVertically(bool centre)
{
    m_setup.centreVertically = centre;
    layoutChanged();
}

void Document::setWrapLines(bool wrap)
{
    m_setup.wrapLines = wrap;
    layoutChanged();
}

void Document::setStory(Story story)
{
    m_story = story;
}

Document::Text &Document::current()
{
    return m_story == Story::Header ? m_header : m_pages.back();
}

const Document::Text &Document::current() const
{
    return m_story == Story::Header ? m_header : m_pages.back();
}

void Document::setCharFormat(const CharFormat &format)
{
    // Both checks run before interning, so a refused format leaves the tables and the current
    // format unchanged.
    if (format.family.trimmed().isEmpty())
        Refuse(QStringLiteral("A font needs a name"));
    if (!std::isfinite(format.points) || format.points <= 0 || format.points > 1638)
        Refuse(QStringLiteral("A font size must be above 0 and at most 1638 points"));
    const std::uint32_t f = intern(format);
    (m_story == Story::Header ? m_headerFormat : m_bodyFormat) = f;
    // An empty paragraph takes the format for its end.
    Text &t = current();
    // The last paragraph starts where the one before it ends, or at 0 when it is the only one;
    // equal start and end means it is still empty.
    const std::uint32_t start = t.paras.size() > 1 ? t.paras[t.paras.size() - 2].end : 0;
    if (t.paras.back().end == start)
        t.paras.back().mark = f;
    touched();
}

CharFormat Document::charFormat() const
{
    return m_charFormats[m_story == Story::Header ? m_headerFormat : m_bodyFormat];
}

void Document::setParagraphFormat(const ParagraphFormat &format)
{
    if (!std::isfinite(format.leftIndent))
        Refuse(QStringLiteral("The indent must be a number"));
    for (double t : format.tabStops)
        if (!std::isfinite(t) || t < 0)
            Refuse(QStringLiteral("A tab stop must be at 0 or to the right of it"));
    // Only the last paragraph changes; typeParagraph copies its format into the paragraph that
    // follows.
    current().paras.back().format = intern(format);
    touched();
}

ParagraphFormat Document::paragraphFormat() const
{
    return m_paragraphFormats[current().paras.back().format];
}

void Document::typeText(const QString &text)
{
    const std::uint32_t format = m_story == Story::Header ? m_headerFormat : m_bodyFormat;
    qsizetype start = 0;
    // The loop runs one past the end so the piece after the last line break is still appended.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        if (i > start) {
            Text &t = current();
            // Keeps every offset within the 32-bit ends stored for paragraphs and spans.
            if (t.text.size() + (i - start) > 0x7FFFFFFF)
                Refuse(QStringLiteral("The text is too long"));
            t.text += QStringView(text).mid(start, i - start);
            const auto at = static_cast<std::uint32_t>(t.text.size());
            // Text typed in the format of the last span extends it instead of adding a span.
            if (!t.spans.empty() && t.spans.back().format == format)
                t.spans.back().end = at;
            else
                t.spans.push_back({at, format});
            t.paras.back().end = at;
        }
        if (end)
            break;
        // CR LF ends one paragraph, not two: "a\r\nb" gives "a" and "b", while "a\n\nb" gives "a",
        // an empty paragraph, and "b".
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        typeParagraph();
        start = i + 1;
    }
    // Runs even for an empty text, so the revision still rises.
    touched();
}

void Document::typeParagraph()
{
    Text &t = current();
    const std::uint32_t format = m_story == Story::Header ? m_headerFormat : m_bodyFormat;
    // The ending paragraph's mark takes the current character format. The new paragraph starts
    // empty at the old end and inherits the paragraph format.
    t.paras.back().mark = format;
    t.paras.push_back({t.paras.back().end, t.paras.back().format, format});
    touched();
}

void Document::insertPageBreak()
{
    if (m_story != Story::Body)
        Refuse(QStringLiteral("A page break belongs in the body"));
    const std::uint32_t format = m_pages.back().paras.back().format;
    // The finished page is never typed into again, so its spare capacity is released.
    m_pages.back().text.squeeze();
    m_pages.back().paras.shrink_to_fit();
    m_pages.back().spans.shrink_to_fit();
    m_pages.push_back(newText(format));
    // The new page's count starts at 0, meaning not laid out yet, while earlier counts stay.
    m_sheets.resize(m_pages.size(), 0);
    ++m_revision;
}

void Document::keepPages(const std::vector<bool> &keep)
{
    if (keep.size() != m_pages.size())
        Refuse(QStringLiteral("A page to keep or delete must be named for every page"));
    std::size_t to = 0;
    // m_sheets can be shorter than m_pages, so it is sized first to keep the copy below in range.
    m_sheets.resize(m_pages.size(), 0);
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (keep[i]) {
            if (to != i) {
                m_pages[to] = std::move(m_pages[i]);
                m_sheets[to] = m_sheets[i]; // a page kept is laid out as before
            }
            ++to;
        }
    // With no page kept, page 0 is replaced by an empty page in its first paragraph's format, so
    // the body keeps one page.
    if (to == 0) {
        m_pages.front() = newText(m_pages.front().paras.front().format);
        m_sheets.front() = 0;
        to = 1;
    }
    m_pages.resize(to);
    m_sheets.resize(to);
    ++m_revision;
}

void Document::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    ++m_revision; // a saved file carries the old title
}

void Document::touched()
{
    ++m_revision;
    // The header repeats on every page, so a header edit changes all of them. A body edit only
    // reaches the last page, where typing goes.
    if (m_story == Story::Header)
        layoutChanged();
    else if (!m_sheets.empty())
        m_sheets.back() = 0;
}

void Document::layoutChanged()
{
    ++m_revision;
    m_sheets.assign(m_pages.size(), 0);
    m_headerLayout.reset();
}

std::shared_ptr<const LaidStory> Document::headerLayout() const
{
    // Built at first use and kept until layoutChanged clears it; the member is mutable so a const
    // document can cache it.
    if (!m_headerLayout)
        m_headerLayout = LaidStory::Build(headerParagraphs(), TextWidthUnits(m_setup), -m_setup.leftMargin,
                                          m_setup.wrapLines);
    return m_headerLayout;
}

void Document::rememberSheets(int i, int sheets) const
{
    // Sized first because the cache may lag behind the page count.
    m_sheets.resize(m_pages.size(), 0);
    m_sheets.at(static_cast<size_t>(i)) = sheets;
}

int Document::sheetsOfPage(int i) const
{
    m_sheets.resize(m_pages.size(), 0);
    int &n = m_sheets.at(static_cast<size_t>(i));
    // A count of 0 means the page has not been laid out yet; it is laid out once here and the
    // result kept.
    if (n == 0)
        n = PageLayout(*this, i).sheetCount();
    return n;
}

int Document::pageCount() const
{
    int total = 0;
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
        total += sheetsOfPage(i);
        sys::LetWindowsRepaint(); // pages not laid out yet take long
    }
    return total;
}

void Document::save(const QString &file, const PageWatch &watch) const
{
    SaveAsPdf(*this, file, watch);
}

void Document::print(int copies) const
{
    // The count is checked before any device or file is touched.
    if (copies < 1 || copies > 32767)
        Refuse(QStringLiteral("The number of copies must be a whole number from 1 to 32767"));
    Print(*this, copies);
}

} // namespace docengine
