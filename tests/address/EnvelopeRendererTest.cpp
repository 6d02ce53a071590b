/*
 * Checks that EnvelopeRenderer::DrawEnvelope turns an EnvelopeLayout into what a print::Printer
 * hands its backend. Each block's lines become placed texts with the block's font, colour and
 * alignment, and a face becomes shapes drawn before the texts. Values the printer rejects raise
 * print::PrintError. The Runs fixture drives three print paths through print::DefaultPrinter
 * twice: once into a RecordingBackend and once into an ImageBackend. It then compares the two
 * lists of texts and checks each page's pixels against the text boxes. EnvelopePicture::Draw
 * renders a layout straight to a QImage for the face's pixel checks.
 */
#include "address/EnvelopeRenderer.h"
#include "RecordedPrintTest.h"
#include "address/BasPrinterSetup.h"
#include "address/EnvelopePicture.h"
#include "address/basPrintRSVP.h"
#include "address/basPrinting.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/ImageBackend.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QRect>
#include <functional>
#include <gtest/gtest.h>

namespace G = basGlobal;
using Placed = print::RecordingBackend::Placed;

namespace
{

// What the printer object hands its device for one envelope drawn alone.
std::shared_ptr<print::RecordingBackend> Recorded(const EnvelopeLayout &layout)
{
    // Each call gets its own printer and a fresh recorder, so no texts or shapes carry over from
    // another test; endDoc closes the document before the recorder is returned.
    print::Printer printer;
    auto rec = std::make_shared<print::RecordingBackend>();
    printer.setBackend(rec);
    EnvelopeRenderer::DrawEnvelope(printer, layout);
    printer.endDoc();
    return rec;
}

TEST(EnvelopeRenderer, PlacesEveryLineOfEveryBlockInItsFontAndAlignment)
{
    print::Printer printer;
    auto rec = std::make_shared<print::RecordingBackend>();
    printer.setBackend(rec);
    const print::Font times{QStringLiteral("Times New Roman"), 14, true, false};
    EnvelopeLayout layout;
    layout.orientation = print::Landscape;
    layout.blocks.push_back({.lines = {QStringLiteral(" ")}}); // the printer's own font
    // One stored line holding CR LF is split into two placed texts, and the empty middle line is
    // still placed, so this block yields four texts: Ann, Ben, an empty one, and Rd.
    layout.blocks.push_back({.left = 1,
                             .top = 0.5,
                             .font = times,
                             .color = 255,
                             .lines = {QStringLiteral("Ann\r\nBen"), QString(), QStringLiteral("Rd")}});
    layout.blocks.push_back({.left = 5,
                             .top = 3,
                             .font = times,
                             .alignment = EnvelopeBlock::Alignment::Centre,
                             .lines = {QStringLiteral("Wide line here"), QStringLiteral("x")}});
    EnvelopeRenderer::DrawEnvelope(printer, layout);
    printer.endDoc();

    const auto &t = rec->texts();
    // Seven texts: one from the blank block, four from the left-aligned block, and two from the
    // centred one.
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].font, print::Font());
    EXPECT_EQ(rec->pages().at(0).orientation, print::Landscape);
    const double line = print::lineHeightInches(times);
    const char *left[] = {"Ann", "Ben", "", "Rd"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t[1 + i].text, QString::fromLatin1(left[i]));
        EXPECT_DOUBLE_EQ(t[1 + i].x, 1);
        // Line i sits i line heights below the block's top; for example, Rd (i = 3) is at 0.5 + 3
        // × the Times 14 bold line height.
        EXPECT_NEAR(t[1 + i].y, 0.5 + i * line, 1e-12);
        EXPECT_EQ(t[1 + i].font, times);
        EXPECT_EQ(t[1 + i].color, 255u);
    }
    // Centred means each line's midpoint, not its start, is at the block's left of 5, so the
    // narrow x begins to the right of the wide line.
    for (int i = 5; i < 7; ++i)
        EXPECT_NEAR(t[i].x + print::textWidthInches(times, t[i].text) / 2, 5, 1e-12) << i;
    EXPECT_LT(t[5].x, t[6].x);
}

