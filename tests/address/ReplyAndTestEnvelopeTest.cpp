/*
 * Tests direct printing of reply (RSVP) envelopes and of the printer test envelope against a
 * recording print backend. DirectPrint builds on RecordedPrintTest, which clears the settings
 * cache and points the default printer at a recorder. It then selects mailing list 14, envelope
 * type "Outside", report code 'L1U' and zero margins. Each test calls basPrintRSVP::PrintRSVPs or
 * BasPrinterSetup::PrintTestEnvelope, then reads back the recorder's finished jobs, pages and
 * texts, the error log, the global cache and the scripted message boxes.
 */
#include "address/BasPrinterSetup.h"
#include "address/basPrintMargins.h"
#include "address/basPrintRSVP.h"
#include "address/basPrinting.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/ui/MessageService.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"
#include "RecordedPrintTest.h"

#include <gtest/gtest.h>

using db::Value;
namespace G = basGlobal;

namespace
{

struct DirectPrint : RecordedPrintTest {

    void SetUp() override
    {
        RecordedPrintTest::SetUp();
        G::CurrentMailListID = 14;
        G::CurrentEnvelopeType = QStringLiteral("Outside");
        // Margins start at zero so a later read of SystemDefaults shows what the run itself wrote.
        // After a run the left margin reads 0.25, the measured value.
        Exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', TopMargin = 0, LeftMargin = 0, "
                            "RightMargin = 0, BottomMargin = 0 WHERE DefaultID = 1"));
    }
    // Keeps the recorded order of the finished texts, so index i is the i-th line drawn on that
    // page. A page with no texts gives an empty vector.
    std::vector<print::RecordingBackend::Placed> Page(int job, int page)
    {
        std::vector<print::RecordingBackend::Placed> out;
        for (const auto &t : rec->finishedTexts())
            if (t.job == job && t.page == page)
                out.push_back(t);
        return out;
    }
};

// --- reply envelopes ----------------------------------------------------------------------

TEST_F(DirectPrint, NoReplyEnvelopesStillMeasuresAndLoads)
{
    // Even with no envelopes asked for, the run switches the envelope type to "RSVP", writes the
    // measured margin and loads the reply width into slot 4 of the cache, yet opens no page.
    EXPECT_EQ(basPrintRSVP::PrintRSVPs(0), 0);
    EXPECT_EQ(G::CurrentEnvelopeType, QStringLiteral("RSVP"));
    basUtilities::OpenDataDb();
    EXPECT_DOUBLE_EQ(
        G::DataDb->queryValue(QStringLiteral("SELECT LeftMargin FROM SystemDefaults")).toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(G::EnvelopeWidth[4].toDouble(), 5.125);
    EXPECT_TRUE(rec->pages().empty());
}

TEST_F(DirectPrint, ReplyEnvelopesInTheReplyFontAtTheReplyPosition)
{
    // A 5.125 by 3.625 card in bold Times New Roman 14 and colour 255, nudged 0.5 in from the left
    // and 0.25 in from the top.
    Exec(QStringLiteral("UPDATE tblMailList SET RSVPFontName = 'Times New Roman', RSVPFontSize = 14, "
                        "RSVPFontBold = 1, RSVPFontItalic = 0, RSVPcolor = 255, RSVPWidth = 5.125, "
                        "RSVPHeight = 3.625, RSVPAddressNudgeLeft = 0.5, RSVPAddressNudgeTop = 0.25 "
                        "WHERE MailListID = 14"));
    // Six CRLF-separated lines, the fourth of them empty, so the test shows that an empty line
    // still takes its slot and that lines past the fourth are drawn.
    Exec(QStringLiteral("UPDATE SystemDefaults SET RSVPAddress = ? WHERE DefaultID = 1"),
         {QStringLiteral("Anna & Ben\r\n12 Rose Lane\r\nPortland, OR 97201\r\n\r\nUSA\r\nby May 1")});
    // The return value is the count handed over: three envelopes, one page each, all in one job.
    EXPECT_EQ(basPrintRSVP::PrintRSVPs(3), 3);

    ASSERT_EQ(rec->finishedJobs(), 1);
    ASSERT_EQ(rec->pages().size(), 3u);
    print::Font font{QStringLiteral("Times New Roman"), 14, true, false};
    // Each line sits one font line height below the one before, so y advances by this amount per
    // line.
    const double line = print::lineHeightInches(font);
    // Landscape, "TOP", "Left"; margins 0.25 measured: left 0.5 + 5.125 / 2 - 0.25, top
    // 3.625 / 2 + 0.25 - 0.25.
    // Every line of the reply address, past the fourth too.
    const char *expected[] = {"Anna & Ben", "12 Rose Lane", "Portland, OR 97201", "", "USA", "by May 1"};
    for (int p = 0; p < 3; ++p) {
        const auto texts = Page(0, p);
        ASSERT_EQ(texts.size(), 6u) << "page " << p;
        EXPECT_EQ(rec->pages()[p].orientation, print::Landscape);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(texts[i].text, QString::fromUtf8(expected[i]));
            // Traced: 0.5 + 2.5625 - 0.25 = 2.8125 for x, and 1.8125 + 0.25 - 0.25 = 1.8125 for
            // the first line's y.
            EXPECT_NEAR(texts[i].x, 2.8125, 1e-9);
            EXPECT_NEAR(texts[i].y, 1.8125 + i * line, 1e-9);
            EXPECT_EQ(texts[i].font, font);
            EXPECT_EQ(texts[i].color, 255u);
        }
    }
}

