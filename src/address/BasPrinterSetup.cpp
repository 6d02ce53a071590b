#include "address/BasPrinterSetup.h"

#include "address/basPrintMargins.h"
#include "address/basPrinting.h"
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

void ApplyFont(print::Printer &printer, bool isReturn)
{
    printer.setFontSize(P::NumberOf(P::GetFontSize(isReturn)));
    printer.setFontName(P::TextOf(P::GetFontName(isReturn)));
    printer.setFontItalic(P::FlagOf(P::GetFontItalic(isReturn)));
    printer.setFontBold(P::FlagOf(P::GetFontBold(isReturn)));
    printer.setForeColor(static_cast<std::int64_t>(P::NumberOf(P::GetFontColor(isReturn))));
}

} // namespace

void PrintTestEnvelope()
{
    try {
        basPrintMargins::GetMargins();
        G::CurrentMailListID = 0;
        G::CurrentEnvelopeType = QStringLiteral("0");
        if (LoadTestEnvelopeVariables())
            PrintEnvelopeTest();
    } catch (...) {
        LogUnknown("PrintTestEnvelope");
    }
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

bool PrintEnvelopeTest()
{
    print::Printer &printer = P::PrinterObject();
    try {
        const double rl = P::GetReturnLeft().value_or(0);
        const double al = P::GetAddressLeft().value_or(0);
        printer.setOrientation(static_cast<int>(P::NumberOf(P::GetOrientation())));
        printer.setScaleMode(print::Printer::Inches);
        printer.setCurrentX(rl);
        printer.setCurrentY(P::GetReturnTop().value_or(0));
        ApplyFont(printer, true);
        for (int n = 1; n <= 4; ++n) {
            if (n > 1)
                printer.setCurrentX(rl);
            printer.printLine(P::GetReturnAddressLine(n));
        }
        printer.setCurrentX(al);
        printer.setCurrentY(P::GetAddressTop().value_or(0));
        ApplyFont(printer, false);
        const QString lines[] = {G::AppTitle, QStringLiteral("1 Sample Way"),
                                 QStringLiteral("Corvane, WA 98000")};
        for (const QString &line : lines) {
            printer.printLine(line);
            printer.setCurrentX(al);
        }
        printer.endDoc();
        return true;
    } catch (...) {
        printer.killDoc();
        LogUnknown("PrintEnvelopeTest");
        return false;
    }
}

} // namespace BasPrinterSetup
