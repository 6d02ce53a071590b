// The same households printed both ways, directly on the printer object and as a document:
// every path prints the lines the preview shows, each line whole on a line of its own, and
// leaves out (unmarked, named) what the page would cut.
#include "PrintOutFixture.h"
#include "RecordedPrintTest.h"
#include "address/basPrinting.h"
#include "platform/print/FontMetrics.h"

#include <algorithm>

namespace
{

using Placed = print::RecordingBackend::Placed;

// 150 characters: no envelope or page holds it on one line.
const QString kLongName = QStringLiteral(
    "Featherstonehaugh-Cholmondeley-Marjoribanks-Wolstenholme of Great Snoring upon the Wold and "
    "Little Snoring by the Sea, Esquires, of the County Palatine");

// The print-out's list (#10 "Standard" envelopes, Times New Roman 14, the return address in
// Arial 10 included), the direct printing recording too, fed landscape at the top left.
struct PrintPaths : PrintOutTest {
    std::shared_ptr<print::RecordingBackend> direct = std::make_shared<print::RecordingBackend>();

    void SetUp() override
    {
        PrintOutTest::SetUp();
        ResetPrintCache();
        print::DefaultPrinter().setBackend(direct);
        exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U' WHERE DefaultID = 1"));
    }
    void TearDown() override
    {
        print::DefaultPrinter().setBackend(nullptr);
        PrintOutTest::TearDown();
    }

    void override_(std::int32_t h, const QString &text)
    {
        exec(QStringLiteral(
                 "INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Standard) VALUES (?, ?, ?)"),
             {list, h, text});
    }
    void unmarkAll() { exec(QStringLiteral("UPDATE tblMailListHouseHold SET StandardEnvelopePrinted = 0")); }

    // The address lines that stand on a page, as printed: each direct text of the address font
    // in the finished document; each body line of the document's page.
    QStringList directAddress(int page) const
    {
        QStringList out;
        for (const Placed &t : direct->finishedTexts())
            if (t.page == page && t.font.name == QLatin1String("Times New Roman") &&
                !t.text.trimmed().isEmpty())
                out << t.text;
        return out;
    }
    QStringList documentAddress(int sheet) const
    {
        QStringList out;
        for (const auto &l : rec->jobs().back().linesOf(sheet, false))
            if (!l.text.isEmpty())
                out << l.text;
        return out;
    }
    bool printDocument() { return basPrintOut::PrintOut(window, QStringLiteral("Standard"), false, 1); }
};

} // namespace

TEST_F(PrintPaths, EveryLineOfAnOverridePrintsOnEveryPath)
{
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    const QStringList lines = {"The Quill Family", "Attn. Ida Quill",  "Harbor View House", "41 Harbor View",
                               "Unit 3",           "Tacoma, WA 98402", "United States",     "by hand"};
    override_(h, lines.join(QStringLiteral("\r\n")));
    queue(h);

    const basPrinting::RunResult r = basPrinting::GetPrintEnvelopes();
    EXPECT_EQ(r.printed, 1);
    EXPECT_EQ(directAddress(0), lines);
    EXPECT_TRUE(marked(h));

    unmarkAll();
    ASSERT_TRUE(printDocument());
    ASSERT_EQ(rec->jobs().size(), 1u);
    EXPECT_EQ(documentAddress(0), lines);
    EXPECT_TRUE(marked(h));
    EXPECT_TRUE(boxes.shown.empty()) << "all eight fit: nothing to tell";
}