// A one-line reply address still gives four texts. Lines past the first are empty, and a stale
// cached address line from an envelope does not leak into the third slot.
TEST_F(DirectPrint, ReplyAddressOfOneLine)
{
    Exec(QStringLiteral("UPDATE SystemDefaults SET RSVPAddress = 'Just us' WHERE DefaultID = 1"));
    G::AddressLines[2] = QStringLiteral("left from an envelope");
    EXPECT_EQ(basPrintRSVP::PrintRSVPs(1), 1);
    const auto texts = Page(0, 0);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Just us"));
    EXPECT_EQ(texts[2].text, QString());
}

// A list ID with no row prints nothing, returns 0 and logs one error row under PrintRSVPs.
TEST_F(DirectPrint, ListWithoutRowPrintsNoReplyEnvelope)
{
    G::CurrentMailListID = 4711;
    EXPECT_EQ(basPrintRSVP::PrintRSVPs(2), 0);
    EXPECT_TRUE(rec->pages().empty());
    EXPECT_EQ(ErrorRows(QStringLiteral("PrintRSVPs")), 1);
}

TEST_F(DirectPrint, OnlyHandedOverReplyEnvelopesCount)
{
    // With the default reply address, each envelope draws four lines, so the sixth text is the
    // second envelope's second line. Only the first envelope counts, yet the job is still ended.
    rec->failAtText(6); // the second envelope's second line
    EXPECT_EQ(basPrintRSVP::PrintRSVPs(3), 1);
    EXPECT_EQ(ErrorRows(QStringLiteral("PrintRSVPs")), 1);
    EXPECT_EQ(rec->finishedJobs(), 1);

    // clear() empties the recorder but not the error log, so the second failure brings the
    // PrintRSVPs count to 2. A failing end of job hands over nothing.
    rec->clear();
    rec->failAtEndJob(true);
    EXPECT_EQ(basPrintRSVP::PrintRSVPs(2), 0);
    EXPECT_EQ(ErrorRows(QStringLiteral("PrintRSVPs")), 2);
}