TEST(EnvelopeRenderer, AValueThePrinterRefusesIsAnError)
{
    print::Printer printer;
    printer.setBackend(std::make_shared<print::RecordingBackend>());
    // Orientation 0, a font size of 0, and a colour one past 0xFFFFFF must each throw rather than
    // be drawn.
    const EnvelopeLayout layouts[] = {
        {.orientation = 0, .blocks = {}},
        {.blocks = {{.font = print::Font{QStringLiteral("Arial"), 0}, .lines = {QStringLiteral("a")}}}},
        {.blocks = {{.font = print::Font{}, .color = 0x1000000, .lines = {QStringLiteral("a")}}}},
    };
    for (const EnvelopeLayout &l : layouts)
        EXPECT_THROW(EnvelopeRenderer::DrawEnvelope(printer, l), print::PrintError);
}

// The three runs on the sample list.
struct Runs : RecordedPrintTest {
    // Pairs a label for SCOPED_TRACE with the call that prints through the default printer.
    struct Run {
        const char *name;
        std::function<void()> run;
    };
    std::vector<Run> runs()
    {
        // Runs once per runs() call, before any run, so every path reads the same return and RSVP
        // addresses from the defaults row.
        Exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', ReturnAddress = ?, RSVPAddress = ? "
                            "WHERE DefaultID = 1"),
             {QStringLiteral("The Couple\r\n1 Chapel Road"), QStringLiteral("Anna & Ben\r\n12 Rose Lane")});
        G::CurrentMailListID = 14;
        return {
            {"direct run",
             [this] {
                 // The list is set again inside the run because the run may be repeated. tblPrint
                 // is emptied and refilled with a single row, so GetPrintEnvelopes prints only
                 // household 162's Outside envelope.
                 G::CurrentMailListID = 14;
                 Exec(QStringLiteral("DELETE FROM tblPrint"));
                 Exec(QStringLiteral("INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) "
                                     "VALUES (162, 14, 'Outside')"));
                 basPrinting::GetPrintEnvelopes();
             }},
            {"reply envelopes",
             [] {
                 G::CurrentMailListID = 14;
                 basPrintRSVP::PrintRSVPs(2);
             }},
            {"test envelope", [] { BasPrinterSetup::PrintTestEnvelope(); }},
        };
    }
    // Runs r from a fresh settings cache into the recorder, emptied first.
    void recordRun(const Run &r)
    {
        ResetPrintCache();
        rec->clear();
        // The backend is rebound on every run because the image test points the default printer at
        // an ImageBackend in between.
        print::DefaultPrinter().setBackend(rec);
        r.run();
    }
};

// A non-white pixel outside every placed text's box (a pixel or two of anti-aliasing aside)
// means the image shows something the printer would not print, or in another place.
int InkOutside(const QImage &image, double dpi, const std::vector<Placed> &texts)
{
    // Text coordinates are shifted 0.25 inch before scaling to pixels. At 72 dpi a text at x = 1
    // starts at column 90, and the 3-pixel margin then opens its box to column 87.
    std::vector<QRect> boxes;
    for (const Placed &t : texts)
        boxes.push_back(QRectF((t.x + 0.25) * dpi, (t.y + 0.25) * dpi,
                               print::textWidthInches(t.font, t.text) * dpi,
                               print::lineHeightInches(t.font) * dpi)
                            .toAlignedRect()
                            .adjusted(-3, -3, 3, 3));
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255) &&
                std::none_of(boxes.begin(), boxes.end(), [&](const QRect &b) { return b.contains(x, y); }))
                ++ink;
    return ink;
}

