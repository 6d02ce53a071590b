#include "address/basPrinting.h"

#include "address/EnvelopeRenderer.h"
#include "address/basMakeAddress.h"
#include "address/basPrintingEdges.h"
#include "address/basPrintMargins.h"
#include "address/basRunFailure.h"
#include "platform/print/PrintoutFile.h"
#include "platform/sys/Repaint.h"
#include "store/Schema.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "platform/msg/MessageService.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

using db::Value;
namespace G = basGlobal;

namespace basPrinting
{

namespace
{

const QString kModule = QStringLiteral("basPrinting");

struct QueueRow {
    std::int64_t rowid;
    Value householdID;
    Value mailListID;
    Value envelopeType;
};

// The queue in stored order, a slice at a time, so a long run holds few rows in memory.
std::vector<QueueRow> ReadQueue(std::int64_t afterRowid, int limit)
{
    basUtilities::OpenDataDb();
    db::Recordset rs = G::DataDb->openSnapshot(
        QStringLiteral("SELECT rowid, HouseholdID, MailListID, EnvelopeType FROM tblPrint WHERE rowid > ? "
                       "ORDER BY rowid LIMIT ?"),
        {Value(static_cast<long long>(afterRowid)), Value(limit)});
    std::vector<QueueRow> rows;
    rows.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.field(0).toInt(), rs.field(1), rs.field(2), rs.field(3)});
    return rows;
}

std::int32_t KeyOf(const Value &v)
{
    if (!v.isNumeric())
        throw db::Error(13, QStringLiteral("Type mismatch"));
    return static_cast<std::int32_t>(v.toInt());
}

constexpr int kQueueSlice = 256;

// A queued household with its envelope composed (none when a setting failed: its print
// composes it again and logs the failure) and how far its address reaches.
struct Planned {
    std::int32_t householdID;
    std::optional<EnvelopeLayout> layout;
    LineReach reach = LineReach::Fits;
};

// Composes every queued envelope and measures its lines. The return address, the same on
// every envelope, is told once; then the households whose address does not fit are named,
// and those past the envelope asked about. Answers whether the run goes on (false: the
// return address stops it, told) and sets whether those past the envelope print.
bool PlanRun(std::vector<Planned> &plan, std::vector<QueueRow> rows, RunResult &result,
             bool &pastEnvelopePrints)
{
    Edges edges;
    bool measured = true;
    try {
        edges = CachedEdges();
    } catch (...) {
        measured = false; // each envelope fails on the setting and is logged
    }
    std::vector<LineCrossing> returnCrossings;
    bool returnMeasured = false;
    std::vector<std::int32_t> pastEnvelope, pastPaper;
    while (!rows.empty()) {
        for (const QueueRow &row : rows) {
            Planned p{KeyOf(row.householdID), std::nullopt, LineReach::Fits};
            G::CurrentHouseholdID = p.householdID;
            try {
                int line = 0;
                p.layout = CurrentEnvelopeLayout(line);
            } catch (...) {
            }
            if (measured && p.layout) {
                const std::vector<LineCrossing> crossings = MeasureLines(*p.layout, edges);
                if (!returnMeasured) {
                    returnCrossings = CrossingsOf(crossings, *p.layout, EnvelopeBlock::Part::Return);
                    returnMeasured = true;
                }
                p.reach = ReachOf(crossings, *p.layout, EnvelopeBlock::Part::Address);
                if (p.reach == LineReach::CrossesEnvelope)
                    pastEnvelope.push_back(p.householdID);
                else if (p.reach == LineReach::CrossesPaper)
                    pastPaper.push_back(p.householdID);
            }
            plan.push_back(std::move(p));
        }
        rows = ReadQueue(rows.back().rowid, kQueueSlice);
        result.queued += static_cast<int>(rows.size());
    }
    if (!FixedLinesFit(returnCrossings, QStringLiteral("return address"), ReturnAddressAdvice()))
        return false;
    const bool othersPrint = plan.size() > pastEnvelope.size() + pastPaper.size();
    pastEnvelopePrints = AddressesFit(pastEnvelope, pastPaper, othersPrint);
    return true;
}

} // namespace

