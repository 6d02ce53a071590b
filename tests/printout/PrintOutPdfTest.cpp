// Real output: with no printer installed, runs go to a PDF file in Printouts/.
#include "PrintOutFixture.h"
#include "platform/print/FontMetrics.h"
#include "support/PdfText.h"

#include <QDir>
#include <QPrinterInfo>

namespace
{

// Runs the common SetUp and then removes the recorder, so PrintOut writes an actual PDF under
// Printouts/.
struct PrintOutPdf : PrintOutTest {
    void SetUp() override
    {
        PrintOutTest::SetUp();
        // Without this, output would still go to the recording engine and no file would appear.
        docengine::SetRecorder(nullptr);
        // Skipped when a default printer exists, because output would then go to it instead of to
        // a PDF.
        if (!QPrinterInfo::defaultPrinterName().isEmpty())
            GTEST_SKIP() << "a default printer is installed";
    }
    QStringList printouts() const
    {
        // Lists only .pdf files directly in Printouts, so each run is expected to add exactly one.
        return QDir(folder.file(QStringLiteral("Printouts"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
};

TEST_F(PrintOutPdf, ThreeHouseholdsGiveThreeEnvelopePagesWithEachLineInPlace)
{
    // A left nudge of 0.25 moves the tab stop right, to (0.3 + 2.85 + 0.25) x 72 = 244.8 pt.
    exec(QStringLiteral("UPDATE tblMailList SET StandardAddressNudgeLeft = 0.25 WHERE MailListID = ?"), {list});
    const char *streets[] = {"41 Harbor View", "8 Summit Crest", "2 Dune Rd"};
    const char *names[] = {"Quill", "Rowe", "Sand"};
    std::vector<std::int32_t> hs;
    for (int i = 0; i < 3; ++i) {
        hs.push_back(household(QString::fromLatin1(names[i]), QString::fromLatin1(streets[i])));
        queue(hs.back());
    }
    ASSERT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("Standard"), false, 1));
    ASSERT_EQ(printouts().size(), 1);
    const QString file = docengine::LastPrintoutFile();
    const std::vector<PdfPage> pages = ReadPdfPages(file);
    ASSERT_EQ(pages.size(), 3u);

    // Height in points of one 12 pt Times line. This is the page's leading empty line, which the
    // centring check adds back above the first address line.
    const double line12 = print::lineHeightInches({QStringLiteral("Times New Roman"), 12, false, false}) * 72;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const PdfPage &p = pages[static_cast<size_t>(i)];
        EXPECT_NEAR(p.width, 9.5 * 72, 0.5) << "landscape, the envelope's own size";
        EXPECT_NEAR(p.height, 4.125 * 72, 0.5);
        const PdfWord *ida = FindWord(p, QStringLiteral("Ida"));
        // section(u' ', 0, 0) takes the house number ("41", "8", "2"), which appears on that page
        // only.
        const PdfWord *street = FindWord(p, QString::fromLatin1(streets[i]).section(u' ', 0, 0));
        const PdfWord *city = FindWord(p, QStringLiteral("Tacoma,"));
        const PdfWord *vale = FindWord(p, QStringLiteral("Vale"));
        const PdfWord *olympia = FindWord(p, QStringLiteral("Olympia,"));
        // All five words must be found before any positions are compared; a failure ends the test
        // there.
        ASSERT_TRUE(ida && street && city && vale && olympia);
        // Each address line at the tab stop: the left margin 0.3 plus 0.3 x 9.5 plus the nudge.
        for (const PdfWord *w : {ida, street, city})
            EXPECT_NEAR(w->xMin, (0.3 + 2.85 + 0.25) * 72, 1.0) << w->text.toStdString();
        // The address lines must run downward in order, with up to 1 pt of overlap allowed between
        // neighbouring lines.
        EXPECT_LT(ida->yMax, street->yMin + 1);
        EXPECT_LT(street->yMax, city->yMin + 1);
        // The block, with the page's leading empty line, centred between margins 0.1 and 0.1.
        EXPECT_NEAR((ida->yMin - line12 + city->yMax) / 2, 4.125 / 2 * 72, 2.0);
        // The return address at the return nudges plus 0.2 in from the margin and the top edge.
        EXPECT_NEAR(vale->xMin, (0.3 + 0.2) * 72, 1.0);
        // The return address top sits 0.2 x 72 = 14.4 pt below the page's top edge.
        EXPECT_NEAR(vale->yMin, 0.2 * 72, 2.0);
        EXPECT_LT(olympia->yMax, ida->yMin) << "above the address";
        // Each page must hold only its own household's name, not another queued one.
        for (int other = 0; other < 3; ++other) {
            if (other != i) {
                EXPECT_FALSE(FindWord(p, QString::fromLatin1(names[other])));
            }
        }
    }
    // The requested Times New Roman and bold Arial are expected to appear embedded under these
    // Liberation font names.
    const QStringList fonts = PdfFontNames(file);
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.join(u' ').toStdString();
    for (std::int32_t h : hs)
        EXPECT_TRUE(marked(h));
    // po.ame is read back as a PDF and holds the same three pages as the printout.
    EXPECT_EQ(ReadPdfPages(poAme()).size(), 3u);
}

TEST_F(PrintOutPdf, ReplyCardAndReturnAddressRunsPrintTheirCopies)
{
    exec(QStringLiteral("UPDATE tblMailList SET RSVPWidth = 5.125, RSVPHeight = 3.625, RSVPFontName = 'Arial', "
                        "RSVPFontSize = 12 WHERE MailListID = ?"),
         {list});
    // Two copies of a reply card give two pages in one PDF. Each shows the RSVP address ("Kim")
    // and no return address ("Vale").
    ASSERT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("RSVP"), false, 2));
    const std::vector<PdfPage> reply = ReadPdfPages(docengine::LastPrintoutFile());
    ASSERT_EQ(reply.size(), 2u);
    for (const PdfPage &p : reply) {
        EXPECT_NEAR(p.width, 5.125 * 72, 0.5);
        EXPECT_NEAR(p.height, 3.625 * 72, 0.5);
        EXPECT_TRUE(FindWord(p, QStringLiteral("Kim")));
        EXPECT_FALSE(FindWord(p, QStringLiteral("Vale")));
    }
    // The return-address run (true) with three copies gives three envelope-sized pages. Eight
    // words are expected: "Vale Family" (2), "3 Fern Way" (3) and "Olympia, WA 98501" (3).
    ASSERT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("Standard"), true, 3));
    const std::vector<PdfPage> ret = ReadPdfPages(docengine::LastPrintoutFile());
    ASSERT_EQ(ret.size(), 3u);
    for (const PdfPage &p : ret) {
        EXPECT_NEAR(p.width, 9.5 * 72, 0.5);
        EXPECT_TRUE(FindWord(p, QStringLiteral("Fern")));
        EXPECT_EQ(p.words.size(), 8u) << "the return address alone";
    }
    // Each of the two runs leaves its own PDF in Printouts.
    EXPECT_EQ(printouts().size(), 2);
}

} // namespace

