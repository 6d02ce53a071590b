/*
 * Runs a direct envelope print through a document engine file to the printer, and answers whether
 * a Word installation is recorded. PrintOut wraps Run, which checks the copies and reads the
 * tblPrint queue in rowid slices. Run then reads the list's settings through SetupPage, sets
 * margins and the return-address header in SetUpPages, and types one page per queue row through
 * Body. Next it saves while measuring each laid page, drops pages whose lines leave the sheet,
 * checks the page count, prints, and marks composed rows in one transaction. Failures are logged
 * with the step Run last stored in line and become the Outcome's reason or a message box.
 * MeasurePage builds the same page for one household without printing it.
 */
#include "printout/basPrintOut.h"

#include "address/basMakeAddress.h"
#include "address/basPrinting.h"
#include "address/basRunFailure.h"
#include "platform/docengine/Document.h"
#include "platform/docengine/Output.h"
#include "platform/docengine/PageLayout.h"
#include "platform/ui/MessageService.h"
#include "store/Schema.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basRegistery.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

using db::Value;
namespace G = basGlobal;

namespace basPrintOut
{

bool WordFound()
{
    try {
        // Versions are tried in this order, and the first InstallRoot with a non-empty Path ends
        // the search. A lookup that throws stops the whole search; it is logged and counts as not
        // found.
        for (const char *version : {"10.0", "9.0", "8.0", "11.0", "12.0", "13.0"}) {
            QString path;
            basRegistery::GetKeyValue(basRegistery::HKEY_LOCAL_MACHINE,
                                      QStringLiteral("SOFTWARE\\Microsoft\\Office\\%1\\Word\\InstallRoot")
                                          .arg(QString::fromLatin1(version)),
                                      QStringLiteral("Path"), path);
            if (!path.isEmpty())
                return true;
        }
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("WordFound"), QStringLiteral("PrintOut"), QStringLiteral("0"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
    }
    return false;
}

bool HasWord(bool force)
{
    try {
        // Only a cached True skips the search, and force bypasses even that. A cached False is not
        // trusted, so each later call searches the registry again.
        if (!force && basUtilities::GetDefault(QStringLiteral("HasWord")) == QLatin1String("True"))
            return true;
        if (WordFound()) {
            basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("True"));
            // Finding Word also records the system default PrintWizardWasRun as true.
            basUtilities::SetSystemDefault(true, QStringLiteral("PrintWizardWasRun"));
            return true;
        }
        basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("HasWord"), QStringLiteral("PrintOut"), QStringLiteral("0"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
    }
    return false;
}

namespace
{

const QString kModule = QStringLiteral("PrintOut");

// Logs a trapped failure with the number and description it carries.
void LogFailure(const char *routine, const std::exception &e, int line)
{
    QString number = QStringLiteral("0");
    QString description = QString::fromUtf8(e.what());
    // A db::Error logs its own number and message. A DocError logs a fixed number chosen by its
    // kind, and any other exception logs "0" with its what() text.
    if (const auto *d = dynamic_cast<const db::Error *>(&e)) {
        number = QString::number(d->number());
        description = d->message();
    } else if (const auto *p = dynamic_cast<const docengine::DocError *>(&e)) {
        switch (p->kind()) {
        case docengine::DocError::Kind::InvalidValue:
            number = QStringLiteral("5");
            break;
        case docengine::DocError::Kind::SaveFailed:
            number = QStringLiteral("75");
            break;
        case docengine::DocError::Kind::PrinterFailed:
            number = QStringLiteral("5142");
            break;
        }
        description = p->description();
    }
    basErrors::LogError(QString::fromLatin1(routine), kModule, number, description, QString::number(line));
}

// A setting that cannot be printed with: the error log's description and what the user is told.
class SettingError : public db::Error
{
public:
    // This derives from db::Error, so callers that catch db::Error also catch it. It keeps a
    // separate text meant for the user.
    SettingError(const QString &description, const QString &userText)
        : db::Error(3021, description), m_userText(userText)
    {
    }
    QString userText() const { return m_userText; }

private:
    QString m_userText;
};

[[noreturn]] void Fail(const QString &description, const QString &userText)
{
    throw SettingError(description, userText);
}

double Length(const Value &v, const QString &column, bool nullIsZero, const QString &userText)
{
    // Only callers passing nullIsZero accept Null, as 0; the sizes pass false, so a Null size
    // fails. Non-numeric and non-finite values fail with userText.
    if (v.isNull() && nullIsZero)
        return 0;
    if (!v.isNumeric() || !std::isfinite(v.toDouble()))
        Fail(QStringLiteral("%1 holds no number").arg(column), userText);
    return v.toDouble();
}

std::int16_t FontSize(const Value &v, const QString &column, const QString &font)
{
    // A non-numeric cell reads as 0 and fails with the rest. Valid sizes lie above 0 and at most
    // 1638 and are rounded, so 10.5 becomes 11.
    const double size = v.isNumeric() ? v.toDouble() : 0;
    if (!(size > 0) || size > 1638)
        Fail(QStringLiteral("%1 holds no font size").arg(column),
             QStringLiteral("The %1 font of this list has no size.\r\nChoose it again with Change Font on the print "
                            "screen, then print again.")
                 .arg(font));
    return static_cast<std::int16_t>(std::lround(size));
}

std::uint32_t Color(const Value &v)
{
    // Only the low 24 bits are kept, and a non-numeric cell gives 0.
    return v.isNumeric() ? static_cast<std::uint32_t>(v.toInt() & 0xFFFFFF) : 0;
}

// Null reads as False.
bool Flag(const Value &v)
{
    return !v.isBlank() && v.toBool();
}

// A queue row, small: a run may queue thousands.
struct QueueRow {
    std::int32_t householdID;
    std::int32_t mailListID;
    std::uint32_t type; // into the run's list of the queue's type texts
};

std::int32_t Key(const Value &v)
{
    // A non-numeric household or list id throws, and the exception ends the whole run through
    // PrintOut's handlers.
    if (!v.isNumeric())
        throw db::Error(13, QStringLiteral("Type mismatch"));
    return static_cast<std::int32_t>(v.toInt());
}

// The queue in the order it was written, read a slice at a time.
std::vector<QueueRow> ReadQueue(QStringList &types)
{
    std::vector<QueueRow> rows;
    // after holds the last rowid read, and each slice asks for up to 256 rows beyond it. The loop
    // ends at the first empty slice; starting at -1 also takes a rowid of 0.
    long long after = -1;
    for (;;) {
        basUtilities::OpenDataDb();
        db::Recordset rs = G::DataDb->openSnapshot(
            QStringLiteral("SELECT rowid, HouseholdID, MailListID, EnvelopeType FROM tblPrint WHERE rowid > ? "
                           "ORDER BY rowid LIMIT 256"),
            {Value(after)});
        if (rs.eof())
            return rows;
        for (; !rs.eof(); rs.moveNext()) {
            after = rs.field(0).toInt();
            const QString type = rs.field(3).toString();
            // Each distinct type text is appended once and rows keep only its index. For example,
            // queue types A, B, A give types [A, B] and indexes 0, 1, 0.
            qsizetype t = types.indexOf(type);
            if (t < 0) {
                types.append(type);
                t = types.size() - 1;
            }
            rows.push_back({Key(rs.field(1)), Key(rs.field(2)), static_cast<std::uint32_t>(t)});
        }
    }
}

docengine::CharFormat Format(const QString &name, std::int16_t size, bool bold, bool italic, std::uint32_t color)
{
    // The stored colour passes through GetWordColorIndex and back through PaletteColor. A colour
    // missing from that table therefore prints as palette index 1.
    return {name, static_cast<double>(size), bold, italic, PaletteColor(GetWordColorIndex(color))};
}

const QString kCompileProblem = QStringLiteral("There was a problem compiling your list.\r\n"
                                               "This is probably due to the nudge settings being too large.\r\n"
                                               "Try resetting the nudge to 0");
const QString kPrinterProblem =
    QStringLiteral("Printing could not be completed due to a problem with your current printer setup\r\n"
                   "Try one or more of the following:\r\n"
                   "* Check the printer by printing a test page from your system's printer settings.\r\n"
                   "* Make sure the printer is turned on and online.\r\n"
                   "* Reinstall the printer driver.");

} // namespace

namespace
{

// Reads the settings into s; throws at the first that fails, with line at its step.
void ReadSettings(PageSettings &s, const QString &envelopeType, std::int32_t mailListID, int &line)
{
    const QString t = Schema::CanonicalEnvelopeType(envelopeType);
    // The return leaves Complete false and sets no Reason. SetupPage then returns incomplete
    // settings without logging, while ReadPageSettings throws.
    if (t.isEmpty())
        return; // nothing to read for another type
    const bool reply = t == QLatin1String("RSVP");
    // line records the step reached, so whichever caller catches a failure logs where it happened.
    line = 1000;
    basUtilities::OpenDataDb();
    line = 1100;
    // The SELECT order fixes the field indexes read below. For RSVP, the reply-card font columns
    // stand in for the address font, and the two flags that do not apply are selected as the
    // literal 0, so they read as False.
    const QStringList columns = {
        t + QStringLiteral("Height"),
        t + QStringLiteral("Width"),
        t + QStringLiteral("AddressNudgeTop"),
        t + QStringLiteral("AddressNudgeLeft"),
        t + QStringLiteral("ReturnNudgeTop"),
        t + QStringLiteral("ReturnNudgeLeft"),
        reply ? QStringLiteral("RSVPFontName") : QStringLiteral("AddressFontName"),
        reply ? QStringLiteral("RSVPFontBold") : QStringLiteral("AddressFontBold"),
        reply ? QStringLiteral("RSVPFontItalic") : QStringLiteral("AddressFontItalic"),
        reply ? QStringLiteral("RSVPFontSize") : QStringLiteral("AddressFontSize"),
        reply ? QStringLiteral("RSVPcolor") : QStringLiteral("AddressFontColor"),
        QStringLiteral("ReturnAddressFontName"),
        QStringLiteral("ReturnAddressFontBold"),
        QStringLiteral("ReturnAddressFontItalic"),
        QStringLiteral("ReturnAddressFontSize"),
        QStringLiteral("ReturnAddressColor"),
        QStringLiteral("ysn") + t + QStringLiteral("CenterJustified"),
        reply ? QStringLiteral("0") : QStringLiteral("ysn") + t + QStringLiteral("CenterJustifiedReturn"),
        reply ? QStringLiteral("0") : QStringLiteral("ysn") + t + QStringLiteral("IncludeReturnAddress"),
    };
    db::Recordset rs =
        G::DataDb->openSnapshot(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM tblMailList WHERE MailListID = ?"),
                                {mailListID});
    line = 1200;
    if (!basUtilities::HasRecords(rs))
        Fail(QStringLiteral("Mail list %1 has no row").arg(mailListID),
             QStringLiteral("The mail list of this print is no longer there.\r\nChoose a list on the print "
                            "screen, then print again."));
    line = 1300;
    s.Height = Length(rs.field(0), columns[0], false, basRunFailure::SizeNotSetText(t));
    s.Width = Length(rs.field(1), columns[1], false, basRunFailure::SizeNotSetText(t));
    // Zero and negative sizes fail here with the same user text as a missing size.
    if (!(s.Height > 0) || !(s.Width > 0))
        Fail(QStringLiteral("The envelope size of %1 is not above 0").arg(t), basRunFailure::SizeNotSetText(t));
    line = 1400;
    const QString nudge = basRunFailure::NudgeNotSetText(t);
    s.AddressNudgeTop = Length(rs.field(2), columns[2], true, nudge);
    s.AddressNudgeLeft = Length(rs.field(3), columns[3], true, nudge);
    // Both return nudges get a fixed 0.2 added to the stored value. A stored 0 therefore gives a
    // header indent of 0.2 and a header distance of 0.2.
    s.ReturnNudgeTop = Length(rs.field(4), columns[4], true, nudge) + 0.2;
    s.ReturnNudgeLeft = Length(rs.field(5), columns[5], true, nudge) + 0.2;
    line = 1500;
    s.AddressFontName = rs.field(6).toString();
    s.AddressFontBold = Flag(rs.field(7));
    s.AddressFontItalic = Flag(rs.field(8));
    s.AddressFontSize =
        FontSize(rs.field(9), columns[9], reply ? QStringLiteral("reply card") : QStringLiteral("address"));
    s.AddressColor = Color(rs.field(10));
    line = 1600;
    s.ReturnFontName = rs.field(11).toString();
    s.ReturnFontBold = Flag(rs.field(12));
    s.ReturnFontItalic = Flag(rs.field(13));
    s.ReturnFontSize = FontSize(rs.field(14), columns[14], QStringLiteral("return address"));
    s.ReturnColor = Color(rs.field(15));
    line = 1700;
    s.Centred = Flag(rs.field(16));
    s.ReturnCentred = Flag(rs.field(17));
    s.IncludeReturnAddress = Flag(rs.field(18));
    // Complete is set only after every field has been read, so any throw leaves it false.
    s.Complete = true;
}

} // namespace

PageSettings SetupPage(const QString &envelopeType, std::int32_t mailListID)
{
    PageSettings s;
    // SetupPage never lets a failure escape. Each one is logged with the step reached and becomes
    // Reason, and a SettingError supplies its own user text.
    int line = 1000;
    try {
        ReadSettings(s, envelopeType, mailListID, line);
    } catch (const SettingError &e) {
        LogFailure("SetupPage", e, line);
        s.Reason = e.userText();
    } catch (const std::exception &e) {
        LogFailure("SetupPage", e, line);
        s.Reason = basRunFailure::ReasonOf(e);
    }
    return s;
}

PageSettings ReadPageSettings(const QString &envelopeType, std::int32_t mailListID)
{
    PageSettings s;
    int line = 1000;
    ReadSettings(s, envelopeType, mailListID, line);
    // A failed read and a type with nothing to read both end in a throw.
    if (!s.Complete)
        throw db::Error(3265, QStringLiteral("No page settings for %1").arg(envelopeType));
    return s;
}

std::int16_t GetWordColorIndex(std::int64_t color)
{
    static const std::pair<std::int64_t, std::int16_t> kIndexes[] = {
        {0x0, 1},       {0x80, 13},     {0xFF, 6},      {0x8000, 11},   {0xFF00, 4},
        {0x8080, 14},   {0xFFFF, 7},    {0x800000, 9},  {0xFF0000, 2},  {0x800080, 12},
        {0x808000, 10}, {0xFFFF00, 3},  {0xFF00FF, 5},  {0xFFFFFF, 8},  {0x808080, 15},
        {0xC0C0C0, 16}, {0xA0A0A4, 15}, {0xA6CAF0, 7},  {0xC0DCC0, 4},  {0xFFFBF0, 14},
    };
    // Only an exact match on the whole value counts, and any unlisted value falls back to index 1.
    for (const auto &[rgb, index] : kIndexes)
        if (rgb == color)
            return index;
    return 1;
}

std::uint32_t PaletteColor(std::int16_t index)
{
    // RGB with red in the low byte, by index 1 to 16.
    static const std::uint32_t kPalette[] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF,
                                             0x00FFFF, 0xFFFFFF, 0x800000, 0x808000, 0x008000, 0x800080,
                                             0x000080, 0x008080, 0x808080, 0xC0C0C0};
    // Indexes outside 1 to 16 give 0.
    return index >= 1 && index <= 16 ? kPalette[index - 1] : 0;
}

namespace
{

// The page set-up of a run's document from the list's settings, with the return address in
// every page's header when withReturn; line follows the steps, for the error log.
void SetUpPages(docengine::Document &doc, const PageSettings &s, bool withReturn, int &line)
{
    line = 1700;
    // The page width is set from s.Height and the height from s.Width. Orientation is Landscape
    // unless the Orientation default reads "Portrait".
    doc.setPageWidth(s.Height);
    doc.setPageHeight(s.Width);
    doc.setOrientation(basUtilities::GetDefault(QStringLiteral("Orientation")) == QLatin1String("Portrait")
                           ? docengine::Orientation::Portrait
                           : docengine::Orientation::Landscape);
    // A line stays one line, as the preview and the direct runs print it; one too long for
    // the page is measured and left out rather than broken under the return address.
    doc.setWrapLines(false);
    line = 1800;
    const double left = s.AddressNudgeLeft;
    // Centred addresses are nudged by shifting one margin by twice the nudge. Example: a left
    // nudge of -0.5 gives a left margin of 0.1 and a right margin of 1.1, moving the centred block
    // 0.5 left. Left-aligned addresses keep fixed margins, and Body's tab stop carries their
    // nudge.
    if (!s.Centred) {
        doc.setLeftMargin(0.3);
        doc.setRightMargin(0.1);
    } else if (left < 0) {
        doc.setLeftMargin(0.1);
        doc.setRightMargin(2 * std::abs(left) + 0.1);
    } else {
        doc.setLeftMargin(0.1 + 2 * left);
        doc.setRightMargin(0.1);
    }
    line = 1900;
    const double top = s.AddressNudgeTop;
    // A top nudge of 0.25 gives a top margin of 0.5 and a bottom margin of 0.1. A nudge of -0.25
    // gives a top of 0.1 and a bottom of 0.5, and vertical centring places the block between them.
    doc.setBottomMargin(top < 0 ? 2 * std::abs(top) : 0.1);
    doc.setTopMargin(top > 0 ? 2 * top : 0.1);
    line = 2000;
    doc.setCentreVertically(true);
    // The header distance starts at 0 and is raised only when a return address is typed.
    doc.setHeaderDistance(0);

    line = 2100;
    if (withReturn) {
        // A negative return top nudge is clamped to 0 here, though the left nudge is used as it
        // stands.
        doc.setHeaderDistance(std::max(0.0, s.ReturnNudgeTop));
        doc.setStory(docengine::Document::Story::Header);
        doc.setCharFormat(
            Format(s.ReturnFontName, s.ReturnFontSize, s.ReturnFontBold, s.ReturnFontItalic, s.ReturnColor));
        docengine::ParagraphFormat pf;
        pf.leftIndent = s.ReturnNudgeLeft;
        pf.alignment = s.ReturnCentred ? docengine::Alignment::Centre : docengine::Alignment::Left;
        doc.setParagraphFormat(pf);
        line = 2150;
        // The header holds the system ReturnAddress default, so every page carries the same text.
        doc.typeText(basSystemDefaults::GetSystemDefault(QStringLiteral("ReturnAddress")).toString());
        doc.setStory(docengine::Document::Story::Body);
    }
}

// How each page's body is typed: the same empty line first, so each envelope lands where the
// first one does, then the address in its format.
class Body
{
public:
    Body(docengine::Document &doc, const PageSettings &s)
        : m_doc(doc), m_start(doc.charFormat()),
          m_address(Format(s.AddressFontName, s.AddressFontSize, s.AddressFontBold, s.AddressFontItalic,
                           s.AddressColor)),
          m_centred(s.Centred)
    {
        // For left-aligned addresses, the tab stop sits at 30% of s.Width plus the left nudge,
        // never below 0. For example, a Width of 9.5 with a nudge of 0.25 gives 3.1.
        if (!s.Centred)
            m_format.tabStops = {std::max(0.0, 0.3 * s.Width + s.AddressNudgeLeft)};
    }
    // The empty paragraph is typed in the document's starting format before the address format is
    // set. Call this before the first address and again after each page break.
    void startPage()
    {
        m_doc.setCharFormat(m_start);
        m_format.alignment = docengine::Alignment::Left;
        m_doc.setParagraphFormat(m_format);
        m_doc.typeParagraph();
        m_format.alignment = m_centred ? docengine::Alignment::Centre : docengine::Alignment::Left;
        m_doc.setParagraphFormat(m_format);
        m_doc.setCharFormat(m_address);
    }

private:
    docengine::Document &m_doc;
    docengine::CharFormat m_start, m_address;
    docengine::ParagraphFormat m_format;
    bool m_centred;
};

// What a page's lines do that the page cannot hold, as its first sheet lays them out.
struct PageReach {
    std::vector<basPrinting::LineCrossing> returnCrossings;
    std::vector<basPrinting::LineCrossing> bodyCrossings;
};

PageReach MeasureLaid(const docengine::PageLayout &laid, const basPrinting::Edges &edges)
{
    const EnvelopeLayout layout = PageEnvelope(laid);
    const std::vector<basPrinting::LineCrossing> crossings = basPrinting::MeasureLines(layout, edges);
    return {basPrinting::CrossingsOf(crossings, layout, EnvelopeBlock::Part::Return),
            basPrinting::CrossingsOf(crossings, layout, EnvelopeBlock::Part::Address)};
}

// The run up to its clean-up; line follows the step, for the error log.
bool Run(PrintOutView &window, const QString &envelopeType, bool returnOnly, int copies, int &line,
         Outcome &out)
{
    std::vector<bool> composed; // per queue row: its page carries the household's address
    std::vector<QueueRow> rows;
    QStringList types;
    // Copies are checked before the queue is read, so a bad count changes nothing and is reported
    // directly.
    if (copies < 1 || copies > 32767) {
        ui::MsgBox(QStringLiteral("The number of copies must be a whole number from 1 to 32767."),
                   ui::Buttons::OK, ui::Icon::Exclamation);
        out.told = true;
        return false;
    }
    // A return-only run ignores RSVP. A reply run prints the single reply address instead of the
    // queue.
    const bool reply = Schema::CanonicalEnvelopeType(envelopeType) == QLatin1String("RSVP") && !returnOnly;
    line = 1100;
    rows = ReadQueue(types);
    line = 1200;
    // An empty queue is a success with nothing printed. Return-only and reply runs still print
    // their one page.
    if (rows.empty() && !returnOnly && !reply) {
        out.status = Outcome::Status::Succeeded;
        return true;
    }
    line = 1300;
    // Single-page runs get a maximum of 0.
    window.setProgressMaximum(returnOnly || reply ? 0 : static_cast<int>(rows.size()));
    window.setProgressVisible(true);
    window.setStatus(QStringLiteral("Setting up envelopes..."));
    window.yield();
    line = 1400;
    const PageSettings s = SetupPage(envelopeType, G::CurrentMailListID);
    if (!s.Complete) {
        out.reason = s.Reason;
        return false; // SetupPage logged why
    }

    line = 1600;
    docengine::Document doc;
    doc.setTitle(basPrinting::DocumentName(envelopeType, G::CurrentMailListID, returnOnly));
    Body body(doc, s);
    // The header is typed for return-only runs and for lists that include the return address.
    SetUpPages(doc, s, returnOnly || s.IncludeReturnAddress, line);

    if (!returnOnly) {
        line = 2300;
        body.startPage();
        line = 2400;
        window.setStatus(QStringLiteral("Merging data..."));
        window.setProgressVisible(true);
        window.yield();
        if (reply) {
            line = 2500;
            const QString address = basSystemDefaults::GetSystemDefault(QStringLiteral("RSVPAddress")).toString();
            doc.typeText(s.Centred ? address : basMakeAddress::IndentAddressLines(address));
        } else {
            int progress = 0;
            composed.assign(rows.size(), false);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                line = 2600;
                const QueueRow &row = rows[i];
                window.setProgress(++progress);
                window.yield();
                line = 2700;
                bool modified = false;
                const QString address = basMakeAddress::MakeAddress(row.householdID, row.mailListID,
                                                                    types[row.type], modified, false, !s.Centred);
                if (address.trimmed().isEmpty())
                    // Its page stays, so the page count holds; it is not marked printed.
                    basErrors::LogError(QStringLiteral("PrintOut"), kModule, QStringLiteral("0"),
                                        QStringLiteral("The address of household %1 on mail list %2 could "
                                                       "not be composed")
                                            .arg(row.householdID)
                                            .arg(row.mailListID),
                                        QString::number(line));
                else
                    composed[i] = true;
                // The text is typed even when empty, so page i always belongs to queue row i. The
                // measuring, keepPages and print marks below rely on that pairing.
                doc.typeText(address);
                line = 2800;
                // Breaks go only between rows, so n rows give n pages.
                if (i + 1 < rows.size()) {
                    doc.insertPageBreak();
                    body.startPage();
                }
            }
        }
    }

