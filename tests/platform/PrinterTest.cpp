/*
 * Tests Printer, which keeps a position, a font, a scale and page settings, and hands drawing to a
 * back end one page at a time. Most tests use RecordingBackend, which records pages, texts and
 * shapes and can be told to fail at a given text, page end or job end, or to have no device.
 * Others write real PDF files into a temporary folder and read them back. A page is held until
 * newPage or endDoc; a failure on it throws PrintError, drops the page whole and lets the document
 * go on. The last tests cover printout file names, the message after a PDF is written without a
 * printer, and an unmakeable folder.
 */
#include "platform/print/Printer.h"
#include "platform/print/FontMetrics.h"
#include "platform/msg/MessageService.h"
#include "platform/print/PdfBackend.h"
#include "platform/print/PrintoutFile.h"
#include "platform/print/RecordingBackend.h"
#include "platform/print/SystemPrinterBackend.h"
#include "support/PdfText.h"
#include "LongWork.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using print::Font;
using print::Printer;
using print::PrintError;
using print::RecordingBackend;

namespace
{

// Each test gets a fresh recorder and a Printer in inch scale, so the positions given and the
// positions recorded are both in inches.
struct RecordingPrinter : ::testing::Test {
    std::shared_ptr<RecordingBackend> rec = std::make_shared<RecordingBackend>();
    Printer printer;
    void SetUp() override
    {
        printer.setBackend(rec);
        printer.setScaleMode(Printer::Inches);
    }
};

TEST_F(RecordingPrinter, LineBreakReturnsToLeftEdgeAndMovesDownOneLine)
{
    printer.setFontName(QStringLiteral("Times New Roman"));
    printer.setFontSize(14);
    printer.setCurrentX(1.5);
    printer.setCurrentY(2.0);
    printer.printLine(QStringLiteral("Mr. and Mrs. Smith"));
    // The font's line height in inches; at 14 points it must lie between one em (14/72 inch) and
    // two.
    const double line = print::lineHeightInches(printer.font());
    EXPECT_GT(line, 14.0 / 72.0); // a line is taller than the em
    EXPECT_LT(line, 14.0 / 36.0);
    // printLine returns x to 0, not to where the line began, and moves y down one line.
    EXPECT_DOUBLE_EQ(printer.currentX(), 0.0);
    EXPECT_DOUBLE_EQ(printer.currentY(), 2.0 + line);
    printer.printLine(QString()); // an empty line still moves down
    EXPECT_DOUBLE_EQ(printer.currentY(), 2.0 + 2 * line);
    printer.setCurrentX(1.5);
    printer.printLine(QStringLiteral("Seattle"));
    EXPECT_TRUE(rec->texts().empty()); // handed over a page at a time
    printer.endDoc();

    // endDoc hands the page over. The second text is the empty one at x 0, and the third stands
    // two lines below the first.
    ASSERT_EQ(rec->texts().size(), 3u);
    EXPECT_EQ(rec->texts()[0].text, QStringLiteral("Mr. and Mrs. Smith"));
    EXPECT_DOUBLE_EQ(rec->texts()[0].x, 1.5);
    EXPECT_DOUBLE_EQ(rec->texts()[0].y, 2.0);
    EXPECT_DOUBLE_EQ(rec->texts()[1].x, 0.0);
    EXPECT_DOUBLE_EQ(rec->texts()[2].x, 1.5);
    EXPECT_DOUBLE_EQ(rec->texts()[2].y, 2.0 + 2 * line);
    EXPECT_EQ(rec->texts()[2].font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(rec->texts()[2].font.size, 14);
}

TEST_F(RecordingPrinter, TextWithoutBreakMovesToItsEnd)
{
    printer.setCurrentX(1);
    printer.setCurrentY(1);
    printer.printText(QStringLiteral("Dear "));
    // printText moves x on by the text's width and leaves y, so "Anna" starts where "Dear " ended.
    const double w = print::textWidthInches(printer.font(), QStringLiteral("Dear "));
    EXPECT_GT(w, 0.2);
    EXPECT_DOUBLE_EQ(printer.currentX(), 1 + w);
    EXPECT_DOUBLE_EQ(printer.currentY(), 1);
    printer.printText(QStringLiteral("Anna"));
    printer.endDoc();
    ASSERT_EQ(rec->texts().size(), 2u);
    EXPECT_DOUBLE_EQ(rec->texts()[1].x, 1 + w);
    EXPECT_DOUBLE_EQ(rec->texts()[1].y, 1);
}

TEST_F(RecordingPrinter, ScaleModesConvertToTheSameInches)
{
    // Each value is 1.5 inches in its unit, at 1440 twips, 72 points or 25.4 mm to the inch: 2160,
    // 108, 38.1 and 3.81.
    struct Case {
        int mode;
        double value;
    } cases[] = {{Printer::Twips, 2160},
                 {Printer::Points, 108},
                 {Printer::Inches, 1.5},
                 {Printer::Millimetres, 38.1},
                 {Printer::Centimetres, 3.81}};
    for (const Case &c : cases) {
        printer.setScaleMode(c.mode);
        printer.setCurrentX(c.value);
        printer.setCurrentY(c.value);
        printer.printText(QStringLiteral("x"));
        // newPage hands the page over, so the text is recorded; setting y and reading it back in
        // the same mode gives the same value.
        printer.newPage();
        ASSERT_FALSE(rec->texts().empty());
        EXPECT_NEAR(rec->texts().back().x, 1.5, 1e-9) << "mode " << c.mode;
        EXPECT_NEAR(rec->texts().back().y, 1.5, 1e-9) << "mode " << c.mode;
        printer.setCurrentY(c.value);
        EXPECT_NEAR(printer.currentY(), c.value, 1e-9);
    }
}

TEST_F(RecordingPrinter, RefusesInvalidPropertiesAndKeepsThePreviousValue)
{
    // Each setter given a value out of range throws PrintError number 380 and leaves the property
    // as it was; a name of blanks only counts as empty.
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"orientation 0", [&] { printer.setOrientation(0); }},
        {"orientation 3", [&] { printer.setOrientation(3); }},
        {"scale mode 4", [&] { printer.setScaleMode(4); }},
        {"colour mode 0", [&] { printer.setColorMode(0); }},
        {"font size 0", [&] { printer.setFontSize(0); }},
        {"font size -12", [&] { printer.setFontSize(-12); }},
        {"font size NaN", [&] { printer.setFontSize(std::nan("")); }},
        {"empty font name", [&] { printer.setFontName(QStringLiteral("  ")); }},
        {"colour -1", [&] { printer.setForeColor(-1); }},
        {"colour past RGB", [&] { printer.setForeColor(0x1000000); }},
        {"x infinite", [&] { printer.setCurrentX(INFINITY); }},
    };
    // Set first, so the refused calls have values other than the defaults to keep.
    printer.setOrientation(2);
    printer.setFontSize(11);
    for (const auto &[name, call] : cases) {
        try {
            call();
            ADD_FAILURE() << name << " was accepted";
        } catch (const PrintError &e) {
            EXPECT_EQ(e.number(), 380) << name;
        }
    }
    EXPECT_EQ(printer.orientation(), 2);
    EXPECT_EQ(printer.font().size, 11);
    EXPECT_EQ(printer.scaleMode(), Printer::Inches);
}