namespace
{

// A street whose line, at the tab stop of a #10 page (3.15 in), ends between the right margin
// (9.4 in) and the page's edge: a word processor would break it; the envelope holds it.
QString StreetPastTheMargin()
{
    // Width is measured in the same font and size the fixture gives the address.
    const print::Font times{QStringLiteral("Times New Roman"), 14, false, false};
    QString street = QStringLiteral("1200 Harbor View Crescent, Lower Esplanade, Block C, Flat ");
    // Adds one 'a' at a time until the line, starting at the 3.15 in tab stop, reaches 9.42 in.
    // That is just past the 9.4 in right margin (9.5 - 0.1). The loop ends because each character
    // adds width.
    while (3.15 + print::textWidthInches(times, street) < 9.42)
        street += QLatin1Char('a');
    return street;
}

} // namespace

// Of two households, the one whose street ends before the page edge prints whole on one line. The
// one whose longer street would run off the page gets no page and stays unmarked, and a single
// message names it.
TEST_F(PrintOutPdf, ALineStaysOneLineAndOneThePageWouldCutIsNotPrintedAtAll)
{
    const QString street = StreetPastTheMargin();
    const print::Font times{QStringLiteral("Times New Roman"), 14, false, false};
    // Guards that the final 'a' did not push the line past 9.48 in, so the first household's
    // street still fits the 9.5 in page.
    ASSERT_LT(3.15 + print::textWidthInches(times, street), 9.48) << "ends on the page";
    const std::int32_t fits = household(QStringLiteral("Quill"), street);
    const std::int32_t cut =
        household(QStringLiteral("Rowe"), street + QStringLiteral(" and further on still"));
    // Gives the cut household a name, which the message lists on its own indented CRLF line.
    AddressData::SetHouseholdColumn(cut, QStringLiteral("HouseHoldName"), QStringLiteral("Rowe, Ida"));
    // The cut household is queued first, to show that skipping it does not disturb the page after
    // it.
    queue(cut);
    queue(fits);
    ASSERT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("Standard"), false, 1));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("\r\n    Rowe, Ida\r\n")))
        << boxes.shown[0].text.toStdString();

    const std::vector<PdfPage> pages = ReadPdfPages(docengine::LastPrintoutFile());
    ASSERT_EQ(pages.size(), 1u) << "the household whose line the page would cut has no page";
    const PdfPage &p = pages[0];
    EXPECT_TRUE(FindWord(p, QStringLiteral("Ida")));
    EXPECT_FALSE(FindWord(p, QStringLiteral("further")));
    // The street whole on one line, from the tab stop past the right margin, on the page.
    const PdfWord *first = FindWord(p, QStringLiteral("1200"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->xMin, 3.15 * 72, 1.0);
    // Finds the right-most word edge on the street's line, taking words whose tops lie within 1 pt
    // of the first word's top.
    double right = 0;
    for (const PdfWord &w : p.words)
        if (std::abs(w.yMin - first->yMin) < 1)
            right = std::max(right, w.xMax);
    // The line must end past the right margin (676.8 pt) but within the 684 pt page.
    EXPECT_GT(right, 9.4 * 72);
    EXPECT_LE(right, 9.5 * 72);
    // Below the return address nothing stands left of the tab stop: no line ran back to the margin.
    const PdfWord *olympia = FindWord(p, QStringLiteral("Olympia,"));
    ASSERT_TRUE(olympia);
    // Every word below the return address must start at or right of the tab stop (within 1 pt), so
    // none wrapped back to the margin.
    for (const PdfWord &w : p.words)
        if (w.yMin > olympia->yMax)
            EXPECT_GE(w.xMin, 3.15 * 72 - 1) << w.text.toStdString();
    EXPECT_TRUE(marked(fits));
    EXPECT_FALSE(marked(cut));
}

