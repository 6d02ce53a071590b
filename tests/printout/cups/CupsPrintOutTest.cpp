// The document print-out through the system's default printer: the test's own CUPS daemon
// with a cups-pdf queue as the default printer, whose PDF is read back.
#include "PrintOutFixture.h"
#include "platform/print/PrintoutFile.h"
#include "support/CupsDaemon.h"
#include "support/PdfText.h"

#include <QPrinterInfo>

namespace
{

const QString kQueue = QStringLiteral("VowlistDocTest");

TEST_F(PrintOutTest, EnvelopeRunThroughTheDefaultPrinter)
{
    CupsDaemon cups;
    bool skip = false;
    const QString why = cups.startPdfPrinter(kQueue, &skip);
    if (skip)
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), kQueue);

    docengine::SetRecorder(nullptr);
    EXPECT_EQ(docengine::PrintDeviceName(), kQueue);
    const std::int32_t marlowe = household(QStringLiteral("Marlowe"), QStringLiteral("17 Larkspur Bend"));
    const std::int32_t ashgrove = household(QStringLiteral("Ashgrove"), QStringLiteral("5 Thistle Gate"));
    queue(marlowe);
    queue(ashgrove);
    print::Deliveries went;
    ASSERT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("Standard"), false, 1));
    EXPECT_TRUE(boxes.shown.empty());
    // The document is noted under the queue's name, for the run's last message to say.
    ASSERT_EQ(went.list().size(), 1u);
    EXPECT_EQ(went.list()[0].printer, kQueue);
    EXPECT_TRUE(went.list()[0].file.isEmpty());
    EXPECT_TRUE(marked(marlowe));
    EXPECT_TRUE(marked(ashgrove));
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("Printouts"))).exists()) << "it went to the printer";

    const QString written = cups.waitForPdf(kQueue, 2, QStringLiteral("Larkspur"));
    ASSERT_FALSE(written.isEmpty()) << "no whole PDF from the queue in 60 s"
                                    << cups.log(QStringLiteral("error_log")).toStdString();
    const std::vector<PdfPage> pages = ReadPdfPages(written);
    const QStringList fonts = PdfFontNames(written);
    QFile::remove(written);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(FindWord(pages[0], QStringLiteral("Larkspur")));
    EXPECT_FALSE(FindWord(pages[0], QStringLiteral("Thistle")));
    EXPECT_TRUE(FindWord(pages[1], QStringLiteral("Thistle")));
    for (const PdfPage &p : pages) {
        EXPECT_TRUE(FindWord(p, QStringLiteral("Fern")));
        // The envelope's size, whichever way the queue turned it.
        EXPECT_NEAR(std::max(p.width, p.height), 9.5 * 72, 1.0);
        EXPECT_NEAR(std::min(p.width, p.height), 4.125 * 72, 1.0);
    }
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.join(u' ').toStdString();
    cups.stop();
}

} // namespace
