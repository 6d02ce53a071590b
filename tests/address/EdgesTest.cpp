/*
 * Tests the envelope edge check. EdgesOf places the paper and the fed envelope in inches from the
 * corner of the printable area, given the sheet and the feed names. MeasureLines reports each
 * printed line that crosses an edge, with its extent and the part that lies on the envelope.
 * ReachOf reduces those crossings to the worst reach. EdgesText turns the names of affected
 * envelopes into the message shown to the user. Because positions are measured from the printable
 * corner, the sheet's margins appear subtracted throughout.
 */
#include "address/basPrintingEdges.h"
#include "platform/print/FontMetrics.h"

#include <gtest/gtest.h>

using namespace basPrinting;

namespace
{

// Every measured line uses this font, so expected widths are computed with print::textWidthInches
// for it.
const print::Font kTimes14{QStringLiteral("Times New Roman"), 14, false, false};

// A thank-you envelope (5.75 x 4.375 in) fed at the left, from the top, on a portrait page with
// quarter-inch margins: the address starts in the envelope's middle, as the placement puts it.
Sheet ThankYouSheet()
{
    // Portrait, margins 0.25 across and 0.25 down, envelope 5.75 by 4.375 in.
    return {false, 0.25, 0.25, 5.75, 4.375};
}

// The default left is 2.625 = 5.75/2 - 0.25, which puts the address 2.875 in from the sheet's
// edge, the envelope's middle when it is fed at the left; top 2.0 is also from the printable
// corner.
EnvelopeLayout AddressLayout(const QStringList &lines, EnvelopeBlock::Alignment alignment = EnvelopeBlock::Alignment::Left,
                             double top = 2.0, double left = 5.75 / 2 - 0.25)
{
    EnvelopeLayout layout;
    EnvelopeBlock opening; // the printer's own font: never measured
    // A block with only a blank line; every expected crossing names block 1, so this one never
    // crosses.
    opening.lines = {QStringLiteral(" ")};
    EnvelopeBlock address;
    address.left = left;
    address.top = top;
    address.font = kTimes14;
    address.alignment = alignment;
    address.lines = lines;
    // The opening block is index 0 and the address is index 1.
    layout.blocks = {opening, address};
    return layout;
}

const QString kFits = QStringLiteral("Mr. and Mrs. John Smith");
// 48 characters: on the thank-you envelope it ends far past the envelope's right edge.
const QString kLong = QStringLiteral("1234 North Lakeshore Boulevard West, Apartment 5");
// Long enough to pass the paper's right edge as well.
const QString kVeryLong = kLong + QStringLiteral(" and then a good deal more beside it");

} // namespace

TEST(LineEdges, TheEnvelopeLiesOnTheSheetWhereItsFeedPutsIt)
{
    // Worked case: Middle/MIDDLE on portrait gives left (8.5-5.75)/2 - 0.25 = 1.125 and top
    // (11-4.375)/2 - 0.5 = 2.8125. Feed names are accepted in either case, and an empty or unknown
    // name gives no envelope at all.
    const struct {
        bool landscape;
        const char *across;
        const char *down;
        std::optional<EnvelopeBox> envelope; // from the printable area's corner (margins 0.25, 0.5)
    } cases[] = {
        {false, "Left", "TOP", EnvelopeBox{-0.25, -0.5, 5.75, 4.375}},
        {false, "Middle", "MIDDLE", EnvelopeBox{(8.5 - 5.75) / 2 - 0.25, (11 - 4.375) / 2 - 0.5, 5.75, 4.375}},
        {false, "Right", "BOTTOM", EnvelopeBox{8.5 - 5.75 - 0.25, 11 - 4.375 - 0.5, 5.75, 4.375}},
        {true, "Right", "TOP", EnvelopeBox{11 - 5.75 - 0.25, -0.5, 5.75, 4.375}},
        {false, "", "TOP", std::nullopt},
        {false, "Left", "nowhere", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.across) + "/" + c.down);
        const Edges e = EdgesOf({c.landscape, 0.25, 0.5, 5.75, 4.375}, QString::fromLatin1(c.across),
                                QString::fromLatin1(c.down));
        // The paper always starts at minus the margins and is 11 by 8.5 in when landscape.
        EXPECT_EQ(e.paper, (EnvelopeBox{-0.25, -0.5, c.landscape ? 11.0 : 8.5, c.landscape ? 8.5 : 11.0}));
        ASSERT_EQ(e.envelope.has_value(), c.envelope.has_value());
        if (c.envelope) {
            // Centred positions come from halving, so they are compared within a tolerance; width
            // and height are compared exactly.
            EXPECT_NEAR(e.envelope->left, c.envelope->left, 1e-9);
            EXPECT_NEAR(e.envelope->top, c.envelope->top, 1e-9);
            EXPECT_EQ(e.envelope->width, c.envelope->width);
            EXPECT_EQ(e.envelope->height, c.envelope->height);
        }
    }
}

