#include "address/basPrintRSVP.h"

#include "address/EnvelopeRenderer.h"
#include "address/basPrintMargins.h"
#include "address/basPrinting.h"
#include "address/basPrintingEdges.h"
#include "address/basRunFailure.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

namespace G = basGlobal;
namespace P = basPrinting;

namespace basPrintRSVP
{

namespace
{

// Runs a step; a failure is logged, and its reason kept for the user unless it was told.
template <typename F> bool Logged(F &&f, QString *reason, bool *told = nullptr)
{
    try {
        f();
        return true;
    } catch (...) {
        basErrors::LogCurrentError(QStringLiteral("PrintRSVPs"), QStringLiteral("basPrintRSVP"),
                                   QStringLiteral("XXX"));
        const bool said = told && P::TellUnreadableLayoutCode();
        if (told)
            *told = said;
        if (reason && !said && reason->isEmpty())
            *reason = basRunFailure::CurrentReason();
    }
    return false;
}

} // namespace

int PrintRSVPs(std::int16_t count, bool *told, QString *reason)
{
    basPrintMargins::GetMargins();
    // Loaded in full or not printed: a half-loaded cache holds another list's settings.
    if (!Logged([] { LoadRSVPVariables(); }, reason, told))
        return 0;
    G::CurrentEnvelopeType = QStringLiteral("RSVP");
    if (count > 0 && !P::BlocksOnPaper(false)) {
        if (told)
            *told = true;
        return 0;
    }
    // Every card carries the same lines: measured once, before anything prints.
    if (count > 0 && !P::FixedLinesFit(ReplyEnvelopeLayout, QStringLiteral("reply address"),
                                       P::ReplyAddressAdvice())) {
        if (told)
            *told = true;
        return 0;
    }
    print::Printer &printer = P::PrinterObject();
    printer.setDocumentName(P::DocumentName(G::CurrentEnvelopeType, G::CurrentMailListID));
    int placed = 0;
    const bool allPlaced = Logged(
        [&] {
            for (int i = 0; i < count; ++i) {
                PrintRSVPEnvelope();
                ++placed;
            }
        },
        reason);
    if (!allPlaced)
        printer.discardPage();
    // What was placed before a failure is still handed over; it counts only once it is.
    if (!Logged([&] { printer.endDoc(); }, reason))
        return 0;
    return placed;
}

void LoadRSVPVariables()
{
    P::LoadMargins();
    P::LoadEnvelopeHeight(QStringLiteral("RSVP"));
    P::LoadEnvelopeWidth(QStringLiteral("RSVP"));
    LoadRSVPFont();
    P::LoadNudgeTop(false, true);
    P::LoadNudgeLeft(false, true);
    P::LoadOrientation();
    P::LoadFeedPosition(true);
    P::LoadFeedPosition(false);
    LoadRSVPAddress();
}

void LoadRSVPFont()
{
    basUtilities::OpenDataDb();
    db::Recordset rs = G::DataDb->openSnapshot(
        QStringLiteral("SELECT RSVPFontName, RSVPFontBold, RSVPFontItalic, RSVPcolor, RSVPFontSize"
                       " FROM tblMailList WHERE MailListID = ?"),
        {G::CurrentMailListID});
    G::PrintFont &f = G::AddressFont;
    if (basUtilities::HasRecords(rs)) {
        f.Name = rs.field(0);
        f.Bold = rs.field(1);
        f.Italic = rs.field(2);
        f.Color = rs.field(3);
        f.Size = rs.field(4);
    } else {
        f.Name = db::Value(QStringLiteral("Arial"));
        f.Bold = db::Value(false);
        f.Italic = db::Value(false);
        f.Color = db::Value(0);
        f.Size = db::Value(12);
    }
}

void LoadRSVPAddress()
{
    for (int i = 0; i < 4; ++i)
        G::AddressLines[i].clear();
    // Every line of it prints, as the document print-out prints them.
    P::SplitLines(basSystemDefaults::GetSystemDefault(QStringLiteral("RSVPAddress")).toString(),
                  G::AddressLines, 4, true);
}

EnvelopeLayout ReplyEnvelopeLayout()
{
    EnvelopeLayout layout;
    EnvelopeBlock block;
    block.left = P::BlockPosition(P::GetAddressLeft);
    layout.orientation = static_cast<int>(P::NumberOf(P::GetOrientation()));
    block.top = P::BlockPosition(P::GetAddressTop);
    block.font = P::CachedFont(false);
    block.color = P::CachedColor(false);
    block.part = EnvelopeBlock::Part::Address;
    // Centred on the line where a left-aligned card starts, as the document print-out does.
    if (P::CenterJustified(false))
        block.alignment = EnvelopeBlock::Alignment::Centre;
    for (int n = 1; n <= 4; ++n)
        block.lines << P::GetAddressLine(n);
    layout.blocks.push_back(block);
    return layout;
}

void PrintRSVPEnvelope()
{
    print::Printer &printer = P::PrinterObject();
    EnvelopeRenderer::DrawEnvelope(printer, ReplyEnvelopeLayout());
    printer.newPage();
}

} // namespace basPrintRSVP