TEST_F(RecordingPrinter, PagesAndDocuments)
{
    // The first job has two pages, landscape then portrait, and the second job has one; a newPage
    // on an empty page and an endDoc with no document open add nothing.
    printer.setOrientation(2);
    printer.printLine(QStringLiteral("one"));
    printer.newPage();
    EXPECT_DOUBLE_EQ(printer.currentY(), 0);
    printer.newPage(); // nothing on the page: no blank page
    printer.setOrientation(1);
    printer.printLine(QStringLiteral("two"));
    printer.endDoc();
    printer.printLine(QStringLiteral("three"));
    printer.endDoc();
    printer.endDoc(); // nothing open: nothing happens

    // Jobs and pages within a job are numbered from 0, so "three" is job 1, page 0.
    ASSERT_EQ(rec->pages().size(), 3u);
    EXPECT_EQ(rec->pages()[0].orientation, print::Landscape);
    EXPECT_EQ(rec->pages()[1].orientation, print::Portrait);
    EXPECT_EQ(rec->pages()[1].job, 0);
    EXPECT_EQ(rec->pages()[2].job, 1);
    EXPECT_EQ(rec->finishedJobs(), 2);
    ASSERT_EQ(rec->texts().size(), 3u);
    EXPECT_EQ(rec->texts()[1].page, 1);
    EXPECT_EQ(rec->texts()[2].job, 1);
    EXPECT_EQ(rec->texts()[2].page, 0);
}