// Checks, for both left-aligned and centred blocks, that MeasurePage's predicted block positions
// match where words land in the printed PDF.
TEST_F(PrintOutPdf, EachLineStandsWhereThePagesMeasureSaysItDoes)
{
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    queue(h);
    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "left-aligned");
        exec(QStringLiteral(
                 "UPDATE tblMailList SET ysnStandardCenterJustified = ?, ysnStandardCenterJustifiedReturn = "
                 "?, "
                 "StandardAddressNudgeLeft = 0.4, StandardReturnNudgeLeft = 0.1 WHERE MailListID = ?"),
             {centred, centred, list});
        // The prediction is made with the same list settings the print is about to use.
        const auto fit = basPrintOut::MeasurePage(list, QStringLiteral("Standard"), h);
        ASSERT_TRUE(fit);
        // An empty crossings list is required for this household, whose lines all fit.
        EXPECT_TRUE(fit->crossings.empty());
        ASSERT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("Standard"), false, 1));
        const std::vector<PdfPage> pages = ReadPdfPages(docengine::LastPrintoutFile());
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(fit->layout.blocks.size(), 6u) << "three return lines and three address lines";
        for (const EnvelopeBlock &b : fit->layout.blocks) {
            const QString firstWord = b.lines.first().section(QLatin1Char(' '), 0, 0);
            const PdfWord *w = FindWord(pages[0], firstWord);
            ASSERT_TRUE(w) << firstWord.toStdString();
            // Block positions are in inches; times 72 they must match the PDF within 1 pt across
            // and 2 pt down.
            EXPECT_NEAR(w->xMin, b.left * 72, 1.0) << firstWord.toStdString();
            EXPECT_NEAR(w->yMin, b.top * 72, 2.0) << firstWord.toStdString();
        }
    }
}