QString DocumentName(const QString &envelopeType, std::int32_t mailListID, bool returnOnly)
{
    const QString type = Schema::CanonicalEnvelopeType(envelopeType);
    QString what = QStringLiteral("%1 envelopes").arg(type == QLatin1String("ThankYou") ? QStringLiteral("Thank You") : type);
    if (returnOnly)
        what = QStringLiteral("Return-address envelopes");
    else if (type == QLatin1String("RSVP"))
        what = QStringLiteral("Reply cards");
    QString list;
    try {
        basUtilities::OpenDataDb();
        db::Recordset rs = G::DataDb->openSnapshot(
            QStringLiteral("SELECT MailListName FROM tblMailList WHERE MailListID = ?"), {Value(mailListID)});
        if (!rs.eof())
            list = rs.field(0).toString();
    } catch (...) {
        // The name is a help to the user only; the print goes on without the list's.
    }
    return print::PrintoutName({what, list});
}

RunResult GetPrintEnvelopes(bool custom)
{
    (void)custom; // every caller prints the composed address
    RunResult result;
    int line = 0;
    print::Printer &printer = PrinterObject();
    std::vector<std::int32_t> printed;
    try {
        line = 1000;
        basUtilities::OpenDataDb();
        line = 1200;
        std::vector<QueueRow> rows = ReadQueue(0, kQueueSlice);
        line = 1300;
        if (rows.empty())
            return result;
        result.queued = static_cast<int>(rows.size());
        line = 1400;
        basPrintMargins::GetMargins();
        line = 1500;
        G::CurrentMailListID = KeyOf(rows.front().mailListID);
        line = 1600;
        G::CurrentEnvelopeType = rows.front().envelopeType.toString();
        // The type names the printed-mark column; a run of any other type would print
        // envelopes that can never be marked.
        if (!Schema::EnvelopeTypes().contains(Schema::CanonicalEnvelopeType(G::CurrentEnvelopeType)))
            throw db::Error(3265, QStringLiteral("Item not found in this collection: %1EnvelopePrinted")
                                      .arg(G::CurrentEnvelopeType));
        G::CurrentEnvelopeType = Schema::CanonicalEnvelopeType(G::CurrentEnvelopeType);
        line = 1700;
        bool told = false;
        if (!LoadVariables(&told, &result.reason)) {
            result.failed = true;
            result.told = told;
            return result; // nothing printed with a cache that is half another list's
        }
        bool withReturn = true;
        try {
            withReturn = IncludeReturnAddress();
        } catch (...) {
            // Each envelope reads the option again, fails on it and is logged.
        }
        if (!BlocksOnPaper(withReturn)) {
            result.told = true;
            return result;
        }
        line = 1750;
        std::vector<Planned> plan;
        plan.reserve(rows.size());
        bool pastEnvelopePrints = true;
        if (!PlanRun(plan, std::move(rows), result, pastEnvelopePrints)) {
            result.leftOut = result.queued;
            result.told = true;
            return result;
        }
        const auto leftOut = [&](const Planned &p) {
            return p.reach == LineReach::CrossesPaper ||
                   (p.reach == LineReach::CrossesEnvelope && !pastEnvelopePrints);
        };
        result.leftOut = static_cast<int>(std::count_if(plan.begin(), plan.end(), leftOut));
        if (result.leftOut == result.queued) {
            result.told = true;
            return result;
        }
        line = 1800;
        printer.setDocumentName(DocumentName(G::CurrentEnvelopeType, G::CurrentMailListID));
        line = 1900;
        for (const Planned &p : plan) {
            line = 2000;
            if (leftOut(p))
                continue;
            // A step of the run: the notice, and its return after a question, before the envelope.
            sys::LetWindowsRepaint();
            G::CurrentHouseholdID = p.householdID;
            line = 2100;
            EnvelopeFailure failure;
            if (PrintEnvelope(p.layout ? &*p.layout : nullptr, &failure)) {
                printed.push_back(G::CurrentHouseholdID);
                continue;
            }
            if (result.reason.isEmpty())
                result.reason = failure.reason;
            // Where the document cannot even begin, no envelope can print: it is said once.
            if (failure.endsRun) {
                result.failed = true;
                printer.killDoc();
                return result;
            }
        }
        line = 2400;
        // The envelopes reach the printer as one document when it ends; only then are they
        // printed, and only then marked.
        printer.endDoc();
        result.printed = static_cast<int>(printed.size());
        line = 2200;
        if (printed.empty())
            return result;
        db::Transaction tx(*G::DataDb);
        for (std::int32_t householdID : printed)
            SetEnvelopePrinted(G::CurrentMailListID, householdID, G::CurrentEnvelopeType);
        tx.commit();
    } catch (...) {
        printer.killDoc();
        basErrors::LogCurrentError(QStringLiteral("GetPrintEnvelopes"), kModule, QString::number(line));
        result.failed = true;
        result.reason = basRunFailure::CurrentReason();
    }
    return result;
}