TEST_F(RecordingPrinter, ColourOnlyInColourMode)
{
    EXPECT_EQ(printer.colorMode(), 2);
    // In colour mode 1 texts are recorded black (0) whatever the fore colour; in mode 2 the colour
    // is kept, 0x0000FF reading back as 0xFF.
    printer.setForeColor(0x0000FF); // red
    printer.setColorMode(1);
    printer.printText(QStringLiteral("a"));
    printer.setColorMode(2);
    printer.printText(QStringLiteral("b"));
    printer.endDoc();
    ASSERT_EQ(rec->texts().size(), 2u);
    EXPECT_EQ(rec->texts()[0].color, 0u);
    EXPECT_EQ(rec->texts()[1].color, 0xFFu);
}

TEST_F(RecordingPrinter, DeviceCapabilitiesFollowTheOrientation)
{
    print::DeviceCaps caps;
    caps.logPixelsX = 300;
    caps.logPixelsY = 600;
    caps.physicalWidth = 2550;
    caps.physicalHeight = 6600;
    caps.horzRes = 2400;
    caps.vertRes = 6300;
    caps.physicalOffsetX = 75;
    caps.physicalOffsetY = 120;
    // Capabilities are given for portrait, and each index reads one field: 88 gives 300, the
    // logPixelsX set above. An index the printer does not map, 42, gives 0.
    rec->setCapabilities(caps);
    const std::pair<int, int> portrait[] = {{88, 300},  {90, 600}, {110, 2550}, {111, 6600}, {8, 2400},
                                            {10, 6300}, {112, 75}, {113, 120},  {42, 0}};
    for (auto [index, value] : portrait)
        EXPECT_EQ(printer.deviceCaps(index), value) << index;
    // In landscape each X and Y pair trades places: 88 now gives 600, and the offsets 75 and 120
    // swap.
    printer.setOrientation(2);
    const std::pair<int, int> landscape[] = {{88, 600}, {90, 300},  {110, 6600}, {111, 2550},
                                             {8, 6300}, {10, 2400}, {112, 120},  {113, 75}};
    for (auto [index, value] : landscape)
        EXPECT_EQ(printer.deviceCaps(index), value) << index;
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Recorder"));
}

TEST_F(RecordingPrinter, DeviceFailureSurfacesWhenThePageIsHandedOver)
{
    // The recorder fails at the second text; nothing reaches it before newPage, so the error is
    // thrown there and not by printLine.
    rec->failAtText(2);
    printer.printLine(QStringLiteral("one"));
    printer.printLine(QStringLiteral("two"));
    EXPECT_THROW(printer.newPage(), PrintError);
    EXPECT_TRUE(printer.documentOpen());
    // After the error the document stays open until killDoc aborts it, and no finished job holds
    // any text.
    printer.killDoc();
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_EQ(rec->abortedJobs(), 1);
    EXPECT_TRUE(rec->finishedTexts().empty());
}

TEST_F(RecordingPrinter, PageTheDeviceFailsOnIsDroppedWholeAndTheDocumentGoesOn)
{
    // The second page (two texts) fails on its first text, its second, or when it ends.
    const struct {
        const char *where;
        int text;
        int pageEnd;
    } cases[] = {{"first text", 2, 0}, {"second text", 3, 0}, {"page end", 0, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        // A fresh recorder per case, so the failure settings and records of one case do not carry
        // into the next.
        rec = std::make_shared<RecordingBackend>();
        printer.setBackend(rec);
        rec->failAtText(c.text);
        rec->failAtEndPage(c.pageEnd);
        printer.printLine(QStringLiteral("one"));
        printer.newPage();
        printer.setOrientation(2);
        printer.printLine(QStringLiteral("two"));
        printer.drawShape({.kind = print::Shape::Box, .x1 = 1, .y1 = 1, .x2 = 2, .y2 = 2});
        printer.printLine(QStringLiteral("two more"));
        // The failing page is dropped whole, with its shape and its landscape setting. "three"
        // then lands on page 1 at y 0 in portrait, and the job still finishes.
        EXPECT_THROW(printer.newPage(), PrintError);
        printer.setOrientation(1);
        printer.printLine(QStringLiteral("three"));
        printer.endDoc();

        EXPECT_EQ(rec->finishedJobs(), 1);
        ASSERT_EQ(rec->pages().size(), 2u);
        EXPECT_EQ(rec->pages()[1].orientation, print::Portrait);
        const auto texts = rec->finishedTexts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].text, QStringLiteral("three"));
        EXPECT_EQ(texts[1].page, 1);
        EXPECT_DOUBLE_EQ(texts[1].y, 0);
        EXPECT_TRUE(rec->shapes().empty());
    }
}