TEST_F(PrintPaths, ACentredListCentresTheAddressOnTheEnvelopesMiddleOnEveryPath)
{
    const std::int32_t h = household(QStringLiteral("Rowe"), QStringLiteral("8 Summit Crest Boulevard"));
    queue(h);
    const print::Font times{QStringLiteral("Times New Roman"), 14, false, false};
    const double nudges[] = {0, 0.5, -0.25};
    for (const double nudge : nudges) {
        SCOPED_TRACE(nudge);
        direct->clear();
        unmarkAll();
        exec(QStringLiteral(
                 "UPDATE tblMailList SET ysnStandardCenterJustified = 1, StandardAddressNudgeLeft = ? "
                 "WHERE MailListID = ?"),
             {nudge, list});
        // Directly: on the envelope's middle, 9.5 / 2 in from its edge, which stands at the
        // sheet's (the printable area starts 0.25 in in); moved by the nudge.
        ASSERT_EQ(basPrinting::GetPrintEnvelopes().printed, 1);
        int centred = 0;
        for (const Placed &t : direct->finishedTexts())
            if (t.font == times && !t.text.trimmed().isEmpty()) {
                EXPECT_NEAR(t.x + 0.25 + print::textWidthInches(times, t.text) / 2, 4.75 + nudge, 1e-6)
                    << t.text.toStdString();
                ++centred;
            }
        EXPECT_EQ(centred, 3);
        // As a document: the same middle, between the page's margins.
        ASSERT_TRUE(printDocument());
        const auto body = rec->jobs().back().linesOf(0, false);
        int lines = 0;
        for (const auto &l : body)
            if (!l.text.isEmpty()) {
                EXPECT_NEAR(l.x + print::textWidthInches(times, l.text) / 2, 4.75 + nudge, 0.01)
                    << l.text.toStdString();
                ++lines;
            }
        EXPECT_EQ(lines, 3);
    }
}

TEST_F(PrintPaths, ACentredReturnAddressStandsOnTheEnvelopesMiddleInTheDirectRun)
{
    const std::int32_t h = household(QStringLiteral("Rowe"), QStringLiteral("8 Summit Crest"));
    queue(h);
    exec(QStringLiteral(
             "UPDATE tblMailList SET ysnStandardCenterJustifiedReturn = 1, StandardReturnNudgeLeft = 0.5 "
             "WHERE MailListID = ?"),
         {list});
    ASSERT_EQ(basPrinting::GetPrintEnvelopes().printed, 1);
    const print::Font arial{QStringLiteral("Arial"), 10, true, false};
    int lines = 0;
    for (const Placed &t : direct->finishedTexts())
        if (t.font == arial && !t.text.trimmed().isEmpty()) {
            EXPECT_NEAR(t.x + 0.25 + print::textWidthInches(arial, t.text) / 2, 4.75 + 0.5, 1e-6)
                << t.text.toStdString();
            ++lines;
        }
    EXPECT_EQ(lines, 3);
    // The address keeps its left edge when only the return address is centred (the page's
    // opening space, in whatever font the printer last had, is not the address).
    for (const Placed &t : direct->finishedTexts())
        if (t.font.name == QLatin1String("Times New Roman") && !t.text.trimmed().isEmpty())
            EXPECT_NEAR(t.x, 4.75 - 0.25, 1e-6);
}

