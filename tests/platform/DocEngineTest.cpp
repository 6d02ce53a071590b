/*
 * Tests for the document engine. Each test builds a Document, sets its page, formats and text,
 * prints it and checks the layout the engine produced, with every position in inches from the
 * paper's top-left corner. The fixture installs a RecordingEngine before each test and removes it
 * afterwards, so each test sees only its own jobs and saves. The last tests go further: they read
 * back saved PDFs with the support helpers, and one clears the recorder so printing falls back to
 * PDF files in a printout folder, with a message box for each print.
 */
#include "platform/docengine/Document.h"
#include "platform/docengine/Output.h"
#include "platform/docengine/RecordingEngine.h"
#include "platform/msg/MessageService.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/PrintoutFile.h"
#include "support/PdfText.h"
#include "LongWork.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using docengine::Alignment;
using docengine::CharFormat;
using docengine::DocError;
using docengine::Document;
using docengine::Orientation;
using docengine::ParagraphFormat;
using docengine::RecordingEngine;

namespace
{

// Two formats that differ in every field, so a test can tell which one a line was laid out in; the
// brace order is family, size, the two flags, then the last field.
const CharFormat kTimes14{QStringLiteral("Times New Roman"), 14, false, false, 0};
const CharFormat kArial10{QStringLiteral("Arial"), 10, true, true, 0x800000};

struct DocEngine : ::testing::Test {
    // Shared by the fixture and every test, so rec->jobs() and rec->saves() hold what this test
    // printed or saved.
    std::shared_ptr<RecordingEngine> rec = std::make_shared<RecordingEngine>();
    // Installing before the test and clearing after keeps one test's recorder from catching
    // another test's output.
    void SetUp() override { docengine::SetRecorder(rec); }
    void TearDown() override { docengine::SetRecorder(nullptr); }

