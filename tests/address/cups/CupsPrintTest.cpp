// A direct print run through the system's default printer: a CUPS daemon of the test's own
// (its configuration, spool and socket in a temporary folder) with a cups-pdf queue as the
// default printer, whose PDF is read back.
#include "address/basPrinting.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/Printer.h"
#include "platform/print/PrintoutFile.h"
#include "platform/print/SystemPrinterBackend.h"
#include "platform/ui/MessageService.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/CupsDaemon.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinterInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace G = basGlobal;

namespace
{

const QString kQueue = QStringLiteral("VowlistTest");

std::int32_t AddHousehold(std::int32_t list, const QString &last, const QString &street)
{
    db::Connection &c = *G::DataDb;
    c.execute(QStringLiteral(
                  "INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity, HomeState, HomeZip) "
                  "VALUES (?, ?, 'Tacoma', 'WA', '98402')"),
              {last, street});
    const auto h = static_cast<std::int32_t>(c.lastInsertRowId());
    c.execute(
        QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName, Sex, "
                       "Relationship) VALUES (?, (SELECT PrefixID FROM tlkpPrefix WHERE Prefix = 'Ms.'), "
                       "'Ida', 'Ida', ?, 'F', 5)"),
        {h, last});
    const auto m = static_cast<std::int32_t>(c.lastInsertRowId());
    c.execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"),
              {list, h});
    c.execute(
        QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (?, ?, ?)"),
        {list, h, m});
    c.execute(QStringLiteral(
                  "INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) VALUES (?, ?, 'Standard')"),
              {h, list});
    return h;
}

// One daemon for the whole program: the print system's address is read once per process.
struct CupsQueue : ::testing::Test {
    static inline CupsDaemon *cups = nullptr;
    static inline QString why;
    static inline bool skip = false;

    static void SetUpTestSuite()
    {
        cups = new CupsDaemon;
        why = cups->startPdfPrinter(kQueue, &skip);
    }
    static void TearDownTestSuite()
    {
        print::DefaultPrinter().setBackend(nullptr);
        delete cups;
        cups = nullptr;
    }
    void SetUp() override
    {
        if (skip)
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), kQueue);
        ASSERT_TRUE(print::SystemPrinterBackend::available());
    }
};

TEST_F(CupsQueue, TwoEnvelopeRunThroughCupsPdfQueue)
{
    TempAppFolder folder;
    ui::ScriptedMessages boxes;
    basUtilities::OpenDataDb();
    G::DataDb->execute(
        QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', ReturnAddress = ? WHERE DefaultID = 1"),
        {QStringLiteral("Vale Family\r\n3 Fern Way\r\nOlympia, WA 98501")});
    G::DataDb->execute(
        QStringLiteral("INSERT INTO tblMailList (MailListName, AddressFontName, AddressFontSize) "
                       "VALUES ('Reception', 'Arial', 12)"));
    const auto list = static_cast<std::int32_t>(G::DataDb->lastInsertRowId());
    const std::int32_t first = AddHousehold(list, QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    const std::int32_t second = AddHousehold(list, QStringLiteral("Rowe"), QStringLiteral("8 Summit Crest"));

    print::DefaultPrinter().setBackend(nullptr);
    EXPECT_EQ(basPrinting::PrinterObject().deviceName(), kQueue);
    print::Deliveries went;
    basPrinting::GetPrintEnvelopes(false);
    // One document, noted under the queue's name for the run's last message.
    ASSERT_EQ(went.list().size(), 1u);
    EXPECT_EQ(went.list()[0].printer, kQueue);
    EXPECT_TRUE(went.list()[0].file.isEmpty());
    EXPECT_EQ(print::DeliveredText(2, QStringLiteral("envelope"), QStringLiteral("envelopes"), went.list()),
              QStringLiteral("2 envelopes went to the printer \"%1\".").arg(kQueue));

    basUtilities::OpenDataDb();
    EXPECT_EQ(G::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblErrorLog")).toInt(), 0);
    for (std::int32_t h : {first, second})
        EXPECT_TRUE(
            G::DataDb
                ->queryValue(QStringLiteral("SELECT StandardEnvelopePrinted FROM tblMailListHouseHold WHERE "
                                            "MailListID = ? AND HouseholdID = ?"),
                             {list, h})
                .toBool());
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("Printouts"))).exists()); // it went to the printer

    const QString written = cups->waitForPdf(kQueue, 2, QStringLiteral("Harbor"));
    ASSERT_FALSE(written.isEmpty()) << "no whole PDF from the queue in 60 s"
                                    << cups->log(QStringLiteral("error_log")).toStdString();

    const std::vector<PdfPage> pages = ReadPdfPages(written);
    const QStringList fonts = PdfFontNames(written);
    QFile::remove(written);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(FindWord(pages[0], QStringLiteral("Harbor")));
    EXPECT_TRUE(FindWord(pages[0], QStringLiteral("Fern")));
    EXPECT_TRUE(FindWord(pages[1], QStringLiteral("Fern")));
    EXPECT_FALSE(FindWord(pages[0], QStringLiteral("Summit")));
    EXPECT_TRUE(FindWord(pages[1], QStringLiteral("Summit")));
    EXPECT_TRUE(FindWord(pages[1], QStringLiteral("Tacoma,")) ||
                FindWord(pages[1], QStringLiteral("Tacoma")));
    // The list's address font, and the return address in its default font.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif"))) << fonts.join(u' ').toStdString();

}