TEST_F(PrintPaths, ALineNoPageHoldsIsNamedAndNeitherPrintedNorMarkedOnEveryPath)
{
    const std::int32_t fits = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    const std::int32_t longer = household(QStringLiteral("Rowe"), QStringLiteral("8 Summit Crest"));
    exec(QStringLiteral("UPDATE tblHouseHold SET HouseHoldName = ? WHERE HouseHoldID = ?"),
         {kLongName, longer});
    override_(longer, kLongName + QStringLiteral("\r\n8 Summit Crest\r\nTacoma, WA 98402"));
    queue(fits);
    queue(longer);
    const auto namedAlone = [&](const QString &text) {
        return text.contains(QStringLiteral("\r\n    ") + kLongName + QStringLiteral("\r\n")) &&
               !text.contains(QStringLiteral("Quill")) &&
               text.contains(QStringLiteral("The other envelopes print."));
    };

    // Directly: the paper would cut it; told, and the others print.
    const basPrinting::RunResult r = basPrinting::GetPrintEnvelopes();
    EXPECT_EQ(r.printed, 1);
    EXPECT_EQ(r.leftOut, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(namedAlone(boxes.shown[0].text)) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(boxes.shown[0].buttons, ui::Buttons::OK);
    EXPECT_EQ(direct->pages().size(), 1u);
    EXPECT_TRUE(marked(fits));
    EXPECT_FALSE(marked(longer));

    // As a document: the page is the envelope, so past its edge is cut too; nothing of the
    // household is printed, no part of its line broken onto another line.
    unmarkAll();
    boxes.shown.clear();
    basPrintOut::Outcome outcome;
    ASSERT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("Standard"), false, 1, &outcome));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(namedAlone(boxes.shown[0].text)) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(boxes.shown[0].buttons, ui::Buttons::OK);
    EXPECT_EQ(outcome.status, basPrintOut::Outcome::Status::Succeeded);
    EXPECT_EQ(outcome.envelopes, 1);
    EXPECT_EQ(outcome.leftOut, 1);
    ASSERT_EQ(rec->jobs().size(), 1u);
    const auto &job = rec->jobs().back();
    EXPECT_EQ(job.sheets.size(), 1u);
    for (const auto &l : job.lines)
        EXPECT_FALSE(l.text.contains(QStringLiteral("Snoring")) || l.text.contains(QStringLiteral("Summit")))
            << l.text.toStdString();
    EXPECT_TRUE(documentAddress(0).contains(QStringLiteral("41 Harbor View")));
    EXPECT_TRUE(marked(fits));
    EXPECT_FALSE(marked(longer));
    EXPECT_EQ(rec->saves().back().pages, 1) << "po.ame holds what printed";

    // Alone in the queue: told, nothing printed, nothing marked, and no failure to tell after.
    exec(QStringLiteral("DELETE FROM tblPrint WHERE HouseholdID = ?"), {fits});
    unmarkAll();
    boxes.shown.clear();
    ASSERT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("Standard"), false, 1, &outcome));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("\r\nNothing was printed.")));
    EXPECT_EQ(outcome.status, basPrintOut::Outcome::Status::Cancelled);
    EXPECT_TRUE(outcome.told);
    EXPECT_EQ(rec->jobs().size(), 1u) << "no second job";
    EXPECT_FALSE(marked(longer));
}

TEST_F(PrintPaths, AReturnOrReplyAddressThePageWouldCutPrintsNothingAsADocument)
{
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    queue(h);
    const QString tooLong = QStringLiteral("Vale Family ") + kLongName;
    const struct {
        const char *name;
        const char *column;
        QString envelopeType;
        bool returnOnly;
        const char *told;
    } cases[] = {
        {"envelopes with the return address", "ReturnAddress", QStringLiteral("Standard"), false,
         "The return address would be cut at the edge of the paper, so nothing was printed:"},
        {"return-address envelopes", "ReturnAddress", QStringLiteral("Standard"), true,
         "The return address would be cut at the edge of the paper, so nothing was printed:"},
        {"reply cards", "RSVPAddress", QStringLiteral("RSVP"), false,
         "The reply address would be cut at the edge of the paper, so nothing was printed:"},
    };
    exec(QStringLiteral(
             "UPDATE tblMailList SET RSVPWidth = 5.125, RSVPHeight = 3.625, RSVPFontName = 'Arial', "
             "RSVPFontSize = 12 WHERE MailListID = ?"),
         {list});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral(
                 "UPDATE SystemDefaults SET ReturnAddress = ?, RSVPAddress = ? WHERE DefaultID = 1"),
             {QStringLiteral("Vale Family\r\n3 Fern Way"), QStringLiteral("Kim & Lee\r\n8 Rose Ct")});
        exec(QStringLiteral("UPDATE SystemDefaults SET %1 = ? WHERE DefaultID = 1")
                 .arg(QLatin1String(c.column)),
             {tooLong + QStringLiteral("\r\n3 Fern Way")});
        boxes.shown.clear();
        const std::size_t jobs = rec->jobs().size();
        basPrintOut::Outcome outcome;
        ASSERT_TRUE(basPrintOut::PrintOut(window, c.envelopeType, c.returnOnly, 2, &outcome));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(QString::fromLatin1(c.told)))
            << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.contains(tooLong));
        EXPECT_TRUE(outcome.told);
        EXPECT_EQ(outcome.envelopes, 0);
        EXPECT_EQ(rec->jobs().size(), jobs);
        EXPECT_FALSE(marked(h));
    }
}