    // A #10 envelope page, landscape, with small margins.
    static void Envelope(Document &d)
    {
        // Width and height are given upright; the Landscape call then swaps them, so the sheet is
        // 9.5 wide and 4.125 tall. The body area is 9.5 - 0.3 - 0.1 = 9.1 wide and 4.125 - 0.1 -
        // 0.1 = 3.925 tall.
        d.setPageWidth(4.125);
        d.setPageHeight(9.5);
        d.setOrientation(Orientation::Landscape);
        d.setLeftMargin(0.3);
        d.setRightMargin(0.1);
        d.setTopMargin(0.1);
        d.setBottomMargin(0.1);
        d.setHeaderDistance(0.2);
    }
    // Prints, then returns the newest entry in the recorder's job list, which is the job this call
    // just made.
    const RecordingEngine::Job &printed(const Document &d, int copies = 1)
    {
        d.print(copies);
        return rec->jobs().back();
    }
};

TEST_F(DocEngine, LinesLandWhereTheMarginsIndentsAndTabsSay)
{
    // The expected values for the centred cases come from the same font metrics the engine uses,
    // so they stay right whatever those metrics are.
    const double line14 = print::lineHeightInches({kTimes14.family, 14, false, false});
    // The landscape paper height less a 0.1 top margin and a 0.1 bottom margin gives 3.925.
    const double room = 4.125 - 0.1 - 0.1;
    struct Case {
        const char *name;
        double top;
        bool centreVertically;
        Alignment alignment;
        double indent;
        QList<double> tabs;
        const char *text;
        double x;   // below 0: centred in the width between the margins
        double top_; // below 0: centred between the top and bottom margins
    } cases[] = {
        {"at the margins", 0.1, false, Alignment::Left, 0, {}, "Smith", 0.3, 0.1},
        {"leading tab to the stop", 0.1, false, Alignment::Left, 0, {3.1}, "\tSmith", 3.4, 0.1},
        {"default stops every half inch", 0.1, false, Alignment::Left, 0, {}, "\tSmith", 0.8, 0.1},
        {"indent left of the margin", 0.1, false, Alignment::Left, -0.2, {}, "Smith", 0.1, 0.1},
        {"a deeper top margin", 0.5, false, Alignment::Left, 0, {}, "Smith", 0.3, 0.5},
        {"centred across", 0.1, false, Alignment::Centre, 0, {}, "Smith", -1, 0.1},
        {"centred between top and bottom", 0.1, true, Alignment::Left, 0, {}, "Smith", 0.3, -1},
    };
    // Each case starts a fresh document, so no format or margin carries over from the case before
    // it.
    for (const Case &c : cases) {
        Document d;
        Envelope(d);
        d.setTopMargin(c.top);
        d.setCentreVertically(c.centreVertically);
        ParagraphFormat pf;
        pf.alignment = c.alignment;
        pf.leftIndent = c.indent;
        pf.tabStops = c.tabs;
        d.setParagraphFormat(pf);
        d.setCharFormat(kTimes14);
        d.typeText(QString::fromLatin1(c.text));
        // The false argument asks for the body lines of sheet 0; the header test passes true to
        // get the header lines.
        const auto lines = printed(d).linesOf(0, false);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        // Worked values: the left margin alone gives 0.3. A stop at 3.1 is measured from the
        // margin, giving 3.4. The default half-inch stop gives 0.8, and an indent of -0.2 gives
        // 0.1. A centred line starts at 0.3 plus half of what is left of 9.5 - 0.4 after the
        // word's width.
        const double x =
            c.x >= 0 ? c.x
                     : 0.3 + (9.5 - 0.4 - print::textWidthInches({kTimes14.family, 14, false, false}, "Smith")) / 2;
        // Centred vertically, the line starts at 0.1 + (3.925 - line14) / 2, which is half the
        // free space below the top margin.
        const double top = c.top_ >= 0 ? c.top_ : 0.1 + (room - line14) / 2;
        EXPECT_NEAR(lines[0].x, x, 0.01) << c.name;
        EXPECT_NEAR(lines[0].top, top, 0.01) << c.name;
        EXPECT_EQ(lines[0].text, QStringLiteral("Smith")) << c.name;
    }
}

TEST_F(DocEngine, HeaderRepeatsOnEveryPageAndNeverLeavesThePaper)
{
    // The header distance, not the top margin, places the first header line: it is expected at
    // exactly 0.45.
    Document d;
    Envelope(d);
    d.setHeaderDistance(0.45);
    d.setStory(Document::Story::Header);
    d.setCharFormat(kArial10);
    ParagraphFormat pf;
    // An indent of -0.5 from a 0.3 margin would give -0.2; the line is expected at x = 0.0
    // instead.
    pf.leftIndent = -0.5; // past the paper's edge: it stops there
    d.setParagraphFormat(pf);
    // The CR LF splits the header into two paragraphs, each on its own line.
    d.typeText(QStringLiteral("Vale Family\r\n3 Fern Way"));
    // Switching back to the body gives the body its own format, so the Arial header format does
    // not reach the body text.
    d.setStory(Document::Story::Body);
    d.setCharFormat(kTimes14);
    d.typeText(QStringLiteral("First"));
    d.insertPageBreak();
    d.typeText(QStringLiteral("Second"));
    const auto &job = printed(d);
    ASSERT_EQ(job.sheets.size(), 2u);
    // The header typed once is expected on both sheets, with the same text, place and format.
    for (int sheet = 0; sheet < 2; ++sheet) {
        const auto header = job.linesOf(sheet, true);
        ASSERT_EQ(header.size(), 2u);
        EXPECT_EQ(header[0].text, QStringLiteral("Vale Family"));
        EXPECT_NEAR(header[0].x, 0.0, 1e-9);
        EXPECT_NEAR(header[0].top, 0.45, 1e-6);
        EXPECT_GT(header[1].top, header[0].top);
        EXPECT_EQ(header[0].format, kArial10);
        const auto body = job.linesOf(sheet, false);
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0].text, sheet == 0 ? QStringLiteral("First") : QStringLiteral("Second"));
        EXPECT_EQ(body[0].format, kTimes14) << "the body keeps its own format";
    }
}

