/*
 * Serves the printer set-up wizard: maps its feed pictures to layout codes, decides which pictures
 * a feed choice shows, and keeps the layout code in the "Report" setting. SetReport and
 * RestoreLayoutCode both write that setting and then reload the direct printing's orientation from
 * it, so the cached orientation follows what is stored. The rest builds the texts the wizard
 * shows, with "\r\n" line breaks.
 */
#include "printout/basPrinterWizard.h"

#include "address/basLayoutCode.h"
#include "address/basPrinting.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "shell/basScreenUtilities.h"
#include "store/basUtilities.h"

#include <QDir>

namespace basPrinterWizard
{

namespace
{
// One picture key and its layout code, as a pair of the table below.
struct KeyCode {
    const char *key;
    const char *code;
};
// Face up, the envelope's front shows; face down, its back. 1 to 3 and 7 to 9 are turned
// along the feed, 4 to 6 crosswise.
constexpr KeyCode kCodes[] = {
    {"1U", "L6U"}, {"1D", "L1D"}, {"2U", "L4U"}, {"2D", "L3D"}, {"3U", "L2U"}, {"3D", "L5D"},
    {"4U", "P7D"}, {"4D", "P9D"}, {"5U", "P8D"}, {"5D", "P8D"}, {"6U", "P9D"}, {"6D", "P7D"},
    {"7U", "L1U"}, {"7D", "L2D"}, {"8U", "L3U"}, {"8D", "L4D"}, {"9U", "L5U"}, {"9D", "L6D"},
};
} // namespace

QString LayoutCodeOf(const QString &key)
{
    // A linear scan with an exact, case-sensitive match: "7U" gives "L1U", while "7u" or "10U"
    // give an empty text.
    for (const KeyCode &kc : kCodes)
        if (key == QLatin1String(kc.key))
            return QString::fromLatin1(kc.code);
    return QString();
}

// Only the name's last character is kept: "D9" face up gives "9U", and "U10" gives "0U", which
// LayoutCodeOf does not list.
QString PictureKey(const QString &pictureName, bool faceUp)
{
    if (pictureName.isEmpty())
        return QString();
    return pictureName.right(1) + (faceUp ? QLatin1Char('U') : QLatin1Char('D'));
}

bool PictureShown(int n, QChar letter, bool faceUp, bool clockwise)
{
    // Numbers 4 to 6 are never shown by this rule, and neither is anything outside 1 to 9.
    if (n < 1 || n > 9 || n == 4 || n == 5 || n == 6)
        return false;
    // The letter must match the feed method: 'U' pictures only when face up, 'D' only when face
    // down.
    if ((letter == QLatin1Char('U')) != faceUp)
        return false;
    // The face-down pictures' marks pick the trio: 1 to 3 "High", 7 to 9 "Low".
    const bool high = n <= 3;
    // For example, n = 2 with the matching letter is shown only when clockwise is ticked, and n =
    // 8 only when it is not.
    return clockwise ? high : !high;
}

void SetReport(const QString &code)
{
    // The code is stored before the orientation is loaded, because LoadOrientation reads what is
    // stored.
    basUtilities::SetSystemDefault(code, QStringLiteral("Report"));
    basPrinting::LoadOrientation();
}

void RestoreLayoutCode(const QString &saved)
{
    basUtilities::SetSystemDefault(saved, QStringLiteral("Report"));
    // The run may have cached an orientation from a code that is no longer stored; a code
    // that cannot be read leaves none.
    basGlobal::PageOrientation = db::Value();
    if (basLayoutCode::Read(saved))
        basPrinting::LoadOrientation();
}

QString StoredLayoutCode()
{
    const db::Value v = basSystemDefaults::GetSystemDefault(QStringLiteral("Report"));
    // A Null value and an empty one both read as no code.
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

void RecordSetUpDone()
{
    basUtilities::SetSystemDefault(true, QStringLiteral("PrintWizardWasRun"));
    // The set-up is tied to the printer that is current now, stored under "PrinterName" next to
    // the done flag.
    basUtilities::SetSystemDefault(basUtilities::GetPrinterShortName(), QStringLiteral("PrinterName"));
}

QString AdvancedCode(int step)
{
    // There is no range check: 7 would give "L7", which no table entry uses.
    return QStringLiteral("L") + QString::number(step);
}

bool NoPrinterInstalled()
{
    // A current printer named "PDF" counts as no printer.
    return basPrinting::PrinterObject().deviceName() == QLatin1String("PDF");
}

QString NoPrinterHeading()
{
    return QStringLiteral("No printer is installed on this computer.");
}

QString DetectedWithoutPrinterText(const QString &printoutsFolder)
{
    return QStringLiteral("Vowlist found its document printing, so your printer setup is complete. Without a "
                          "printer, every print goes into a PDF file in the folder Printouts of the program "
                          "folder:\r\n%1\r\n\r\nYou can still print a test envelope into a PDF file to check the "
                          "layout: press Next >.")
        .arg(QDir::toNativeSeparators(printoutsFolder));
}

QString WelcomeWithoutPrinterText(const QString &printoutsFolder)
{
    return QStringLiteral("No printer is installed on this computer, so the test envelope and every print go into "
                          "PDF files in the folder Printouts of the program folder:\r\n%1\r\n\r\nPress Next > to "
                          "begin . . .")
        .arg(QDir::toNativeSeparators(printoutsFolder));
}

QString TestNotPrintedText(const QString &reason)
{
    return QStringLiteral("The test envelope could not be printed.\r\n") + reason;
}

QString TryAgainText()
{
    return QStringLiteral("Your printer was not successfully set up.\r\n"
                          "You can go back and select a different feed method (Recommended)\r\n"
                          "or\r\n"
                          "if you have tried this you can select Advanced setup. Advanced setup will "
                          "print up to 6 envelopes one at a time until the proper feed is determined.");
}

QString FeedCannotPrintText(const QString &storedCode)
{
    const std::optional<basLayoutCode::LayoutCode> code = basLayoutCode::Read(storedCode);
    // The portrait message needs a readable code; an unreadable one or a landscape one gets the
    // general message.
    if (code && !code->landscape)
        return QStringLiteral("That feed cannot print this envelope: the test envelope is 9.5 inches wide, and "
                              "a portrait page only 8.5 inches, so it would start off the paper.\r\n"
                              "Nothing was printed. Choose a feed that takes the envelope sideways: click one "
                              "of the pictures, then press Next >.");
    return QStringLiteral("That feed cannot print this envelope: it would start off the paper.\r\n"
                          "Nothing was printed. Choose another feed: click one of the pictures, then press "
                          "Next >.");
}

QString PossibleCausesText(const QString &appTitle)
{
    // The application title starts the sentence, so it is shown with nothing before it.
    return appTitle + QStringLiteral(" is only able to print envelopes landscape.\r\n\r\n"
                                     "If you are trying to feed the envelopes portraite try turning "
                                     "them sideways and run printer setup again.");
}

} // namespace basPrinterWizard
