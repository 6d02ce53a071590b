#include "platform/docengine/Document.h"

#include "platform/docengine/Output.h"
#include "platform/docengine/PageLayout.h"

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
    static std::uint64_t serials = 0;
    m_serial = ++serials;
    m_pages.emplace_back();
    m_pages.back().push_back({ParagraphFormat{}, {}, m_bodyFormat});
    m_header.push_back({ParagraphFormat{}, {}, m_headerFormat});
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

void Document::setStory(Story story)
{
    m_story = story;
}

std::vector<Document::Paragraph> &Document::current()
{
    return m_story == Story::Header ? m_header : m_pages.back();
}

const std::vector<Document::Paragraph> &Document::current() const
{
    return m_story == Story::Header ? m_header : m_pages.back();
}

void Document::setCharFormat(const CharFormat &format)
{
    if (format.family.trimmed().isEmpty())
        Refuse(QStringLiteral("A font needs a name"));
    if (!std::isfinite(format.points) || format.points <= 0 || format.points > 1638)
        Refuse(QStringLiteral("A font size must be above 0 and at most 1638 points"));
    (m_story == Story::Header ? m_headerFormat : m_bodyFormat) = format;
    // An empty paragraph takes the format for its end.
    Paragraph &p = current().back();
    if (p.runs.empty())
        p.mark = format;
    touched();
}

CharFormat Document::charFormat() const
{
    return m_story == Story::Header ? m_headerFormat : m_bodyFormat;
}

void Document::setParagraphFormat(const ParagraphFormat &format)
{
    if (!std::isfinite(format.leftIndent))
        Refuse(QStringLiteral("The indent must be a number"));
    for (double t : format.tabStops)
        if (!std::isfinite(t) || t < 0)
            Refuse(QStringLiteral("A tab stop must be at 0 or to the right of it"));
    current().back().format = format;
    touched();
}

ParagraphFormat Document::paragraphFormat() const
{
    return current().back().format;
}

void Document::typeText(const QString &text)
{
    const CharFormat format = charFormat();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        if (i > start) {
            std::vector<Run> &runs = current().back().runs;
            if (!runs.empty() && runs.back().format == format)
                runs.back().text += text.mid(start, i - start);
            else
                runs.push_back({text.mid(start, i - start), format});
        }
        if (end)
            break;
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        typeParagraph();
        start = i + 1;
    }
    touched();
}

void Document::typeParagraph()
{
    std::vector<Paragraph> &s = current();
    s.back().mark = charFormat();
    s.push_back({s.back().format, {}, charFormat()});
    touched();
}

void Document::insertPageBreak()
{
    if (m_story != Story::Body)
        Refuse(QStringLiteral("A page break belongs in the body"));
    const ParagraphFormat format = m_pages.back().back().format;
    m_pages.emplace_back();
    m_pages.back().push_back({format, {}, m_bodyFormat});
    m_sheets.resize(m_pages.size(), 0);
    ++m_revision;
}

void Document::touched()
{
    ++m_revision;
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
    if (!m_headerLayout)
        m_headerLayout = LaidStory::Build(m_header, TextWidthUnits(m_setup), -m_setup.leftMargin);
    return m_headerLayout;
}

void Document::rememberSheets(int i, int sheets) const
{
    m_sheets.resize(m_pages.size(), 0);
    m_sheets.at(static_cast<size_t>(i)) = sheets;
}

int Document::sheetsOfPage(int i) const
{
    m_sheets.resize(m_pages.size(), 0);
    int &n = m_sheets.at(static_cast<size_t>(i));
    if (n == 0)
        n = PageLayout(*this, i).sheetCount();
    return n;
}

int Document::pageCount() const
{
    int total = 0;
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i)
        total += sheetsOfPage(i);
    return total;
}

void Document::save(const QString &file) const
{
    SaveAsPdf(*this, file);
}

void Document::print(int copies) const
{
    if (copies < 1 || copies > 32767)
        Refuse(QStringLiteral("The number of copies must be a whole number from 1 to 32767"));
    Print(*this, copies);
}

} // namespace docengine
