#include "address/EnvelopeRenderer.h"
#include "RecordedPrintTest.h"
#include "address/BasPrinterSetup.h"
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

TEST(EnvelopeRenderer, PlacesEveryLineOfEveryBlockInItsFontAndAlignment)
{
    print::Printer printer;
    auto rec = std::make_shared<print::RecordingBackend>();
    printer.setBackend(rec);
    const print::Font times{QStringLiteral("Times New Roman"), 14, true, false};
    EnvelopeLayout layout;
    layout.orientation = print::Landscape;
    layout.blocks.push_back({.lines = {QStringLiteral(" ")}}); // the printer's own font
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
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].font, print::Font());
    EXPECT_EQ(rec->pages().at(0).orientation, print::Landscape);
    const double line = print::lineHeightInches(times);
    const char *left[] = {"Ann", "Ben", "", "Rd"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t[1 + i].text, QString::fromLatin1(left[i]));
        EXPECT_DOUBLE_EQ(t[1 + i].x, 1);
        EXPECT_NEAR(t[1 + i].y, 0.5 + i * line, 1e-12);
        EXPECT_EQ(t[1 + i].font, times);
        EXPECT_EQ(t[1 + i].color, 255u);
    }
    for (int i = 5; i < 7; ++i)
        EXPECT_NEAR(t[i].x + print::textWidthInches(times, t[i].text) / 2, 5, 1e-12) << i;
    EXPECT_LT(t[5].x, t[6].x);
}

TEST(EnvelopeRenderer, AValueThePrinterRefusesIsAnError)
{
    print::Printer printer;
    printer.setBackend(std::make_shared<print::RecordingBackend>());
    const EnvelopeLayout layouts[] = {
        {.orientation = 0, .blocks = {}},
        {.blocks = {{.font = print::Font{QStringLiteral("Arial"), 0}, .lines = {QStringLiteral("a")}}}},
        {.blocks = {{.font = print::Font{}, .color = 0x1000000, .lines = {QStringLiteral("a")}}}},
    };
    for (const EnvelopeLayout &l : layouts)
        EXPECT_THROW(EnvelopeRenderer::DrawEnvelope(printer, l), print::PrintError);
}

struct Runs : RecordedPrintTest {
    void Exec(const QString &sql, const db::Params &params = {})
    {
        basUtilities::OpenDataDb();
        G::DataDb->execute(sql, params);
    }
};

// A non-white pixel outside every placed text's box (a pixel or two of anti-aliasing aside)
// means the image shows something the printer would not print, or in another place.
int InkOutside(const QImage &image, double dpi, const std::vector<Placed> &texts)
{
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
    Exec(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', ReturnAddress = ?, RSVPAddress = ? "
                        "WHERE DefaultID = 1"),
         {QStringLiteral("The Couple\r\n1 Chapel Road"), QStringLiteral("Anna & Ben\r\n12 Rose Lane")});
    G::CurrentMailListID = 14;
    const struct {
        const char *name;
        std::function<void()> run;
    } runs[] = {
        {"direct run",
         [this] {
             G::CurrentMailListID = 14;
             Exec(QStringLiteral("DELETE FROM tblPrint"));
             Exec(QStringLiteral(
                 "INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) VALUES (162, 14, 'Outside')"));
             basPrinting::GetPrintEnvelopes();
         }},
        {"reply envelopes",
         [] {
             G::CurrentMailListID = 14;
             basPrintRSVP::PrintRSVPs(2);
         }},
        {"test envelope", [] { BasPrinterSetup::PrintTestEnvelope(); }},
    };
    constexpr double dpi = 72;
    for (const auto &r : runs) {
        SCOPED_TRACE(r.name);
        ResetPrintCache();
        rec->clear();
        print::DefaultPrinter().setBackend(rec);
        r.run();
        const std::vector<Placed> recorded = rec->finishedTexts();
        ASSERT_FALSE(recorded.empty());

        ResetPrintCache();
        auto image = std::make_shared<print::ImageBackend>(dpi);
        print::DefaultPrinter().setBackend(image);
        r.run();
        print::DefaultPrinter().setBackend(rec);
        const std::vector<Placed> drawn = image->finishedTexts();
        ASSERT_EQ(drawn.size(), recorded.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, recorded[i].text) << i;
            // The opening space is in whatever font the printer was left with.
            if (!drawn[i].text.trimmed().isEmpty())
                EXPECT_EQ(drawn[i].font, recorded[i].font) << i;
            EXPECT_EQ(drawn[i].color, recorded[i].color) << i;
            EXPECT_DOUBLE_EQ(drawn[i].x, recorded[i].x) << i;
            EXPECT_DOUBLE_EQ(drawn[i].y, recorded[i].y) << i;
            EXPECT_EQ(drawn[i].page, recorded[i].page) << i;
            EXPECT_EQ(drawn[i].orientation, recorded[i].orientation) << i;
        }
        ASSERT_EQ(image->images().size(), image->pages().size());
        // Landscape letter at the chosen resolution; each page shows its texts and nothing else.
        EXPECT_EQ(image->images()[0].size(), QSize(11 * dpi, 8.5 * dpi));
        for (std::size_t p = 0; p < image->images().size(); ++p) {
            std::vector<Placed> onPage;
            for (const Placed &t : drawn)
                if (t.page == int(p))
                    onPage.push_back(t);
            EXPECT_EQ(InkOutside(image->images()[p], dpi, onPage), 0) << "page " << p;
            for (const Placed &t : onPage)
                if (!t.text.trimmed().isEmpty())
                    EXPECT_GT(InkInside(image->images()[p], dpi, t), 0) << t.text.toStdString();
        }
    }
}

} // namespace