// Counts non-white pixels in the unpadded box; QRect's right and bottom are inclusive, and valid()
// skips any part of the box that falls off the image.
int InkInside(const QImage &image, double dpi, const Placed &t)
{
    const QRect box =
        QRectF((t.x + 0.25) * dpi, (t.y + 0.25) * dpi, print::textWidthInches(t.font, t.text) * dpi,
               print::lineHeightInches(t.font) * dpi)
            .toAlignedRect();
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.valid(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
    return ink;
}

TEST_F(Runs, TheImageBackEndDrawsWhatTheRecorderRecords)
{
    // At 72 dpi a landscape letter page is 792 by 612 pixels.
    constexpr double dpi = 72;
    for (const Run &r : runs()) {
        SCOPED_TRACE(r.name);
        recordRun(r);
        // Copied out because the recorder is rebound and may be cleared by later runs.
        const std::vector<Placed> recorded = rec->finishedTexts();
        ASSERT_FALSE(recorded.empty());

        // The same path is run a second time from a reset cache, so both backends see the same
        // settings and produce texts in the same order.
        ResetPrintCache();
        auto image = std::make_shared<print::ImageBackend>(dpi);
        print::DefaultPrinter().setBackend(image);
        r.run();
        // Rebinding the recorder keeps the default printer off the image backend for whatever runs
        // next.
        print::DefaultPrinter().setBackend(rec);
        const std::vector<Placed> drawn = image->finishedTexts();
        ASSERT_EQ(drawn.size(), recorded.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, recorded[i].text) << i;
            // The opening space is in whatever font the printer was left with.
            if (!drawn[i].text.trimmed().isEmpty()) {
                EXPECT_EQ(drawn[i].font, recorded[i].font) << i;
            }
            EXPECT_EQ(drawn[i].color, recorded[i].color) << i;
            EXPECT_DOUBLE_EQ(drawn[i].x, recorded[i].x) << i;
            EXPECT_DOUBLE_EQ(drawn[i].y, recorded[i].y) << i;
            EXPECT_EQ(drawn[i].page, recorded[i].page) << i;
            EXPECT_EQ(drawn[i].orientation, recorded[i].orientation) << i;
        }
        // One image per page, so a page index from a placed text also indexes images().
        ASSERT_EQ(image->images().size(), image->pages().size());
        // Landscape letter at the chosen resolution; each page shows its texts and nothing else.
        EXPECT_EQ(image->images()[0].size(), QSize(11 * dpi, 8.5 * dpi));
        for (std::size_t p = 0; p < image->images().size(); ++p) {
            std::vector<Placed> onPage;
            for (const Placed &t : drawn)
                if (t.page == int(p))
                    onPage.push_back(t);
            // Only texts on page p may account for ink on that image.
            EXPECT_EQ(InkOutside(image->images()[p], dpi, onPage), 0) << "page " << p;
            for (const Placed &t : onPage)
                if (!t.text.trimmed().isEmpty()) {
                    // Blank texts may leave no ink, so only texts with a visible character must
                    // show some.
                    EXPECT_GT(InkInside(image->images()[p], dpi, t), 0) << t.text.toStdString();
                }
        }
    }
}

TEST_F(Runs, PrintedEnvelopesCarryNoFace)
{
    for (const Run &r : runs()) {
        SCOPED_TRACE(r.name);
        recordRun(r);
        ASSERT_FALSE(rec->finishedTexts().empty());
        // Print runs must produce only texts: no paper box, stamp, guide or flap.
        EXPECT_TRUE(rec->shapes().empty()) << "nothing but the texts on a printed envelope";
    }
}

// Truncates inches to pixels with no quarter-inch shift, since EnvelopePicture's image starts at
// the sheet's corner; for example, (1.5, 2.8) at 40 dpi is pixel (60, 112).
QRgb PixelAt(const QImage &image, double dpi, double x, double y)
{
    return image.pixel(int(x * dpi), int(y * dpi));
}

// Anything with a grey level under 160 counts as ink, which allows for anti-aliased edges.
bool Dark(QRgb c)
{
    return qGray(c) < 160;
}