TEST_F(RecordingPrinter, DocumentWhoseOnlyPageTheDeviceFailsOnSendsNothing)
{
    // With its only page failed, endDoc has nothing to send: no job is finished, no page is begun,
    // and the document closes.
    rec->failAtEndPage(1);
    printer.printLine(QStringLiteral("x"));
    EXPECT_THROW(printer.newPage(), PrintError);
    printer.endDoc();
    EXPECT_EQ(rec->finishedJobs(), 0);
    EXPECT_TRUE(rec->pages().empty());
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(RecordingPrinter, FailedEndOfDocumentDropsTheDocument)
{
    // A failing job end throws from endDoc, closes the document and leaves no finished job or
    // text.
    rec->failAtEndJob(true);
    printer.printLine(QStringLiteral("one"));
    EXPECT_THROW(printer.endDoc(), PrintError);
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_EQ(rec->finishedJobs(), 0);
    EXPECT_TRUE(rec->finishedTexts().empty());
}

TEST_F(RecordingPrinter, DiscardedPageIsNeverHandedOver)
{
    printer.printLine(QStringLiteral("kept"));
    printer.newPage();
    printer.setCurrentY(3);
    printer.printLine(QStringLiteral("half an envelope"));
    // discardPage drops what is on the page and returns y to 0 without handing anything over, so
    // "next" takes the dropped page's place as page 1.
    printer.discardPage();
    EXPECT_DOUBLE_EQ(printer.currentY(), 0);
    printer.printLine(QStringLiteral("next"));
    printer.endDoc();
    ASSERT_EQ(rec->finishedTexts().size(), 2u);
    EXPECT_EQ(rec->finishedTexts()[1].text, QStringLiteral("next"));
    EXPECT_EQ(rec->finishedTexts()[1].page, 1);
    EXPECT_DOUBLE_EQ(rec->finishedTexts()[1].y, 0);
    EXPECT_EQ(rec->pages().size(), 2u);
}

TEST_F(RecordingPrinter, DocumentOfOnlyADiscardedPageSendsNothing)
{
    // A document whose only page was discarded is never begun on the device.
    printer.printLine(QStringLiteral("x"));
    printer.discardPage();
    printer.endDoc();
    EXPECT_EQ(rec->finishedJobs(), 0);
    EXPECT_TRUE(rec->pages().empty());
}

TEST_F(RecordingPrinter, ShapesGoWithTheirPageInTheScalesUnitsAndBadValuesAreRefused)
{
    printer.setScaleMode(Printer::Twips);
    printer.setCurrentX(720);
    printer.drawShape({.kind = print::Shape::Box, .x1 = 1440, .y1 = 720, .x2 = 2880, .y2 = 1440, .color = 255,
                       .width = 144, .fill = 0xFFFFFF});
    EXPECT_DOUBLE_EQ(printer.currentX(), 720) << "a shape leaves the position";
    EXPECT_TRUE(rec->shapes().empty()) << "handed over with its page";
    printer.newPage();
    // A shape alone still begins its page, but this one is discarded along with it.
    printer.drawShape({.x2 = 1440, .width = 10});
    printer.discardPage();

    // A coordinate that is NaN or infinite, a negative width, or a colour or fill past 0xFFFFFF is
    // refused with PrintError.
    const print::Shape refused[] = {
        {.x1 = std::nan("")}, {.y2 = INFINITY}, {.width = -1}, {.color = 0x1000000}, {.fill = 0x1000000}};
    for (const print::Shape &r : refused)
        EXPECT_THROW(printer.drawShape(r), PrintError);
    printer.endDoc();

    ASSERT_EQ(rec->shapes().size(), 1u) << "the discarded page's shape is dropped";
    EXPECT_EQ(rec->shapes()[0].shape,
              (print::Shape{print::Shape::Box, 1, 0.5, 2, 1, 255, 0.1, std::optional<std::uint32_t>(0xFFFFFF)}));
    EXPECT_EQ(rec->pages().size(), 1u) << "a page of only a shape is begun";
    EXPECT_EQ(rec->finishedJobs(), 1);
}

TEST_F(RecordingPrinter, NoDeviceIsAnError)
{
    // Without a device, asking for capabilities throws at once, while printing throws only at
    // endDoc, when the page would be handed over; the document is closed either way.
    rec->setNoDevice(true);
    EXPECT_THROW(printer.deviceCaps(88), PrintError);
    printer.printLine(QStringLiteral("x"));
    EXPECT_THROW(printer.endDoc(), PrintError);
    EXPECT_FALSE(printer.documentOpen());
}

// --- PDF back end -------------------------------------------------------------------------

struct PdfPrinter : ::testing::Test {
    // The PDFs go into a Printouts folder inside a temporary folder, which is removed along with
    // the fixture.
    QTemporaryDir dir;
    Printer printer;
    QString folder() const { return dir.filePath(QStringLiteral("Printouts")); }
    QStringList files() const
    {
        // The PDF files in that folder, in name order.
        return QDir(folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    void SetUp() override
    {
        printer.setBackend(std::make_shared<print::PdfBackend>(folder()));
        printer.setScaleMode(Printer::Inches);
    }
};

TEST_F(PdfPrinter, TextStandsWhereItWasPlacedInItsFont)
{
    printer.setOrientation(2);
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(12);
    printer.setCurrentX(1.0);
    printer.setCurrentY(2.0);
    printer.printLine(QStringLiteral("Alpha"));
    printer.newPage();
    printer.setOrientation(1);
    printer.setFontName(QStringLiteral("Times New Roman"));
    printer.setFontBold(true);
    printer.setFontSize(20);
    printer.setCurrentX(3.25);
    printer.setCurrentY(5.5);
    printer.printLine(QStringLiteral("Beta"));
    printer.setCurrentX(3.25);
    printer.printLine(QStringLiteral("Gamma"));
    printer.endDoc();

    ASSERT_EQ(files().size(), 1);
    const QString file = QDir(folder()).filePath(files().first());
    const std::vector<PdfPage> pages = ReadPdfPages(file);
    ASSERT_EQ(pages.size(), 2u);
    // PDF sizes are in points, 72 to the inch: a landscape page of 11 by 8.5 inches is 792 by 612.
    EXPECT_NEAR(pages[0].width, 792, 0.5);
    EXPECT_NEAR(pages[0].height, 612, 0.5);
    EXPECT_NEAR(pages[1].width, 612, 0.5);

    const PdfWord *alpha = FindWord(pages[0], QStringLiteral("Alpha"));
    ASSERT_TRUE(alpha);
    // 1 inch across and 2 inches down become 72 and 144 points; the word's height is checked
    // against about 1.15 times its 12-point size.
    EXPECT_NEAR(alpha->xMin, 72, 1.5);
    EXPECT_NEAR(alpha->yMin, 144, 2.0);
    EXPECT_NEAR(alpha->yMax - alpha->yMin, 12 * 1.15, 2.5);

    const PdfWord *beta = FindWord(pages[1], QStringLiteral("Beta"));
    const PdfWord *gamma = FindWord(pages[1], QStringLiteral("Gamma"));
    ASSERT_TRUE(beta && gamma);
    EXPECT_NEAR(beta->xMin, 3.25 * 72, 1.5);
    EXPECT_NEAR(beta->yMin, 5.5 * 72, 3.0);
    EXPECT_NEAR(gamma->xMin, 3.25 * 72, 1.5);
    Font bold;
    bold.name = QStringLiteral("Times New Roman");
    bold.size = 20;
    bold.bold = true;
    // Gamma stands one bold 20-point line below Beta, measured in points.
    EXPECT_NEAR(gamma->yMin - beta->yMin, print::lineHeightInches(bold) * 72, 1.0);

    // The fonts embedded for Arial and Times New Roman are the Liberation faces the machine puts
    // in their place, with the bold face used for bold text.
    const QStringList fonts = PdfFontNames(file);
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif-Bold"))) << fonts.join(u' ').toStdString();
}

TEST_F(PdfPrinter, EveryDocumentIsANewFileAndNoneIsReplaced)
{
    // Three documents from one printer give three one-page files, each holding its own word and
    // named by date and time, with a bracketed number where two would share a name.
    for (int i = 0; i < 3; ++i) {
        printer.printLine(QStringLiteral("Document%1").arg(i));
        printer.endDoc();
    }
    const QStringList names = files();
    ASSERT_EQ(names.size(), 3);
    QStringList seen;
    for (const QString &n : names) {
        const std::vector<PdfPage> pages = ReadPdfPages(QDir(folder()).filePath(n));
        ASSERT_EQ(pages.size(), 1u) << n.toStdString();
        ASSERT_FALSE(pages[0].words.empty());
        seen << pages[0].words[0].text;
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d-\d\d-\d\d( \(\d+\))?\.pdf$)"))
                .match(n)
                .hasMatch())
            << n.toStdString();
    }
    // Sorted, because the files' name order need not be the order they were printed in.
    seen.sort();
    EXPECT_EQ(seen, QStringList({QStringLiteral("Document0"), QStringLiteral("Document1"),
                                 QStringLiteral("Document2")}));
    EXPECT_EQ(printer.deviceName(), QStringLiteral("PDF"));
}

// A PDF device that refuses one of its new pages, as a printer that runs out of paper does.
class RefusingPdf : public print::PainterBackend
{
public:
    RefusingPdf(QString file, int refusedPage) : m_name(std::move(file)), m_refused(refusedPage) {}
    QString deviceName() const override { return QStringLiteral("Refusing"); }
    print::DeviceCaps capabilities(print::Orientation) override { return {}; }

protected:
    // Counts pages from 1, and each newPage raises the count. The call that brings the count to
    // refused returns false, and && keeps it from asking QPdfWriter for a page. With refused 3,
    // that is the second call.
    struct Writer : QPdfWriter {
        Writer(QString name, int refused) : QPdfWriter(name), refused(refused) {}
        bool newPage() override { return ++page != refused && QPdfWriter::newPage(); }
        int page = 1;
        int refused;
    };
    // Each document opens a fresh writer on the same file at 1200 dots per inch; closeDevice lets
    // it go.
    QPagedPaintDevice *openDevice(print::Orientation) override
    {
        m_writer = std::make_unique<Writer>(m_name, m_refused);
        m_writer->setResolution(1200);
        return m_writer.get();
    }
    void closeDevice(bool) override { m_writer.reset(); }

private:
    QString m_name;
    int m_refused;
    std::unique_ptr<Writer> m_writer;
};

TEST_F(PdfPrinter, PageThePrinterRefusesIsNotInTheDocument)
{
    const QString file = dir.filePath(QStringLiteral("refused.pdf"));
    // The device refuses on the newPage that follows "Refused", and the test expects that page to
    // be left out, so the file holds One, Two and Three on three pages.
    printer.setBackend(std::make_shared<RefusingPdf>(file, 3));
    for (const char *word : {"One", "Two"}) {
        printer.printLine(QString::fromLatin1(word));
        printer.newPage();
    }
    printer.printLine(QStringLiteral("Refused"));
    EXPECT_THROW(printer.newPage(), PrintError);
    printer.printLine(QStringLiteral("Three"));
    printer.endDoc();

    const std::vector<PdfPage> pages = ReadPdfPages(file);
    ASSERT_EQ(pages.size(), 3u);
    const char *expected[] = {"One", "Two", "Three"};
    for (int p = 0; p < 3; ++p) {
        ASSERT_EQ(pages[p].words.size(), 1u) << p;
        EXPECT_EQ(pages[p].words[0].text, QString::fromLatin1(expected[p]));
    }
}

TEST_F(PdfPrinter, KilledDocumentLeavesNoFile)
{
    printer.printLine(QStringLiteral("never"));
    printer.killDoc();
    // A killed document writes no PDF at all.
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(PdfPrinter, LetterPageWithoutUnprintableMargins)
{
    printer.setOrientation(2);
    // The PDF device has no unprintable margin. In landscape, the 11 by 8.5 inch page at 1200 per
    // inch is 13200 by 10200, the printable width equals the page width, and the offset is 0.
    EXPECT_EQ(printer.deviceCaps(110), 11 * 1200);
    EXPECT_EQ(printer.deviceCaps(111), 8.5 * 1200);
    EXPECT_EQ(printer.deviceCaps(8), printer.deviceCaps(110));
    EXPECT_EQ(printer.deviceCaps(112), 0);
}

TEST(Printer, APageHandedOverLetsWaitingEventsRun)
{
    auto recorder = std::make_shared<RecordingBackend>();
    Printer printer;
    printer.setBackend(recorder);
    // Handing a page over at newPage lets queued events run; printing a line only adds to the held
    // page, so none run then.
    EXPECT_TRUE(EventsRunDuring([&] {
        printer.printLine(QStringLiteral("one"));
        printer.newPage();
    }));
    EXPECT_FALSE(EventsRunDuring([&] { printer.printLine(QStringLiteral("not yet handed over")); }));
    // Drops the page still held, so no document is left open.
    printer.killDoc();
}

TEST(DefaultPrinter, WithoutPrinterWritesPdfIntoThePrintoutsFolderAndSaysWhere)
{
    // Without a system printer, Printer writes PDF instead, which is what this test checks.
    if (print::SystemPrinterBackend::available())
        GTEST_SKIP() << "a default printer is installed on this machine";
    QTemporaryDir dir;
    const QDir folder(dir.filePath(QStringLiteral("Printouts")));
    // The printout folder is shared state, so it is set here and reset at the end.
    print::SetPrintoutFolder(folder.path());
    ui::ScriptedMessages boxes;
    Printer printer;
    EXPECT_EQ(printer.deviceName(), QStringLiteral("PDF"));
    printer.printLine(QStringLiteral("hello"));
    printer.endDoc();
    const QStringList files = folder.entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(boxes.shown.empty()) << "said once the one who printed it is done, not during its run";
    // The message saying where the file went is queued, and it comes up only when events are
    // processed after printing has returned.
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Information);
    // The message ends with a colon, a line break and the file's full path.
    EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral(":\r\n") + folder.filePath(files[0])))
        << boxes.shown[0].text.toStdString();
    // A document dropped is no printout: no file, nothing said.
    printer.printLine(QStringLiteral("dropped"));
    printer.newPage();
    printer.killDoc();
    QCoreApplication::processEvents();
    EXPECT_EQ(folder.entryList({QStringLiteral("*.pdf")}).size(), 1);
    EXPECT_EQ(boxes.shown.size(), 1u);
    // Of a printout gone before it is said, nothing is said.
    printer.printLine(QStringLiteral("removed"));
    printer.endDoc();
    // The file is removed before events run, so the queued message finds no printout and shows
    // nothing.
    for (const QString &f : folder.entryList({QStringLiteral("*.pdf")}))
        QFile::remove(folder.filePath(f));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown.size(), 1u);
    print::SetPrintoutFolder(QString());
}