TEST_F(DirectPrint, ReplyEnvelopeTheDeviceFailsOnLeavesNoPage)
{
    Exec(QStringLiteral("UPDATE SystemDefaults SET RSVPAddress = ? WHERE DefaultID = 1"),
         {QStringLiteral("Anna & Ben\r\n12 Rose Lane\r\nPortland, OR 97201")});
    // The third envelope (four lines each) fails on its first line, its last line or its page
    // end; the run ends there and hands over the two before it.
    const struct {
        const char *where;
        int text;
        int pageEnd;
    } cases[] = {{"first line", 8 + 1, 0}, {"last line", 8 + 4, 0}, {"page end", 0, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        // Each case gets a new recorder, bound to the default printer, so the failure setting and
        // the page counts of one case do not carry into the next.
        rec = std::make_shared<print::RecordingBackend>();
        print::DefaultPrinter().setBackend(rec);
        rec->failAtText(c.text);
        rec->failAtEndPage(c.pageEnd);
        EXPECT_EQ(basPrintRSVP::PrintRSVPs(4), 2);
        EXPECT_EQ(rec->finishedJobs(), 1);
        ASSERT_EQ(rec->pages().size(), 2u);
        // Texts of the failed third page are not among the finished texts: two pages of four lines
        // each.
        ASSERT_EQ(rec->finishedTexts().size(), 2u * 4);
        for (int p = 0; p < 2; ++p) {
            const auto texts = Page(0, p);
            ASSERT_EQ(texts.size(), 4u) << "page " << p;
            EXPECT_EQ(texts[0].text, QStringLiteral("Anna & Ben"));
            EXPECT_EQ(texts[2].text, QStringLiteral("Portland, OR 97201"));
        }
    }
}

TEST_F(DirectPrint, NullReplyFontSizeFallsBackToTheListsAddressSize)
{
    // A blank cached value is loaded at use, and the address font's loader reads the list's
    // address font.
    Exec(QStringLiteral(
        "UPDATE tblMailList SET RSVPFontSize = NULL, AddressFontSize = 16 WHERE MailListID = 14"));
    EXPECT_EQ(basPrintRSVP::PrintRSVPs(2), 2);
    // The size is checked on the second envelope, so the fallback holds beyond the first page.
    ASSERT_FALSE(Page(0, 1).empty());
    EXPECT_EQ(Page(0, 1)[0].font.size, 16);
}

TEST_F(DirectPrint, AReplyFontWithNoSizeAtAllIsSaidAsTheUserSetsItAgain)
{
    Exec(QStringLiteral(
        "UPDATE tblMailList SET RSVPFontSize = NULL, AddressFontSize = NULL WHERE MailListID = 14"));
    bool told = false;
    QString reason;
    // With both sizes NULL, nothing is printed and no box is shown. told stays false and the
    // message comes back through reason for the caller to show.
    EXPECT_EQ(basPrintRSVP::PrintRSVPs(2, &told, &reason), 0);
    EXPECT_EQ(rec->finishedJobs(), 0);
    EXPECT_FALSE(told);
    EXPECT_EQ(reason, QStringLiteral("The reply card font of this list is not set in full (its size, name, style or "
                                     "colour is empty).\r\nChoose it again with Change Font on the print screen, "
                                     "then print again."));
    EXPECT_TRUE(boxes.shown.empty()) << "the print screen tells it";
}

TEST_F(DirectPrint, ReplyWithoutKnownOrientationPrintsNothing)
{
    // An unreadable report code prints nothing, logs an error, sets told and shows one box naming
    // the code in quotes.
    Exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'x' WHERE DefaultID = 1"));
    bool told = false;
    EXPECT_EQ(basPrintRSVP::PrintRSVPs(2, &told), 0);
    EXPECT_EQ(rec->finishedJobs(), 0);
    EXPECT_EQ(ErrorRows(QStringLiteral("PrintRSVPs")), 1);
    EXPECT_TRUE(told);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("\"x\" cannot be read")));
}

// --- printer test envelope ----------------------------------------------------------------

TEST_F(DirectPrint, ATestEnvelopeWhoseTitleRunsPastAnEdgeIsAskedAboutOrNotPrinted)
{
    // Fed at the left, the #10 envelope ends 4.75 in past the address's start, the paper 6.25 in.
    Exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U' WHERE DefaultID = 1"));
    // The first title is long enough to pass the envelope's edge. The second also runs past the
    // paper's edge.
    const QString past = QStringLiteral("The Wedding of Alexandra Montgomery-Featherstonehaugh and Bartholomew");
    const QString cut = past + QStringLiteral(" Worthington-Smythe, Esquire, of Little Hamblecombe");
    const struct {
        QString title;
        std::optional<ui::Answer> answer;
        ui::Buttons box; // of the one message, when there is one
        // Expected outcomes: a short title prints with no message. A title past the envelope's
        // edge asks Yes/No and prints only on Yes. A title past the paper's edge shows one OK box
        // and prints nothing.
        int jobs;
    } cases[] = {
        {QStringLiteral("Vowlist"), std::nullopt, ui::Buttons::OK, 1},
        {past, ui::Answer::No, ui::Buttons::YesNo, 0},
        {past, ui::Answer::Yes, ui::Buttons::YesNo, 1},
        {cut, std::nullopt, ui::Buttons::OK, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        rec->clear();
        boxes.shown.clear();
        // The job count is taken before the run, and only the difference is checked.
        const int jobs = rec->finishedJobs();
        if (c.answer)
            boxes.answer(*c.answer);
        G::AppTitle = c.title;
        BasPrinterSetup::PrintTestEnvelope();
        EXPECT_EQ(rec->finishedJobs() - jobs, c.jobs);
        const bool told = c.answer || c.title == cut;
        ASSERT_EQ(boxes.shown.size(), told ? 1u : 0u);
        if (told) {
            EXPECT_EQ(boxes.shown[0].buttons, c.box);
            // The message quotes the title on a line of its own, indented by four blanks.
            EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("\r\n    ") + c.title + QStringLiteral("\r\n")));
        }
    }
    // AppTitle is a global, so it is set back for the tests that follow.
    G::AppTitle = QStringLiteral("Vowlist");
}

