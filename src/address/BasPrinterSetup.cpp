/*
 * Prints the printer set-up's test envelope from the shared settings in basGlobal.
 * PrintTestEnvelope loads the margins and sets the current list and envelope type.
 * LoadTestEnvelopeVariables then fills in the "TEST" envelope size, fixed fonts, zero nudges, the
 * stored orientation and feed positions, and a sample return address. The result is checked
 * against the paper and the envelope's edges. Only then is TestEnvelopeLayout built from that
 * cache and sent to the shared printer by PrintEnvelopeTest. Every step catches any exception and
 * passes it to LogUnknown, so failures come back as Failed or false rather than as a throw.
 */
#include "address/BasPrinterSetup.h"

#include "address/EnvelopeRenderer.h"
#include "address/basPrintMargins.h"
#include "address/basPrinting.h"
#include "address/basLayoutCode.h"
#include "address/basPrintingEdges.h"
#include "address/basRunFailure.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"

namespace G = basGlobal;
namespace P = basPrinting;
using db::Value;

namespace BasPrinterSetup
{

namespace
{

// Only inside a catch block. A failure of the printer, or a stored code that cannot be read
// (naming the step that read it), is logged as what it is, so the log keeps the fact the user
// is told; anything else with the placeholders. The reason for the user goes to reason.
void LogUnknown(const char *routine, QString *reason)
{
    const QString module = QStringLiteral("basPrinterSetup");
    try {
        // Rethrows the exception being handled so it can be sorted by type. Called outside a catch
        // block, this throw calls std::terminate.
        throw;
    } catch (const print::PrintError &) {
        // A printer failure is logged with the error that was caught, rather than with the
        // placeholders.
        basErrors::LogCurrentError(QString::fromLatin1(routine), module, QStringLiteral("XXX"));
    } catch (...) {
        basErrors::LogError(QString::fromLatin1(routine), module, QStringLiteral("UNK"), QStringLiteral("UNK"),
                            QStringLiteral("XXX"));
    }
    // A null reason means the caller does not want the text, and nothing is written.
    if (reason)
        *reason = basRunFailure::CurrentReason();
}

void SetTestFont(G::PrintFont &f)
{
    f.Name = Value(QStringLiteral("Arial"));
    f.Bold = Value(false);
    f.Italic = Value(false);
    f.Color = Value(0);
    f.Size = Value(12);
}

} // namespace

TestPrint PrintTestEnvelope(QString *reason)
{
    try {
        basPrintMargins::GetMargins();
        G::CurrentMailListID = 0;
        G::CurrentEnvelopeType = QStringLiteral("0");
        if (!LoadTestEnvelopeVariables(reason))
            return TestPrint::Failed;
        // An envelope that would start off the paper returns OffPaper without a message of its
        // own.
        if (!P::BlocksOffPaperText(true).isEmpty())
            return TestPrint::OffPaper;
        // A line past the envelope's edge is said, and printed only when the user says so.
        if (!P::FixedLinesFit(TestEnvelopeLayout, QStringLiteral("test envelope's text"),
                              QStringLiteral("Its address line is the program's title (AppTitle in AppInfo.ini); a "
                                             "shorter title makes it fit.")))
            return TestPrint::Stopped;
        return PrintEnvelopeTest(reason) ? TestPrint::Printed : TestPrint::Failed;
    } catch (...) {
        LogUnknown("PrintTestEnvelope", reason);
    }
    return TestPrint::Failed;
}

bool LoadTestEnvelopeVariables(QString *reason)
{
    try {
        P::LoadMargins();
        P::LoadEnvelopeHeight(QStringLiteral("TEST"));
        P::LoadEnvelopeWidth(QStringLiteral("TEST"));
        SetTestFont(G::ReturnFont);
        SetTestFont(G::AddressFont);
        // The chained assignment sets both offsets to zero, so the test prints exactly at the
        // loaded positions.
        G::ReturnNudge.Left = G::ReturnNudge.Top = Value(0);
        G::AddressNudge.Left = G::AddressNudge.Top = Value(0);
        P::LoadOrientation();
        // Both feed positions are loaded, for the return address (true) and the address (false).
        P::LoadFeedPosition(true);
        P::LoadFeedPosition(false);
        G::ReturnLines[0] = QStringLiteral("Test Return Address");
        G::ReturnLines[1] = QStringLiteral("123 Main Street");
        G::ReturnLines[2] = QStringLiteral("Seattle, WA 98033");
        // The fourth line is left empty so that a value left over from another envelope is not
        // printed.
        G::ReturnLines[3] = QString();
        return true;
    } catch (...) {
        LogUnknown("LoadTestEnvelopeVariables", reason);
        return false;
    }
}

EnvelopeLayout TestEnvelopeLayout()
{
    EnvelopeLayout layout;
    EnvelopeBlock back, front;
    back.part = EnvelopeBlock::Part::Return;
    front.part = EnvelopeBlock::Part::Address;
    // A position with no stored value falls back to 0 inches.
    back.left = P::GetReturnLeft().value_or(0);
    front.left = P::GetAddressLeft().value_or(0);
    layout.orientation = static_cast<int>(P::NumberOf(P::GetOrientation()));
    back.top = P::GetReturnTop().value_or(0);
    back.font = P::CachedFont(true);
    back.color = P::CachedColor(true);
    for (int n = 1; n <= 4; ++n)
        back.lines << P::GetReturnAddressLine(n);
    front.top = P::GetAddressTop().value_or(0);
    front.font = P::CachedFont(false);
    front.color = P::CachedColor(false);
    // The program's title is the first address line. This is the line the fit message above names
    // when it is too long.
    front.lines = {G::AppTitle, QStringLiteral("1 Sample Way"), QStringLiteral("Corvane, WA 98000")};
    layout.blocks = {back, front};
    return layout;
}

bool PrintEnvelopeTest(QString *reason)
{
    // The printer is fetched outside the try so that the catch can still abandon its document.
    print::Printer &printer = P::PrinterObject();
    try {
        printer.setDocumentName(QStringLiteral("Test envelope"));
        EnvelopeRenderer::DrawEnvelope(printer, TestEnvelopeLayout());
        printer.endDoc();
        return true;
    } catch (...) {
        // The partly drawn document is abandoned before logging, so no part-page reaches the
        // printer.
        printer.killDoc();
        LogUnknown("PrintEnvelopeTest", reason);
        return false;
    }
}

} // namespace BasPrinterSetup