TEST_F(DocEngine, FormatsApplyToWhatIsTypedNextAndParagraphsInherit)
{
    Document d;
    Envelope(d);
    ParagraphFormat pf;
    // A tab stop at 2.0 from the 0.3 margin puts tabbed text at 2.3.
    pf.tabStops = {2.0};
    d.setParagraphFormat(pf);
    // The empty paragraph produces no line in linesOf, but it still takes up vertical space
    // (checked at the end of this test).
    d.typeParagraph(); // an empty paragraph in the starting format
    EXPECT_EQ(d.paragraphFormat(), pf) << "a new paragraph keeps the format";
    d.setCharFormat(kTimes14);
    // Three kinds of break make four paragraphs. The one starting "Three" has no tab, so it sits
    // at the margin, 0.3.
    d.typeText(QStringLiteral("\tOne\r\n\tTwo\rThree\nFour"));
    // The Arial run joins "Four"'s line, yet the test expects that line to report kTimes14, the
    // format its text began in.
    d.setCharFormat(kArial10);
    d.typeText(QStringLiteral(" more"));
    const auto lines = printed(d).linesOf(0, false);
    ASSERT_EQ(lines.size(), 4u) << "CR LF, CR and LF each end a paragraph";
    EXPECT_NEAR(lines[0].x, 2.3, 0.01);
    EXPECT_NEAR(lines[1].x, 2.3, 0.01);
    EXPECT_NEAR(lines[2].x, 0.3, 0.01);
    EXPECT_EQ(lines[3].text, QStringLiteral("Four more"));
    EXPECT_EQ(lines[3].format, kTimes14);
    EXPECT_EQ(lines[0].format, kTimes14);
    // The empty first paragraph took the starting format's height.
    EXPECT_NEAR(lines[0].top, 0.1 + print::lineHeightInches({QStringLiteral("Times New Roman"), 12, false, false}),
                0.01);
}

// pageCount() must agree with the number of sheets a print really produces, so each case checks
// both.
TEST_F(DocEngine, PageCountIncludesPagesABodyRunsOnto)
{
    struct Case {
        const char *name;
        std::function<void(Document &)> fill;
        int pages;
    } cases[] = {
        {"new document", [](Document &) {}, 1},
        {"two page breaks", [](Document &d) {
             d.typeText(QStringLiteral("A"));
             d.insertPageBreak();
             d.typeText(QStringLiteral("B"));
             d.insertPageBreak();
             d.typeText(QStringLiteral("C"));
         }, 3},
        {"a body of 40 lines", [](Document &d) {
             d.setCharFormat(kTimes14);
             for (int i = 0; i < 40; ++i)
                 d.typeText(QStringLiteral("Line %1\r\n").arg(i));
         }, 3},
        {"a margin that leaves no room", [](Document &d) {
             // 4.125 - 4.1 - 0.1 leaves less than zero height for the body, yet one line of text
             // still counts as two pages.
             d.setTopMargin(4.1);
             d.typeText(QStringLiteral("Smith"));
         }, 2},
        {"a long header", [](Document &d) {
             // Forty header lines still give one page: header text never adds pages.
             d.setStory(Document::Story::Header);
             for (int i = 0; i < 40; ++i)
                 d.typeText(QStringLiteral("Line %1\r\n").arg(i));
         }, 1},
    };
    for (const Case &c : cases) {
        Document d;
        Envelope(d);
        c.fill(d);
        EXPECT_EQ(d.pageCount(), c.pages) << c.name;
        EXPECT_EQ(printed(d).sheets.size(), static_cast<size_t>(c.pages)) << c.name << ": printed as counted";
    }
    // Lines that run on keep their order over the sheets.
    Document d;
    Envelope(d);
    d.setCharFormat(kTimes14);
    for (int i = 0; i < 40; ++i)
        d.typeText(QStringLiteral("Line %1\r\n").arg(i));
    const auto &job = printed(d);
    // Lines are numbered from 0, so the first line on sheet 1 is "Line N", where N is the number
    // of lines on sheet 0.
    EXPECT_EQ(job.linesOf(1, false).front().text, QStringLiteral("Line %1").arg(job.linesOf(0, false).size()));
    // Text that runs onto a new sheet starts again at the top margin.
    EXPECT_NEAR(job.linesOf(1, false).front().top, 0.1, 1e-6);
}

TEST_F(DocEngine, OrientationSwapsThePaperOnlyWhenItChanges)
{
    Document d;
    d.setPageWidth(4.125);
    d.setPageHeight(9.5);
    d.setOrientation(Orientation::Portrait);
    EXPECT_EQ(d.pageSetup().width, 4.125);
    // The second Landscape call must not swap width and height back.
    d.setOrientation(Orientation::Landscape);
    d.setOrientation(Orientation::Landscape);
    EXPECT_EQ(d.pageSetup().width, 9.5);
    EXPECT_EQ(d.pageSetup().height, 4.125);
    // Two copies give two full sheets in one job, and job.copies records the 2.
    const auto &job = printed(d, 2);
    EXPECT_EQ(job.copies, 2);
    ASSERT_EQ(job.sheets.size(), 2u) << "each copy whole";
    EXPECT_EQ(job.sheets[1].width, 9.5);
}

