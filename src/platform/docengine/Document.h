#pragma once

#include "platform/docengine/Formats.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace docengine
{

struct LaidStory;
class PageLayout;

// Sees each body page of a document (from 0) as it is laid out to be drawn.
using PageWatch = std::function<void(int page, const PageLayout &layout)>;

// A document of pages of one size: a page header repeated on every page and a body typed at
// an insertion point that stays at the end. Each page (the body between two page breaks) is
// laid out on its own; a page whose body does not fit runs on over further pages, and the
// page count includes them.
class Document
{
public:
    enum class Story { Body, Header };

    // A paragraph as layout takes it.
    struct Run {
        QString text; // no paragraph ends; tabs kept
        CharFormat format;
    };
    struct Paragraph {
        ParagraphFormat format;
        std::vector<Run> runs;
        // The format of the paragraph's end: it gives an empty paragraph its height.
        CharFormat mark;
    };

    Document();

    // Page set-up. Sizes are refused unless above 0 and at most 22 inches; margins and the
    // header distance unless 0 or more. Changing the orientation swaps width and height.
    const PageSetup &pageSetup() const { return m_setup; }
    void setPageWidth(double inches);
    void setPageHeight(double inches);
    void setOrientation(Orientation orientation);
    void setLeftMargin(double inches);
    void setRightMargin(double inches);
    void setTopMargin(double inches);
    void setBottomMargin(double inches);
    void setHeaderDistance(double inches);
    void setCentreVertically(bool centre);
    void setWrapLines(bool wrap);

    // What the document holds ("Outside envelopes - Wedding"): the title of its saved and
    // printed PDF files and the name of its printout file or print job.
    void setTitle(const QString &title);
    const QString &title() const { return m_title; }

    // Where typing goes. Each story keeps its own insertion point and character format.
    void setStory(Story story);
    Story story() const { return m_story; }

    // The format of the text typed next. Refused: an empty family, a size not above 0 or above
    // 1638 points.
    void setCharFormat(const CharFormat &format);
    CharFormat charFormat() const;
    // The format of the current paragraph and of the paragraphs typed after it. Refused: a
    // tab stop below 0 or any length that is no number.
    void setParagraphFormat(const ParagraphFormat &format);
    ParagraphFormat paragraphFormat() const;

    // Types a text: CR LF, a lone CR or a lone LF ends the paragraph.
    void typeText(const QString &text);
    void typeParagraph();
    // Starts a new page (body only); the next paragraph keeps the current formats.
    void insertPageBreak();
    // Deletes the body pages whose entry is false (one entry a page), with their page breaks;
    // typing goes on at the end of the last page kept, or of an empty page when none is.
    void keepPages(const std::vector<bool> &keep);

    // Pages the document prints, laid out as they print.
    int pageCount() const;

    // Writes the document as PDF, replacing the file only once it is whole; watch, when given,
    // sees every page as it is laid out for it. Throws DocError (SaveFailed).
    void save(const QString &file, const PageWatch &watch = {}) const;
    // Prints the document copies times (1 to 32767), each copy whole, as one print job.
    // Throws DocError (InvalidValue for the count, PrinterFailed).
    void print(int copies) const;

    // Pages of the body as typed (page breaks + 1), and their paragraphs.
    int bodyPages() const { return static_cast<int>(m_pages.size()); }
    std::vector<Paragraph> pageParagraphs(int i) const;
    std::vector<Paragraph> headerParagraphs() const;
    // Pages that page i of the body takes when laid out (1 unless it runs on).
    int sheetsOfPage(int i) const;
    // Laying out page i found that many sheets; kept so the count need not lay it out again.
    void rememberSheets(int i, int sheets) const;
    // The header laid out, made at first use after each change.
    std::shared_ptr<const LaidStory> headerLayout() const;
    // Changes with every edit; with the serial it tells whether a document is as it was.
    std::uint64_t revision() const { return m_revision; }
    std::uint64_t serial() const { return m_serial; }

private:
    // A story kept compact, since a run may hold thousands of pages: the text of its
    // paragraphs end to end, where each paragraph and each run of one format ends, and the
    // formats as numbers into the document's tables.
    struct Text {
        struct Para {
            std::uint32_t end;
            std::uint32_t format;
            std::uint32_t mark;
        };
        struct Span {
            std::uint32_t end;
            std::uint32_t format;
        };
        QString text;
        std::vector<Para> paras;
        std::vector<Span> spans;
    };
    Text newText(std::uint32_t paragraphFormat) const;
    std::vector<Paragraph> expand(const Text &text) const;
    std::uint32_t intern(const CharFormat &format);
    std::uint32_t intern(const ParagraphFormat &format);
    Text &current();
    const Text &current() const;
    void touched(); // the current story changed
    void layoutChanged();

    PageSetup m_setup;
    Story m_story = Story::Body;
    std::vector<CharFormat> m_charFormats;
    std::vector<ParagraphFormat> m_paragraphFormats;
    Text m_header;
    std::vector<Text> m_pages;
    std::uint32_t m_bodyFormat = 0; // the current character format of each story
    std::uint32_t m_headerFormat = 0;
    mutable std::vector<int> m_sheets; // per body page; 0 when not laid out yet
    mutable std::shared_ptr<const LaidStory> m_headerLayout;
    std::uint64_t m_revision = 0;
    std::uint64_t m_serial;
    QString m_title;
};

} // namespace docengine