TEST(LineEdges, EachLineIsMeasuredAgainstTheEnvelopeAndThePaper)
{
    const Edges thankYou = EdgesOf(ThankYouSheet(), QStringLiteral("Left"), QStringLiteral("TOP"));
    const Edges noFeed = EdgesOf(ThankYouSheet(), QString(), QString());
    // Fed in the middle, the envelope's sides stand apart from the paper's.
    const Edges middle = EdgesOf(ThankYouSheet(), QStringLiteral("Middle"), QStringLiteral("TOP"));
    // 4.0 in, the paper's middle in printable coordinates; with the Middle feed the envelope spans
    // 1.125 to 6.875, whose middle is also 4.0, and centred blocks take this value as their left.
    const double centre = 8.5 / 2 - 0.25;
    const struct {
        const char *name;
        EnvelopeLayout layout;
        Edges edges;
        LineReach reach;
        std::vector<int> lines; // the printed lines that do not fit
    } cases[] = {
        {"short lines fit", AddressLayout({kFits, QStringLiteral("12 Oak St"), QString(), QString()}), thankYou,
         LineReach::Fits, {}},
        {"trailing blanks carry no ink", AddressLayout({kFits + QString(60, QLatin1Char(' '))}), thankYou,
         LineReach::Fits, {}},
        {"a long second line crosses the envelope", AddressLayout({kFits, kLong, QStringLiteral("Chicago, IL")}),
         thankYou, LineReach::CrossesEnvelope, {1}},
        {"a line held in one with CR LF counts as its own", AddressLayout({kFits + QStringLiteral("\r\n") + kLong}),
         thankYou, LineReach::CrossesEnvelope, {1}},
        {"a longer one runs off the paper", AddressLayout({kLong, kVeryLong}), thankYou, LineReach::CrossesPaper,
         {0, 1}},
        {"a centred line as wide as the envelope fits", AddressLayout({kLong}, EnvelopeBlock::Alignment::Centre, 2, centre),
         middle, LineReach::Fits, {}},
        {"a centred line wider than the envelope crosses it",
         AddressLayout({kFits, kVeryLong}, EnvelopeBlock::Alignment::Centre, 2, centre), middle,
         LineReach::CrossesEnvelope, {1}},
        {"lines below the envelope's lower edge", AddressLayout({kFits, kFits, kFits}, EnvelopeBlock::Alignment::Left, 3.85),
         thankYou, LineReach::CrossesEnvelope, {1, 2}},
        {"no known feed: only the paper counts", AddressLayout({kFits, kLong}), noFeed, LineReach::Fits, {}},
        {"no known feed, off the paper", AddressLayout({kVeryLong}), noFeed, LineReach::CrossesPaper, {0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each crossing names its block and its line within that block; a CR LF inside one entry
        // starts a new line number.
        const std::vector<LineCrossing> crossings = MeasureLines(c.layout, c.edges);
        EXPECT_EQ(ReachOf(crossings), c.reach);
        std::vector<int> lines;
        for (const LineCrossing &x : crossings) {
            // Only the address block is ever reported.
            EXPECT_EQ(x.block, 1);
            lines.push_back(x.line);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(LineEdges, ALongSecondLineEndsWhereThePrinterPutsItsLastLetter)
{
    const Edges edges = EdgesOf(ThankYouSheet(), QStringLiteral("Left"), QStringLiteral("TOP"));
    const EnvelopeLayout layout = AddressLayout({kFits, kLong});
    const std::vector<LineCrossing> crossings = MeasureLines(layout, edges);
    ASSERT_EQ(crossings.size(), 1u);
    const LineCrossing &c = crossings[0];
    EXPECT_EQ(c.text, kLong);
    // For left alignment the line starts exactly at the block's left.
    const double start = layout.blocks[1].left;
    EXPECT_DOUBLE_EQ(c.left, start);
    EXPECT_DOUBLE_EQ(c.right, start + print::textWidthInches(kTimes14, kLong));
    // On the sheet it ends well past the envelope's 5.75 in and before the paper's 8.5 in.
    EXPECT_GT(c.right + 0.25, 6.3);
    EXPECT_LT(c.right + 0.25, 7.2);
    // The part on the envelope: from its first letter to the last that ends inside the edge.
    const double edge = edges.envelope->left + edges.envelope->width;
    EXPECT_EQ(c.inFrom, 0);
    ASSERT_GT(c.inTo, 0);
    ASSERT_LT(c.inTo, kLong.size());
    // inTo is a character count: the first inTo characters end inside the edge, and one more
    // character would pass it.
    EXPECT_LE(start + print::textWidthInches(kTimes14, kLong.left(c.inTo)), edge);
    EXPECT_GT(start + print::textWidthInches(kTimes14, kLong.left(c.inTo + 1)), edge);

    // Centred, it crosses both side edges: the part on the envelope starts after the first letter.
    const std::vector<LineCrossing> centred =
        MeasureLines(AddressLayout({kVeryLong}, EnvelopeBlock::Alignment::Centre, 2, 8.5 / 2 - 0.25),
                     EdgesOf(ThankYouSheet(), QStringLiteral("Middle"), QStringLiteral("TOP")));
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_EQ(centred[0].reach, LineReach::CrossesEnvelope);
    // The first letters lie left of the envelope, so the part on it starts after index 0.
    EXPECT_GT(centred[0].inFrom, 0);
    EXPECT_LT(centred[0].inTo, kVeryLong.size());
}

TEST(LineEdges, TheMessageNamesTheEnvelopesAFewAtATimeAndSaysWhatToDo)
{
    // The same advice follows both kinds of listing.
    const QString advice = QStringLiteral("\r\n\r\nA smaller address font (Change Font on Set Envelope Style), a "
                                          "shorter address (Modify This Address) or a smaller nudge (Nudge) makes "
                                          "the lines fit.");
    // Nothing to report gives the empty text, whatever the third argument.
    EXPECT_EQ(EdgesText({}, {}, true), QString());
    // The first list names envelopes past the envelope's edge and the second those past the
    // paper's edge; the paper part comes first, and with true the text ends by asking whether to
    // print the first group.
    EXPECT_EQ(EdgesText({QStringLiteral("Brown, Bob & Sue")}, {QStringLiteral("Young, Ann")}, true),
              QStringLiteral("The address would be cut at the edge of the paper on 1 envelope, so it is not "
                             "printed and stays unmarked:\r\n    Young, Ann\r\n\r\n"
                             "The address runs past the edge of the envelope on 1 envelope:\r\n    Brown, Bob & Sue") +
                  advice +
                  QStringLiteral("\r\n\r\nPrint the envelopes that run past the edge anyway?\r\n"
                                 "Yes prints them as they are; No leaves them out, unprinted and unmarked."));
    // With false the text ends by saying nothing was printed instead of asking, and plural counts
    // change the wording.
    EXPECT_EQ(EdgesText({}, {QStringLiteral("A"), QStringLiteral("B")}, false),
              QStringLiteral("The address would be cut at the edge of the paper on 2 envelopes, so they are not "
                             "printed and stay unmarked:\r\n    A\r\n    B") +
                  advice + QStringLiteral("\r\nNothing was printed."));

    // A long list names eight and counts the rest.
    QStringList many;
    // Eleven names: the text lists Guest 1 to Guest 8, then "and 3 more".
    for (int i = 1; i <= 11; ++i)
        many << QStringLiteral("Guest %1").arg(i);
    const QString text = EdgesText(many, {}, true);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The address runs past the edge of the envelope on 11 envelopes:")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n    Guest 8\r\n    and 3 more\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Guest 9")));
}