TEST_F(DocEngine, RefusesWhatItCannotTake)
{
    // Each action must throw DocError of kind InvalidValue; an action that returns normally is
    // reported as a failure.
    const std::pair<const char *, std::function<void(Document &)>> cases[] = {
        {"width 0", [](Document &d) { d.setPageWidth(0); }},
        {"height over 22 in", [](Document &d) { d.setPageHeight(22.5); }},
        {"negative margin", [](Document &d) { d.setBottomMargin(-0.1); }},
        {"header distance no number", [](Document &d) { d.setHeaderDistance(std::nan("")); }},
        {"font size 0", [](Document &d) { d.setCharFormat({QStringLiteral("Arial"), 0, false, false, 0}); }},
        {"font without a name", [](Document &d) { d.setCharFormat({QStringLiteral(" "), 12, false, false, 0}); }},
        {"tab stop left of the margin", [](Document &d) { d.setParagraphFormat({Alignment::Left, 0, {-0.1}}); }},
        {"page break in the header",
         [](Document &d) {
             d.setStory(Document::Story::Header);
             d.insertPageBreak();
         }},
        {"no copies", [](Document &d) { d.print(0); }},
        {"too many copies", [](Document &d) { d.print(32768); }},
    };
    for (const auto &[name, act] : cases) {
        Document d;
        try {
            act(d);
            ADD_FAILURE() << name << " was taken";
        } catch (const DocError &e) {
            EXPECT_EQ(e.kind(), DocError::Kind::InvalidValue) << name;
        }
    }
    // A refused print(0) or print(32768) must record no job.
    EXPECT_TRUE(rec->jobs().empty());
}

TEST_F(DocEngine, PrinterFailureReachesTheCaller)
{
    Document d;
    // Makes the recorder fail the next print, so the error must reach print()'s caller as
    // PrinterFailed.
    rec->failPrinting(true);
    try {
        d.print(1);
        ADD_FAILURE() << "printed";
    } catch (const DocError &e) {
        EXPECT_EQ(e.kind(), DocError::Kind::PrinterFailed);
    }
}

// Real output: the saved PDF has the pages, sizes, places and fonts the recorder saw.
TEST_F(DocEngine, SavedPdfMatchesTheLayout)
{
    QTemporaryDir dir;
    Document d;
    Envelope(d);
    d.setStory(Document::Story::Header);
    d.setCharFormat(kArial10);
    d.typeText(QStringLiteral("Vale Family"));
    d.setStory(Document::Story::Body);
    d.setParagraphFormat({Alignment::Left, 0, {3.1}});
    d.setCharFormat(kTimes14);
    d.typeText(QStringLiteral("\tMr. Quill\r\n\t41 Harbor View"));
    d.insertPageBreak();
    d.typeText(QStringLiteral("\tMs. Rowe"));
    // The name does not end in .pdf, yet ReadPdfPages reads the file below as a PDF.
    const QString file = dir.filePath(QStringLiteral("po.ame"));
    d.save(file);
    ASSERT_EQ(rec->saves().size(), 1u);
    EXPECT_EQ(rec->saves()[0].pages, 2);
    const auto &job = printed(d);

    const std::vector<PdfPage> pages = ReadPdfPages(file);
    ASSERT_EQ(pages.size(), 2u);
    for (const PdfPage &p : pages) {
        // PDF sizes are in points, 72 to the inch: 9.5 * 72 = 684 wide and 4.125 * 72 = 297 tall.
        EXPECT_NEAR(p.width, 9.5 * 72, 0.5);
        EXPECT_NEAR(p.height, 4.125 * 72, 0.5);
    }
    const PdfWord *quill = FindWord(pages[0], QStringLiteral("Quill"));
    const PdfWord *mr = FindWord(pages[0], QStringLiteral("Mr."));
    // "Vale" is looked for on the second page, showing that the header is written to the saved
    // pages too.
    const PdfWord *vale = FindWord(pages[1], QStringLiteral("Vale"));
    ASSERT_TRUE(quill && mr && vale);
    EXPECT_TRUE(FindWord(pages[1], QStringLiteral("Rowe")));
    EXPECT_FALSE(FindWord(pages[1], QStringLiteral("Quill")));
    const auto body = job.linesOf(0, false);
    EXPECT_NEAR(mr->xMin, body[0].x * 72, 1.0);
    // The header has no indent, so it starts at the 0.3 left margin, which is 21.6 points.
    EXPECT_NEAR(vale->xMin, 0.3 * 72, 1.0);
    // The PDF's y is measured down from the top, so "Quill" must lie between the top of the first
    // body line and the top of the second, with 1 point of slack.
    EXPECT_GT(quill->yMin, body[0].top * 72 - 1);
    EXPECT_LT(quill->yMax, body[1].top * 72 + 1);
    const QStringList fonts = PdfFontNames(file);
    // The test expects the document's fonts to be written as these Liberation families, with bold
    // and italic kept for the Arial header.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-BoldItalic"))) << fonts.join(u' ').toStdString();

    // A failed save leaves the earlier file whole.
    EXPECT_THROW(d.save(dir.filePath(QStringLiteral("missing/po.ame"))), DocError);
    EXPECT_EQ(ReadPdfPages(file).size(), 2u);
}