TEST(EnvelopeRenderer, AFaceIsDrawnUnderTheBlocks)
{
    EnvelopeFace face;
    face.outline = {1, 1, 4, 2};
    face.edge = 0.05;
    face.stamp = EnvelopeBox{4.3, 1.1, 0.5, 0.6};
    face.guides = {{1.5, 2.5, 3.5, 2.5, 0.03, 0x808080}};
    face.placeholders = {{1.2, 1.3, 2.2, 1.3, 0.08, 0x505050}};
    EnvelopeLayout layout;
    layout.face = face;
    const print::Font bold{QStringLiteral("Arial"), 28, true, false};
    layout.blocks.push_back({.left = 2.5, .top = 1.8, .font = bold, .lines = {QStringLiteral("WWW")}});

    const auto rec = Recorded(layout);
    const auto &shapes = rec->shapes();
    ASSERT_EQ(shapes.size(), 4u);
    // The paper inside the outline's pen, then the stamp, the guide, the placeholder.
    EXPECT_EQ(shapes[0].shape.kind, print::Shape::Box);
    // The paper box is inset by half the 0.05 pen. The outline runs from (1, 1) to (5, 3), so x1 =
    // 1 + 0.025 and y2 = 3 − 0.025.
    EXPECT_DOUBLE_EQ(shapes[0].shape.x1, 1.025);
    EXPECT_DOUBLE_EQ(shapes[0].shape.y2, 2.975);
    EXPECT_TRUE(shapes[0].shape.fill);
    EXPECT_EQ(shapes[1].shape.kind, print::Shape::Box);
    // The stamp box at x 4.3 with width 0.5 ends at x2 = 4.8.
    EXPECT_DOUBLE_EQ(shapes[1].shape.x2, 4.8);
    // Guides and placeholders pass through as Line shapes with their own ends, colour and pen
    // width.
    EXPECT_EQ(shapes[2].shape, (print::Shape{print::Shape::Line, 1.5, 2.5, 3.5, 2.5, 0x808080, 0.03, {}}));
    EXPECT_EQ(shapes[3].shape, (print::Shape{print::Shape::Line, 1.2, 1.3, 2.2, 1.3, 0x505050, 0.08, {}}));
    // The face adds shapes only; the single block still yields one text.
    ASSERT_EQ(rec->texts().size(), 1u);

    constexpr double dpi = 40;
    const QImage image = EnvelopePicture::Draw(layout, dpi);
    // The outline's lower-right corner at (5, 3) inches gives 200 by 120 pixels at 40 dpi.
    EXPECT_EQ(image.size(), QSize(200, 120)) << "the sheet up to the outline's lower-right corner";
    EXPECT_EQ(PixelAt(image, dpi, 0.5, 0.5), qRgb(255, 255, 255)) << "off the envelope";
    EXPECT_EQ(PixelAt(image, dpi, 1.5, 2.8), qRgb(255, 255, 250)) << "the paper";
    EXPECT_TRUE(Dark(PixelAt(image, dpi, 1.01, 2.0))) << "the outline";
    EXPECT_EQ(PixelAt(image, dpi, 4.55, 1.4), qRgb(190, 60, 60)) << "the stamp";
    EXPECT_TRUE(Dark(PixelAt(image, dpi, 1.7, 1.3))) << "the placeholder line";
    EXPECT_NE(PixelAt(image, dpi, 3.0, 2.5), qRgb(255, 255, 250)) << "the guide line";
    int ink = 0; // the block's text over the paper
    // Steps one pixel at a time over the text's box, counting dark pixels, to show the text is
    // drawn over the paper and not hidden by it.
    for (double x = 2.5; x < 2.5 + print::textWidthInches(bold, QStringLiteral("WWW")); x += 1 / dpi)
        for (double y = 1.8; y < 1.8 + print::lineHeightInches(bold); y += 1 / dpi)
            ink += Dark(PixelAt(image, dpi, x, y));
    EXPECT_GT(ink, 10);
}

TEST(EnvelopeRenderer, TheFlapRunsFromTheCornersOfItsEdgeToTheMiddle)
{
    using Edge = EnvelopeFace::Edge;
    // For each flap edge, the two lines start at that edge's corners, inset by half the 0.1 pen.
    const struct {
        Edge edge;
        QPointF from1, from2; // inside the outline's pen of 0.1
    } cases[] = {
        {Edge::Top, {0.05, 0.05}, {3.95, 0.05}},
        {Edge::Right, {3.95, 0.05}, {3.95, 1.95}},
        {Edge::Bottom, {0.05, 1.95}, {3.95, 1.95}},
        {Edge::Left, {0.05, 0.05}, {0.05, 1.95}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.edge));
        EnvelopeLayout layout;
        // A 4 by 2 outline at the origin puts the middle, where both flap lines end, at (2, 1).
        layout.face = EnvelopeFace{.outline = {0, 0, 4, 2}, .edge = 0.1, .flap = c.edge};
        const auto rec = Recorded(layout);
        const auto &s = rec->shapes();
        // Shape 0 is the paper, and shapes 1 and 2 are the flap's lines.
        ASSERT_GE(s.size(), 3u);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(s[i].shape.kind, print::Shape::Line);
            EXPECT_NEAR(s[i].shape.x1, (i == 1 ? c.from1 : c.from2).x(), 1e-12);
            EXPECT_NEAR(s[i].shape.y1, (i == 1 ? c.from1 : c.from2).y(), 1e-12);
            EXPECT_DOUBLE_EQ(s[i].shape.x2, 2);
            EXPECT_DOUBLE_EQ(s[i].shape.y2, 1);
        }
        // The seal's ovals close it at the middle.
        EXPECT_EQ(s.back().shape.kind, print::Shape::Oval);

        constexpr double dpi = 50;
        const QImage image = EnvelopePicture::Draw(layout, dpi);
        // The result is 0.65 × from1 + 0.35 × the middle, a point 35% of the way along the first
        // line; for the top edge this is (0.7325, 0.3825).
        const QPointF mid = (c.from1 + QPointF(2, 1)) / 2 * 0.7 + c.from1 * 0.3;
        EXPECT_TRUE(Dark(PixelAt(image, dpi, mid.x(), mid.y()))) << "on the flap's line";
    }
}

} // namespace
