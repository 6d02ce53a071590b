#include "address/BasPrinterSetup.h"

#include "address/EnvelopeRenderer.h"
#include "address/basPrintMargins.h"
#include "address/basPrinting.h"
#include "address/basPrintingEdges.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"

namespace G = basGlobal;
namespace P = basPrinting;
using db::Value;

namespace BasPrinterSetup
{

namespace
{

void LogUnknown(const char *routine)
{
    basErrors::LogError(QString::fromLatin1(routine), QStringLiteral("basPrinterSetup"),
                        QStringLiteral("UNK"), QStringLiteral("UNK"), QStringLiteral("XXX"));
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

TestPrint PrintTestEnvelope()
{
    try {
        basPrintMargins::GetMargins();
        G::CurrentMailListID = 0;
        G::CurrentEnvelopeType = QStringLiteral("0");
        if (!LoadTestEnvelopeVariables())
            return TestPrint::Failed;
        if (!P::BlocksOffPaperText(true).isEmpty())
            return TestPrint::OffPaper;
        // A line past the envelope's edge is said, and printed only when the user says so.
        if (!P::FixedLinesFit(TestEnvelopeLayout, QStringLiteral("test envelope's text"),
                              QStringLiteral("Its address line is the program's title (AppTitle in AppInfo.ini); a "
                                             "shorter title makes it fit.")))
            return TestPrint::Failed;
        return PrintEnvelopeTest() ? TestPrint::Printed : TestPrint::Failed;
    } catch (...) {
        LogUnknown("PrintTestEnvelope");
    }
    return TestPrint::Failed;
}

bool LoadTestEnvelopeVariables()
{
    try {
        P::LoadMargins();
        P::LoadEnvelopeHeight(QStringLiteral("TEST"));
        P::LoadEnvelopeWidth(QStringLiteral("TEST"));
        SetTestFont(G::ReturnFont);
        SetTestFont(G::AddressFont);
        G::ReturnNudge.Left = G::ReturnNudge.Top = Value(0);
        G::AddressNudge.Left = G::AddressNudge.Top = Value(0);
        P::LoadOrientation();
        P::LoadFeedPosition(true);
        P::LoadFeedPosition(false);
        G::ReturnLines[0] = QStringLiteral("Test Return Address");
        G::ReturnLines[1] = QStringLiteral("123 Main Street");
        G::ReturnLines[2] = QStringLiteral("Seattle, WA 98033");
        G::ReturnLines[3] = QString();
        return true;
    } catch (...) {
        LogUnknown("LoadTestEnvelopeVariables");
        return false;
    }
}

EnvelopeLayout TestEnvelopeLayout()
{
    EnvelopeLayout layout;
    EnvelopeBlock back, front;
    back.part = EnvelopeBlock::Part::Return;
    front.part = EnvelopeBlock::Part::Address;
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
    front.lines = {G::AppTitle, QStringLiteral("1 Sample Way"), QStringLiteral("Corvane, WA 98000")};
    layout.blocks = {back, front};
    return layout;
}

bool PrintEnvelopeTest()
{
    print::Printer &printer = P::PrinterObject();
    try {
        printer.setDocumentName(QStringLiteral("Test envelope"));
        EnvelopeRenderer::DrawEnvelope(printer, TestEnvelopeLayout());
        printer.endDoc();
        return true;
    } catch (...) {
        printer.killDoc();
        LogUnknown("PrintEnvelopeTest");
        return false;
    }
}

} // namespace BasPrinterSetup