TEST_F(DocEngine, SavingPrintingAndCountingPagesLetWaitingEventsRun)
{
    QTemporaryDir dir;
    Document d;
    Envelope(d);
    d.typeText(QStringLiteral("One"));
    d.insertPageBreak();
    d.typeText(QStringLiteral("Two"));
    // EventsRunDuring is expected to return true for each of these calls: counting pages, saving
    // and printing.
    EXPECT_TRUE(EventsRunDuring([&] { EXPECT_EQ(d.pageCount(), 2); }));
    EXPECT_TRUE(EventsRunDuring([&] { d.save(dir.filePath(QStringLiteral("po.ame"))); }));
    EXPECT_TRUE(EventsRunDuring([&] { d.print(1); }));
}

TEST_F(DocEngine, WithoutAPrinterEachDocumentIsANewPdfWithItsCopies)
{
    // A default printer would take the print, so the PDF fallback can be tested only when none is
    // installed.
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is installed";
    // With no recorder, print() produces real output, here PDF files in the folder set below.
    docengine::SetRecorder(nullptr);
    QTemporaryDir dir;
    print::SetPrintoutFolder(dir.filePath(QStringLiteral("Printouts")));
    // Collects the message boxes instead of showing them, so the test can read their text and
    // icon.
    ui::ScriptedMessages boxes;
    EXPECT_EQ(docengine::PrintDeviceName(), QStringLiteral("PDF"));
    Document d;
    Envelope(d);
    d.typeText(QStringLiteral("Copied"));
    // Three copies go into one file of three pages, and the next print makes a new file rather
    // than overwriting this one.
    d.print(3);
    const QString first = docengine::LastPrintoutFile();
    d.print(1);
    EXPECT_NE(docengine::LastPrintoutFile(), first);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Printouts"))).entryList({QStringLiteral("*.pdf")}).size(), 2);
    // Each print says once where its file is, the copies of one print in one file.
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith(first)) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[1].text.endsWith(docengine::LastPrintoutFile()));
    EXPECT_EQ(boxes.shown[1].icon, ui::Icon::Information);
    EXPECT_EQ(ReadPdfPages(docengine::LastPrintoutFile()).size(), 1u);
    const std::vector<PdfPage> pages = ReadPdfPages(first);
    ASSERT_EQ(pages.size(), 3u);
    for (const PdfPage &p : pages)
        EXPECT_TRUE(FindWord(p, QStringLiteral("Copied")));
    // Saved, then changed: the printout is the document as it is now.
    d.save(dir.filePath(QStringLiteral("po.ame")));
    // The text added after saving must show in the next printout but not in the saved file.
    d.typeText(QStringLiteral(" later"));
    d.print(1);
    const std::vector<PdfPage> changed = ReadPdfPages(docengine::LastPrintoutFile());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(FindWord(changed[0], QStringLiteral("later")));
    EXPECT_FALSE(FindWord(ReadPdfPages(dir.filePath(QStringLiteral("po.ame")))[0], QStringLiteral("later")));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown.size(), 3u); // the save is no printout
    // An empty folder undoes the setting made above for later tests.
    print::SetPrintoutFolder(QString());
}

} // namespace