    line = 2900;
    window.setProgressVisible(false);
    window.setStatus(QStringLiteral("Sending to printer..."));
    window.yield();
    line = 3000;
    // Every page is measured as it is laid out for the file, before anything prints: the return
    // address (the same on every page) and a reply card once, each household's page.
    const QString file = basUtilities::AppFolder() + QStringLiteral("/po.ame");
    // The same sheet serves as both edges, so any ink past the page counts as a crossing.
    const basPrinting::Edges edges = PageEdges(doc.pageSetup());
    // There is one slot per body page, and the save callback fills each slot as its page is laid
    // out.
    std::vector<PageReach> reach(static_cast<std::size_t>(doc.bodyPages()));
    doc.save(file, [&](int p, const docengine::PageLayout &laid) {
        reach[static_cast<std::size_t>(p)] = MeasureLaid(laid, edges);
    });
    line = 3050;
    // The return address and the reply card are the same on every page, so only the first page is
    // checked. A misfit stops the run before printing, with the user already told.
    if (!basPrinting::FixedLinesFit(reach.front().returnCrossings, QStringLiteral("return address"),
                                    basPrinting::ReturnAddressAdvice()) ||
        (reply && !basPrinting::FixedLinesFit(reach.front().bodyCrossings, QStringLiteral("reply address"),
                                              basPrinting::ReplyAddressAdvice()))) {
        out.told = true;
        return true;
    }
    if (!reply && !returnOnly) {
        std::vector<std::int32_t> cut;
        // A page whose address crosses the edge is dropped and its household listed. If every page
        // is cut, nothing prints.
        std::vector<bool> keep(rows.size(), true);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!reach[i].bodyCrossings.empty()) {
                keep[i] = false;
                cut.push_back(rows[i].householdID);
            }
        if (!cut.empty()) {
            // The page is the envelope: a line past its edge is cut, never asked about.
            basPrinting::AddressesFit({}, cut, cut.size() < rows.size());
            out.leftOut = static_cast<int>(cut.size());
            if (cut.size() == rows.size()) {
                out.told = true;
                return true;
            }
            doc.keepPages(keep);
            // rows and composed are compacted in step with keepPages, so index i still pairs with
            // page i for the marks.
            std::size_t to = 0;
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (keep[i]) {
                    rows[to] = rows[i];
                    composed[to] = composed[i];
                    ++to;
                }
            rows.resize(to);
            composed.resize(to);
            doc.save(file); // the file holds what prints
        }
    }
    line = 3100;
    // Return-only and reply runs expect exactly one page, and queue runs one page per kept row.
    // Any other count cancels the run without printing.
    const int expected = returnOnly || reply ? 1 : static_cast<int>(rows.size());
    if (doc.pageCount() != expected) {
        ui::MsgBox(kCompileProblem, ui::Buttons::OK, ui::Icon::Stop);
        out.status = Outcome::Status::Cancelled;
        out.told = true;
        return true;
    }
    line = 3200;
    doc.print(copies);
    // The count is pages times copies; for example, 40 pages at 2 copies is 80.
    out.envelopes = expected * copies;
    if (!returnOnly && !reply) {
        line = 3300;
        // Marks are set together once the document reached the printer.
        const QString type = Schema::CanonicalEnvelopeType(envelopeType);
        basUtilities::OpenDataDb();
        // Each mark is made inside one transaction that is committed only after the loop. A throw
        // inside the loop skips the commit.
        db::Transaction tx(*G::DataDb);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (composed[i])
                basPrinting::SetEnvelopePrinted(rows[i].mailListID, rows[i].householdID, type);
        tx.commit();
    }
    line = 3400;
    window.setStatus(QStringLiteral("Finished..."));
    window.yield();
    out.status = Outcome::Status::Succeeded;
    return true;
}

} // namespace