double BlockPosition(std::optional<double> (*where)())
{
    try {
        return where().value_or(0);
    } catch (...) {
        basRunFailure::RethrowTold(basRunFailure::PlacementNotSetText());
    }
}

EnvelopeLayout CurrentEnvelopeLayout(int &line)
{
    EnvelopeLayout layout;
    line = 1000;
    const double rl = BlockPosition(GetReturnLeft);
    line = 1100;
    const double al = BlockPosition(GetAddressLeft);
    line = 1200;
    layout.orientation = static_cast<int>(NumberOf(GetOrientation()));
    line = 1500;
    // A space opens the page at its corner, in the printer's font as it stands.
    EnvelopeBlock opening;
    opening.lines = {QStringLiteral(" ")};
    layout.blocks.push_back(opening);
    line = 1600;
    const EnvelopeOptions options = ReadEnvelopeOptions();
    if (options.includeReturn) {
        EnvelopeBlock block;
        block.part = EnvelopeBlock::Part::Return;
        line = 1700;
        block.left = rl;
        // Centred, as the list says: on the envelope's middle, moved by the return's own nudge.
        if (options.returnCentred) {
            block.alignment = EnvelopeBlock::Alignment::Centre;
            block.left = AddressLeft(CachedPlacement(true, false)).value_or(0);
        }
        line = 1800;
        block.top = BlockPosition(GetReturnTop);
        try {
            line = 1900;
            block.color = static_cast<std::int64_t>(NumberOf(GetFontColor(true)));
            print::Font font;
            line = 2000;
            font.size = NumberOf(GetFontSize(true));
            line = 2100;
            font.name = TextOf(GetFontName(true));
            line = 2200;
            font.italic = FlagOf(GetFontItalic(true));
            line = 2300;
            font.bold = FlagOf(GetFontBold(true));
            block.font = font;
        } catch (...) {
            basRunFailure::RethrowTold(FontNotSetText(true));
        }
        line = 2400;
        for (int n = 1; n <= 4; ++n)
            block.lines << GetReturnAddressLine(n);
        layout.blocks.push_back(block);
    }
    EnvelopeBlock block;
    block.part = EnvelopeBlock::Part::Address;
    line = 3100;
    block.left = al;
    // Centred on the line where a left-aligned block starts, as the preview shows it.
    if (options.centred)
        block.alignment = EnvelopeBlock::Alignment::Centre;
    line = 3200;
    block.top = BlockPosition(GetAddressTop);
    try {
        line = 3300;
        block.color = static_cast<std::int64_t>(NumberOf(GetFontColor(false)));
        print::Font font;
        line = 3400;
        font.size = NumberOf(GetFontSize(false));
        line = 3500;
        font.name = TextOf(GetFontName(false));
        line = 3600;
        font.bold = FlagOf(GetFontBold(false));
        line = 3700;
        font.italic = FlagOf(GetFontItalic(false));
        block.font = font;
    } catch (...) {
        basRunFailure::RethrowTold(FontNotSetText(false));
    }
    line = 3800;
    SetAddress();
    line = 3900;
    for (int n = 1; n <= 6; ++n)
        block.lines << GetAddressLine(n);
    layout.blocks.push_back(block);
    return layout;
}