TEST_F(DirectPrint, TestEnvelopeForLandscapeTopRight)
{
    Exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'L2U' WHERE DefaultID = 1"));
    G::AppTitle = QStringLiteral("Vowlist");
    BasPrinterSetup::PrintTestEnvelope();

    // The test envelope leaves no list selected: the list ID becomes 0 and the envelope type "0".
    EXPECT_EQ(G::CurrentMailListID, 0);
    EXPECT_EQ(G::CurrentEnvelopeType, QStringLiteral("0"));
    ASSERT_EQ(rec->finishedJobs(), 1);
    const auto texts = Page(0, 0);
    // Seven texts in plain Arial 12: three return lines, an empty line, then the title and two
    // addressee lines.
    ASSERT_EQ(texts.size(), 7u);
    const print::Font arial{QStringLiteral("Arial"), 12, false, false};
    const double line = print::lineHeightInches(arial);
    const char *lines[] = {"Test Return Address", "123 Main Street",  "Seattle, WA 98033", "", "Vowlist",
                           "1 Sample Way",        "Corvane, WA 98000"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(texts[i].text, QString::fromLatin1(lines[i]));
        EXPECT_EQ(texts[i].font, arial);
    }
    // rL + (11 - 9.5); the addressee from 1.5 + 4.75 minus the left margin (0.25 measured).
    EXPECT_NEAR(texts[0].x, 1.5, 1e-9);
    EXPECT_NEAR(texts[0].y, 0, 1e-9);
    EXPECT_NEAR(texts[3].y, 3 * line, 1e-9);
    // Traced: the addressee starts at 1.5 + 4.75 - 0.25 = 6.0 across and 2.05 - 0.25 = 1.8 down.
    EXPECT_NEAR(texts[4].x, 1.5 + 4.75 - 0.25, 1e-9);
    EXPECT_NEAR(texts[4].y, 4.1 / 2 - 0.25, 1e-9);
    EXPECT_NEAR(texts[6].y, 4.1 / 2 - 0.25 + 2 * line, 1e-9);
    EXPECT_EQ(rec->pages()[0].orientation, print::Landscape);
    // The run caches the envelope size in slot 0: 9.5 by 4.1.
    EXPECT_DOUBLE_EQ(G::EnvelopeWidth[0].toDouble(), 9.5);
    EXPECT_DOUBLE_EQ(G::EnvelopeHeight[0].toDouble(), 4.1);
}

TEST_F(DirectPrint, TestEnvelopeOfACodeInSmallLettersPrintsAsItsCapitals)
{
    // A lower-case code is read as its capitals, so 'l2u' prints as 'L2U' does, in landscape with
    // the right-hand feed.
    Exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'l2u' WHERE DefaultID = 1"));
    EXPECT_EQ(BasPrinterSetup::PrintTestEnvelope(), BasPrinterSetup::TestPrint::Printed);
    ASSERT_EQ(rec->finishedJobs(), 1);
    EXPECT_EQ(rec->pages()[0].orientation, print::Landscape);
    EXPECT_NEAR(Page(0, 0)[0].x, 1.5, 1e-9) << "the right-hand feed of L2U";
}

TEST_F(DirectPrint, TestEnvelopeWithoutAReadableCodeIsLoggedAndNotPrinted)
{
    // A code with an unreadable first letter returns Failed, starts no job and logs one row under
    // LoadTestEnvelopeVariables.
    Exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'x1u' WHERE DefaultID = 1"));
    EXPECT_EQ(BasPrinterSetup::PrintTestEnvelope(), BasPrinterSetup::TestPrint::Failed);
    EXPECT_EQ(rec->finishedJobs(), 0);
    EXPECT_EQ(ErrorRows(QStringLiteral("LoadTestEnvelopeVariables")), 1);
}

} // namespace