EnvelopeLayout PageEnvelope(const docengine::PageLayout &page)
{
    EnvelopeLayout layout;
    // Only page 0 is read. Header lines become return blocks and body lines become address blocks,
    // one block per line.
    for (const docengine::PlacedLine &l : page.lines(0)) {
        if (l.text.isEmpty())
            continue; // no ink
        EnvelopeBlock block;
        block.part = l.header ? EnvelopeBlock::Part::Return : EnvelopeBlock::Part::Address;
        block.left = l.x;
        block.top = l.top;
        block.font = print::Font{l.format.family, l.format.points, l.format.bold, l.format.italic};
        block.color = l.format.color;
        block.lines = {l.text};
        layout.blocks.push_back(std::move(block));
    }
    return layout;
}

basPrinting::Edges PageEdges(const docengine::PageSetup &page)
{
    const EnvelopeBox sheet{0, 0, page.width, page.height};
    return {sheet, sheet};
}

bool PrintsDocuments()
{
    try {
        // The cached default is read first. Any exception, including one from reading the default,
        // gives false.
        return basUtilities::GetDefault(QStringLiteral("HasWord")) == QLatin1String("True") || WordFound();
    } catch (...) {
        return false;
    }
}

std::optional<basPrinting::EnvelopeFit> MeasurePage(std::int32_t mailListID, const QString &envelopeType,
                                                    std::int32_t householdID)
{
    try {
        // The settings, margins, header and first-page set-up repeat Run's steps, so the measured
        // page matches a printed one. Nothing is saved or printed.
        const PageSettings s = ReadPageSettings(envelopeType, mailListID);
        docengine::Document doc;
        Body body(doc, s);
        int line = 0;
        SetUpPages(doc, s, s.IncludeReturnAddress, line);
        body.startPage();
        bool modified = false;
        doc.typeText(
            basMakeAddress::MakeAddress(householdID, mailListID, envelopeType, modified, false, !s.Centred));
        // Page 0 is laid out directly from the document, with no file involved.
        const docengine::PageLayout laid(doc, 0);
        basPrinting::EnvelopeFit fit{PageEnvelope(laid), PageEdges(doc.pageSetup()), {}};
        fit.crossings = basPrinting::MeasureLines(fit.layout, fit.edges);
        return fit;
    } catch (...) {
        return std::nullopt; // a run with these settings logs and tells what it cannot print with
    }
}