bool PrintEnvelope(const EnvelopeLayout *composed, EnvelopeFailure *failure)
{
    int line = 0;
    print::Printer &printer = PrinterObject();
    try {
        line = 1400;
        printer.setColorMode(2);
        EnvelopeLayout own;
        if (!composed)
            own = CurrentEnvelopeLayout(line);
        const EnvelopeLayout &layout = composed ? *composed : own;
        line = 4900;
        EnvelopeRenderer::DrawEnvelope(printer, layout);
        line = 5000;
        printer.newPage();
        return true;
    } catch (...) {
        // Nothing of a failed envelope is printed; the next one starts on a clean page.
        printer.discardPage();
        basErrors::LogCurrentError(QStringLiteral("PrintEnvelope"), kModule, QString::number(line));
        if (failure) {
            failure->reason = basRunFailure::CurrentReason();
            try {
                throw;
            } catch (const print::PrintError &e) {
                failure->endsRun = e.refusesDocument();
            } catch (...) {
            }
        }
    }
    return false;
}

void SetAddress()
{
    try {
        for (QString &l : G::AddressLines)
            l.clear();
        bool modified = false;
        const QString text = basMakeAddress::MakeAddress(G::CurrentHouseholdID, G::CurrentMailListID,
                                                         G::CurrentEnvelopeType, modified, false, false);
        SplitLines(text, G::AddressLines, 6, true);
    } catch (...) {
        basErrors::LogError(QStringLiteral("SetAddress"), kModule, QStringLiteral("UNK"),
                            QStringLiteral("UNK"), QStringLiteral("XXX"));
    }
}

EnvelopeOptions ReadEnvelopeOptions()
{
    const QString t = ColumnType();
    basUtilities::OpenDataDb();
    db::Recordset rs = G::DataDb->openSnapshot(
        QStringLiteral("SELECT ysn%1IncludeReturnAddress, ysn%1CenterJustified, ysn%1CenterJustifiedReturn "
                       "FROM tblMaillist WHERE MaillistID = ?")
            .arg(t),
        {G::CurrentMailListID});
    EnvelopeOptions o;
    if (rs.eof())
        return o; // the list has no row
    o.includeReturn = rs.field(0).toBool();
    o.centred = !rs.field(1).isBlank() && rs.field(1).toBool();
    o.returnCentred = !rs.field(2).isBlank() && rs.field(2).toBool();
    return o;
}

bool CenterJustified(bool isReturn)
{
    const QString column =
        QStringLiteral("ysn") + ColumnType() +
        (isReturn ? QStringLiteral("CenterJustifiedReturn") : QStringLiteral("CenterJustified"));
    basUtilities::OpenDataDb();
    const Value v = G::DataDb->queryValue(QStringLiteral("SELECT ") + column +
                                              QStringLiteral(" FROM tblMailList WHERE MailListID = ?"),
                                          {G::CurrentMailListID});
    return !v.isBlank() && v.toBool();
}

bool IncludeReturnAddress()
{
    return ReadEnvelopeOptions().includeReturn;
}

void SetEnvelopePrinted(std::int32_t mailListID, std::int32_t householdID, const QString &envelopeType)
{
    if (!Schema::EnvelopeTypes().contains(envelopeType))
        throw db::Error(
            3265, QStringLiteral("Item not found in this collection: %1EnvelopePrinted").arg(envelopeType));
    basUtilities::OpenDataDb();
    G::DataDb->execute(QStringLiteral("UPDATE tblMailListHouseHold SET ") + envelopeType +
                           QStringLiteral("EnvelopePrinted = 1 WHERE MailListID = ? AND HouseHoldID = ?"),
                       {mailListID, householdID});
}

} // namespace basPrinting
