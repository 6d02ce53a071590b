// A direct print run through the system's default printer: a CUPS daemon of the test's own
// (its configuration, spool and socket in a temporary folder) with a cups-pdf queue as the
// default printer, whose PDF is read back.
#include "address/basPrinting.h"
#include "platform/print/Printer.h"
#include "platform/print/SystemPrinterBackend.h"
#include "platform/ui/MessageService.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/CupsDaemon.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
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

TEST(DefaultPrinter, TwoEnvelopeRunThroughCupsPdfQueue)
{
    CupsDaemon cups;
    bool skip = false;
    const QString why = cups.startPdfPrinter(kQueue, &skip);
    if (skip)
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), kQueue);
    ASSERT_TRUE(print::SystemPrinterBackend::available());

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
    basPrinting::GetPrintEnvelopes(false);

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

    const QString written = cups.waitForPdf(kQueue, 2, QStringLiteral("Harbor"));
    ASSERT_FALSE(written.isEmpty()) << "no whole PDF from the queue in 60 s"
                                    << cups.log(QStringLiteral("error_log")).toStdString();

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

    print::DefaultPrinter().setBackend(nullptr);
    cups.stop();
}

} // namespace