TEST(PrintoutName, NamesWhatAPrintoutHoldsSafelyForAFileName)
{
    const QString emoji = QString::fromUtf8("\xf0\x9f\x92\x8d"); // a ring, two UTF-16 units
    const struct {
        const char *what;
        QStringList parts;
        QString expected;
    } cases[] = {
        {"joined", {QStringLiteral("Outside envelopes"), QStringLiteral("Wedding")},
         QStringLiteral("Outside envelopes - Wedding")},
        {"an empty part left out", {QStringLiteral("Test envelope"), QString()}, QStringLiteral("Test envelope")},
        {"separators and what other systems refuse",
         {QStringLiteral("Phone List"), QStringLiteral("../Kim/Lee\\Party: \"A\" <b>|?*")},
         QStringLiteral("Phone List - Kim Lee Party A b")},
        {"control and format characters, line breaks, runs of blanks",
         {QStringLiteral("Mail List"), QStringLiteral("A\r\n\tB\u0007C  \u202eD\u0000E ")},
         QStringLiteral("Mail List - A B C D E")},
        {"only dots", {QStringLiteral("Mail List"), QStringLiteral(" .. ")}, QStringLiteral("Mail List")},
        {"accents kept", {QStringLiteral("Reply cards"), QStringLiteral("\u00c5berg \u00d6stberg")},
         QStringLiteral("Reply cards - \u00c5berg \u00d6stberg")},
    };
    // Parts are joined with " - " after empty ones are left out. Separators, control and format
    // characters and those other systems refuse become blanks, runs of blanks become one and ends
    // are trimmed, and a part left with only dots is dropped.
    for (const auto &c : cases)
        EXPECT_EQ(print::PrintoutName(c.parts), c.expected) << c.what;

    // A long part is cut with an ellipsis: at 60 characters, and at 120 bytes, never inside a
    // character.
    const QString fifty(50, QLatin1Char('W'));
    EXPECT_EQ(print::PrintoutName({fifty}), fifty) << "a list's name of 50 characters stays whole";
    // 300 letters are cut to 59 and an ellipsis, 60 characters in all.
    const QString latin = print::PrintoutName({QString(300, QLatin1Char('x'))});
    EXPECT_EQ(latin, QString(59, QLatin1Char('x')) + QChar(0x2026));
    QString rings;
    for (int i = 0; i < 100; ++i)
        rings += emoji;
    // A ring is four UTF-8 bytes and the ellipsis three, so at most 29 rings fit in 120 bytes (116
    // + 3 = 119). The cut falls between rings, leaving an even number of UTF-16 units before the
    // ellipsis.
    const QString cut = print::PrintoutName({rings});
    EXPECT_LE(cut.toUtf8().size(), 120);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    EXPECT_EQ(cut.left(cut.size() - 1), QString(rings.left(cut.size() - 1)));
    EXPECT_EQ((cut.size() - 1) % 2, 0) << "whole rings only";
}