// How far below a line's top pdftotext may put the top of its words, in points. It puts a
// word's top at baseline - A * size, A the ascent its font's descriptor states; the queue's
// ghostscript states there the top of the tallest glyph the page uses in that font, which for
// lines of capitals and digits lies between the font's cap height and its ascent. The
// printer object puts the baseline the font's ascent below the line's top, so a word's top
// stands from 0 to (ascent - cap height) * size below it: 2.2 pt for Arial 10, 3.3 pt for
// Times New Roman 14.
double AscentSlack(const print::Font &font)
{
    const QFontMetricsF m(print::toQFont(font, 1200));
    return (m.ascent() - m.capHeight()) / 1200 * 72;
}

// What a run printed stands on the sheet where the position functions put it: each block's
// lines from the block's left and top plus one line height per line, measured from the
// printable area, which starts where the device says. The sheet is a portrait letter page
// either way: the queue turns a landscape page a quarter turn counter-clockwise onto it (its
// PPD's LandscapeOrientation Plus90), so the page's left edge runs along the sheet's bottom
// and its top edge along the sheet's left.
TEST_F(CupsQueue, EnvelopesStandOnTheSheetWhereThePositionsSay)
{
    const struct {
        const char *code;
        double width, height; // the envelope, inches
        const char *street;
    } cases[] = {{"L1U", 9.5, 4.125, "Quayside"}, {"P8", 6.5, 3.625, "Larchmont"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        TempAppFolder folder;
        ui::ScriptedMessages boxes;
        basUtilities::OpenDataDb();
        G::DataDb->execute(
            QStringLiteral("UPDATE SystemDefaults SET Report = ?, ReturnAddress = ? WHERE DefaultID = 1"),
            {QString::fromLatin1(c.code), QStringLiteral("Vale Family\r\n3 Fern Way\r\nOlympia, WA 98501")});
        G::DataDb->execute(
            QStringLiteral("INSERT INTO tblMailList (MailListName, StandardWidth, StandardHeight, "
                           "AddressFontName, AddressFontSize, ReturnAddressFontName, ReturnAddressFontSize) "
                           "VALUES ('Reception', ?, ?, 'Times New Roman', 14, 'Arial', 10)"),
            {c.width, c.height});
        const auto list = static_cast<std::int32_t>(G::DataDb->lastInsertRowId());
        const std::int32_t h = AddHousehold(list, QStringLiteral("Quill"), QStringLiteral("41 ") + c.street);
        print::DefaultPrinter().setBackend(nullptr);
        basPrinting::GetPrintEnvelopes(false);
        basUtilities::OpenDataDb();
        ASSERT_EQ(G::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblErrorLog")).toInt(), 0);

        const QString written = cups->waitForPdf(kQueue, 1, QString::fromLatin1(c.street));
        ASSERT_FALSE(written.isEmpty()) << "no whole PDF from the queue in 60 s"
                                        << cups->log(QStringLiteral("error_log")).toStdString();
        const std::vector<PdfPage> pages = ReadPdfPages(written);
        QFile::remove(written);
        ASSERT_EQ(pages.size(), 1u);
        const PdfPage &sheet = pages[0];
        EXPECT_NEAR(sheet.width, 612, 0.5);
        EXPECT_NEAR(sheet.height, 792, 0.5);

        // The run's own layout of the envelope, from the settings it left in the cache.
        G::CurrentHouseholdID = h;
        int line = 0;
        const EnvelopeLayout layout = basPrinting::CurrentEnvelopeLayout(line);
        const bool turned = layout.orientation == print::Landscape;
        EXPECT_EQ(turned, c.code[0] == 'L');
        print::Printer &printer = basPrinting::PrinterObject();
        printer.setOrientation(layout.orientation);
        const print::DeviceCaps caps = printer.capabilities();
        const double offX = double(caps.physicalOffsetX) / caps.logPixelsX;
        const double offY = double(caps.physicalOffsetY) / caps.logPixelsY;
        int checked = 0;
        for (const EnvelopeBlock &block : layout.blocks) {
            if (!block.font)
                continue; // the blank that opens the page
            const double lineHeight = print::lineHeightInches(*block.font);
            const double slack = AscentSlack(*block.font);
            for (int n = 0; n < block.lines.size(); ++n) {
                const QString first = block.lines[n].section(u' ', 0, 0, QString::SectionSkipEmpty);
                if (first.isEmpty())
                    continue;
                SCOPED_TRACE(first.toStdString());
                const PdfWord *w = FindWord(sheet, first);
                ASSERT_TRUE(w);
                // Where the word starts and its top, in points of the page as the run laid it out.
                const double start = turned ? sheet.height - w->yMax : w->xMin;
                const double top = turned ? w->xMin : w->yMin;
                EXPECT_NEAR(start, (offX + block.left) * 72, 0.5);
                const double lineTop = (offY + block.top + n * lineHeight) * 72;
                EXPECT_GE(top, lineTop - 0.5);
                EXPECT_LE(top, lineTop + slack + 0.5);
                // Turned, a word of some letters runs up the sheet: taller than wide.
                if (first.size() > 2) {
                    EXPECT_EQ(w->yMax - w->yMin > w->xMax - w->xMin, turned);
                }
                ++checked;
            }
        }
        EXPECT_EQ(checked, 3 + 3); // three return lines and three address lines hold text
    }
}

} // namespace