QString FirstStatus(const QString &envelopeType, bool returnOnly)
{
    const bool reply = Schema::CanonicalEnvelopeType(envelopeType) == QLatin1String("RSVP") && !returnOnly;
    // A queue run with no rows gets an empty status, matching Run's silent success, and a read
    // failure also gives an empty status.
    if (!returnOnly && !reply) {
        try {
            basUtilities::OpenDataDb();
            if (G::DataDb->openSnapshot(QStringLiteral("SELECT rowid FROM tblPrint LIMIT 1")).eof())
                return QString();
        } catch (const std::exception &) {
            return QString(); // the run logs the failure itself
        }
    }
    return QStringLiteral("Setting up envelopes...");
}

bool PrintOut(PrintOutView &window, const QString &envelopeType, bool returnOnly, int copies, Outcome *outcome)
{
    bool result = false;
    int line = 1000;
    Outcome out;
    try {
        result = Run(window, envelopeType, returnOnly, copies, line, out);
    } catch (const docengine::DocError &e) {
        LogFailure("PrintOut", e, line);
        // A DocError's own user text takes priority. A printer failure gets a message box, and any
        // other kind is blamed on the size or the nudges, with the engine's description included.
        if (!e.userText().isEmpty()) {
            out.reason = e.userText(); // a printout that cannot be written, a document not saved
        } else if (e.kind() == docengine::DocError::Kind::PrinterFailed) {
            ui::MsgBox(kPrinterProblem, ui::Buttons::OK, ui::Icon::Exclamation);
            out.told = true;
        } else {
            out.reason = QStringLiteral("The envelope size or a nudge of this list's %1 gives a page that cannot "
                                        "be laid out (%2).\r\nCheck the size on the print screen and the nudges "
                                        "with Nudge, then print again.")
                             .arg(basRunFailure::EnvelopeWords(Schema::CanonicalEnvelopeType(envelopeType)), e.description());
        }
    } catch (const std::exception &e) {
        LogFailure("PrintOut", e, line);
        out.reason = basRunFailure::ReasonOf(e);
    } catch (...) {
        // Exceptions not derived from std::exception log "UNK" with the step reached.
        basErrors::LogError(QStringLiteral("PrintOut"), kModule, QStringLiteral("UNK"), QStringLiteral("UNK"),
                            QString::number(line));
        out.reason = basRunFailure::CurrentReason();
    }
    // Any false result, whether from a caught failure or an early stop, becomes Failed. A true
    // return keeps whatever status Run set.
    if (!result)
        out.status = Outcome::Status::Failed;
    if (outcome)
        *outcome = out;
    // finished is called on every path, after the outcome has been copied out.
    window.finished();
    return result;
}

} // namespace basPrintOut