TEST_F(PdfPrinter, ADocumentsNameNamesItsFileAndTitleOnceOnly)
{
    // The name given is used for the next document only: that file is named with it before the
    // time and carries it as its PDF title. In name order the file named by time alone, which
    // starts with a digit, comes first.
    printer.setDocumentName(QStringLiteral("Reply cards - Kim & Lee"));
    printer.printLine(QStringLiteral("one"));
    printer.endDoc();
    // The next document, told nothing, is named by its time alone.
    printer.printLine(QStringLiteral("two"));
    printer.endDoc();
    const QStringList names = files();
    ASSERT_EQ(names.size(), 2);
    const QRegularExpression time(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d( \\(\\d+\\))?\\.pdf$"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Reply cards - Kim & Lee - ") + time.pattern()).match(names[1]).hasMatch())
        << names[1].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + time.pattern()).match(names[0]).hasMatch())
        << names[0].toStdString();
    // pdfinfo, an external tool, reads back the Title stored in the file.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QDir(folder()).filePath(names[1])});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Title: +Reply cards - Kim & Lee$"),
                                                 QRegularExpression::MultilineOption)))
        << info.toStdString();
}

} // namespace

// A printouts folder that cannot be made is said as the user can mend it, the folder on a line
// of its own; the document cannot begin at all, so a run stops there.
TEST(PrintoutFolder, AFolderThatCannotBeMadeIsSaidAsTheUserCanMendIt)
{
    QTemporaryDir dir;
    const auto shown = [](const QString &path) { return QDir::toNativeSeparators(path); };
    const auto makeFile = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    // A file named Printouts stands where the folder would be, and a file named stray stands where
    // a parent of the folder would be.
    ASSERT_TRUE(makeFile(dir.filePath(QStringLiteral("Printouts"))));
    ASSERT_TRUE(makeFile(dir.filePath(QStringLiteral("stray"))));
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    // A folder its owner may read and enter but not write in; for a user who can write there
    // anyway, that case is skipped.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const bool lockHolds = !QFileInfo(locked).isWritable(); // not for a user who may write anywhere
    const struct {
        const char *what;
        QString folder;
        QString says;
    } cases[] = {
        {"a file in its place", dir.filePath(QStringLiteral("Printouts")),
         QStringLiteral("A file of that name stands in its place. Move or rename that file, then print again.")},
        {"a file in its way", dir.filePath(QStringLiteral("stray/Printouts")),
         QStringLiteral("The file %1 stands in its way. Move or rename that file, then print again.")
             .arg(shown(dir.filePath(QStringLiteral("stray"))))},
        {"a folder the user may not write in", locked + QStringLiteral("/Printouts"),
         QStringLiteral("You may not write in %1. Make that folder writable for yourself, then print again.")
             .arg(shown(locked))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folder.startsWith(locked) && !lockHolds)
            continue;
        try {
            // Each case must throw rather than make the folder.
            print::OpenNewPrintout(QStringLiteral("Outside envelopes"), c.folder);
            ADD_FAILURE() << "made";
        } catch (const print::PrintError &e) {
            // The user's text names the folder in native separators on a line of its own, then
            // says what stands in the way; refusesDocument marks an error that keeps the document
            // from beginning.
            EXPECT_EQ(e.userText(), QStringLiteral("The printout could not be saved, because its folder cannot be made:\r\n") +
                                        shown(c.folder) + QStringLiteral("\r\n") + c.says);
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The folder for printouts cannot be made: ")))
                << e.description().toStdString();
            EXPECT_TRUE(e.refusesDocument());
        }
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Printouts"))).isFile()) << "the user's file stays";
    // Write permission is given back so that the temporary folder can be removed.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
