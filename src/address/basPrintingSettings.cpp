/*
 * Keeps the direct printing's settings cache in basGlobal and fills it on demand. Each getter
 * returns the cached value, calling its loader first when the value is blank. Each loader reads
 * the mail list's columns, the system defaults or the stored layout code, for the list in
 * G::CurrentMailListID and the type in G::CurrentEnvelopeType. LoadVariables and
 * LoadVariablesSilently run every loader in a fixed order to refill the whole cache before a run.
 * NumberOf, TextOf and FlagOf turn cached values into what the printer takes, throwing
 * print::PrintError on values it cannot use; CachedFont and CachedColor build on them and attach
 * the user's words for an unset font.
 */
#include "address/basPrintingSettings.h"

#include "address/basLayoutCode.h"
#include "address/basPrinting.h"
#include "address/basRunFailure.h"
#include "platform/msg/MessageService.h"
#include "store/Schema.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

#include <cmath>

using db::Value;
namespace G = basGlobal;

namespace basPrinting
{

namespace
{

const QString kModule = QStringLiteral("basPrinting");

// Blank is what makes a getter reload. A value still blank after its loader stays blank and is
// loaded again on the next call.
bool Blank(const Value &v)
{
    return basSystemDefaults::IsBlank(v);
}

// Marked noreturn so that FlagOf can end on it without a return of its own.
[[noreturn]] void Throw(int number, const char *description)
{
    throw print::PrintError(number, QString::fromLatin1(description));
}

// Reads a column of the list in G::CurrentMailListID. The caller builds the column name, such as
// envelopeType + "Height".
Value ListField(const QString &column)
{
    return basSystemDefaults::GetMailListField(column, G::CurrentMailListID);
}

G::PrintFont &FontOf(bool isReturn)
{
    return isReturn ? G::ReturnFont : G::AddressFont;
}

// Joins the block's prefix and the setting: (true, "Size") gives ReturnAddressFontSize and (false,
// "Bold") gives AddressFontBold. Colour does not use it, because its columns are named
// differently.
QString FontColumn(bool isReturn, const char *setting)
{
    return (isReturn ? QStringLiteral("ReturnAddressFont") : QStringLiteral("AddressFont")) +
           QString::fromLatin1(setting);
}

// Reads one nudge column of the current list; 0 when the list has no row.
Value LoadNudge(const QString &column)
{
    // The data database is opened before its connection is used. The list id is bound as a
    // parameter, while the column name is joined into the query text.
    basUtilities::OpenDataDb();
    db::Recordset rs = G::DataDb->openSnapshot(QStringLiteral("SELECT ") + column +
                                                   QStringLiteral(" FROM tblMailList WHERE MailListID = ?"),
                                               {G::CurrentMailListID});
    // A list with no row gives the number 0, so a nudge read for it still passes NumberOf.
    if (basUtilities::HasRecords(rs))
        return rs.field(0);
    return Value(0);
}

QString LayoutCode()
{
    return basSystemDefaults::GetSystemDefault(QStringLiteral("Report")).toString();
}

bool Landscape()
{
    return IsLandscape();
}

} // namespace

print::Printer &PrinterObject()
{
    return print::DefaultPrinter();
}

// The position in Schema::SizedEnvelopeTypes is also the slot in G::EnvelopeHeight and
// G::EnvelopeWidth. indexOf gives -1 for a type not in that list.
int PrintTypeIndex(const QString &envelopeType)
{
    return static_cast<int>(Schema::SizedEnvelopeTypes().indexOf(envelopeType));
}

bool IsLandscape()
{
    // GetOrientation may load from the layout code. A blank or non-numeric value, as an unreadable
    // code leaves, counts as portrait here.
    const Value o = GetOrientation();
    return o.isNumeric() && o.toDouble() == 2;
}

QString ColumnType()
{
    // The canonical name starts the nudge column names in LoadNudgeLeft and LoadNudgeTop, so an
    // unknown type stops here before any query.
    const QString t = Schema::CanonicalEnvelopeType(G::CurrentEnvelopeType);
    if (t.isEmpty())
        throw db::Error(3265,
                        QStringLiteral("Item not found in this collection: %1").arg(G::CurrentEnvelopeType));
    return t;
}

// --- values -------------------------------------------------------------------------------

double NumberOf(const Value &value)
{
    // The checks run in this order: empty counts as 0, Null throws 94, a non-number throws 13, and
    // infinity or NaN throws 6, each as a PrintError with its text.
    if (value.isEmpty())
        return 0;
    if (value.isNull())
        Throw(94, "Invalid use of Null");
    if (!value.isNumeric())
        Throw(13, "Type mismatch");
    const double d = value.toDouble();
    if (!std::isfinite(d))
        Throw(6, "Overflow");
    return d;
}

QString TextOf(const Value &value)
{
    if (value.isNull())
        Throw(94, "Invalid use of Null");
    return value.toString();
}

bool FlagOf(const Value &value)
{
    if (value.isNull())
        Throw(94, "Invalid use of Null");
    // Empty and boolean values use toBool. Numbers are true when non-zero, so 2 is true and 0
    // false. Any other text must be True or False, in any case, after trimming.
    if (value.isEmpty() || value.isBool())
        return value.toBool();
    if (value.isNumeric())
        return value.toDouble() != 0;
    const QString t = value.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    Throw(13, "Type mismatch");
}

// --- getters ------------------------------------------------------------------------------

Value GetLeftMargin()
{
    // One LoadMargins call sets both margin globals together, so either getter fills both.
    if (Blank(G::EffectiveLeftMargin))
        LoadMargins();
    return G::EffectiveLeftMargin;
}

Value GetTopMargin()
{
    if (Blank(G::EffectiveTopMargin))
        LoadMargins();
    return G::EffectiveTopMargin;
}

Value GetEnvelopeHeight(const QString &envelopeType)
{
    if (envelopeType == QLatin1String("0"))
        return G::EnvelopeHeight[0]; // the test envelope's size, never loaded for "0"
    // An unknown type gives an empty Value and loads nothing. A known type loads its own slot when
    // that slot is blank.
    const int i = PrintTypeIndex(envelopeType);
    if (i < 0)
        return Value();
    if (Blank(G::EnvelopeHeight[i]))
        LoadEnvelopeHeight(envelopeType);
    return G::EnvelopeHeight[i];
}

Value GetEnvelopeWidth(const QString &envelopeType)
{
    if (envelopeType == QLatin1String("0"))
        return G::EnvelopeWidth[0];
    const int i = PrintTypeIndex(envelopeType);
    if (i < 0)
        return Value();
    if (Blank(G::EnvelopeWidth[i]))
        LoadEnvelopeWidth(envelopeType);
    return G::EnvelopeWidth[i];
}

Value GetFontName(bool isReturn)
{
    // Every font getter picks the return or address font through FontOf, so the two blocks keep
    // separate cached parts.
    if (Blank(FontOf(isReturn).Name))
        LoadFontName(isReturn);
    return FontOf(isReturn).Name;
}

Value GetFontBold(bool isReturn)
{
    if (Blank(FontOf(isReturn).Bold))
        LoadFontBold(isReturn);
    return FontOf(isReturn).Bold;
}

Value GetFontItalic(bool isReturn)
{
    if (Blank(FontOf(isReturn).Italic))
        LoadFontItalic(isReturn);
    return FontOf(isReturn).Italic;
}

Value GetFontColor(bool isReturn)
{
    if (Blank(FontOf(isReturn).Color))
        LoadFontColor(isReturn);
    return FontOf(isReturn).Color;
}

Value GetFontSize(bool isReturn)
{
    if (Blank(FontOf(isReturn).Size))
        LoadFontSize(isReturn);
    return FontOf(isReturn).Size;
}

Value GetNudgeLeft(bool isReturn)
{
    // The address nudge loaded here is always the envelope type's own column, never the reply
    // card's, because isReply is passed as false.
    G::PrintNudge &n = isReturn ? G::ReturnNudge : G::AddressNudge;
    if (Blank(n.Left))
        LoadNudgeLeft(isReturn, false);
    return n.Left;
}

Value GetNudgeTop(bool isReturn)
{
    G::PrintNudge &n = isReturn ? G::ReturnNudge : G::AddressNudge;
    if (Blank(n.Top))
        LoadNudgeTop(isReturn, false);
    return n.Top;
}

QString GetFeedPosition(bool vertical)
{
    Value &v = vertical ? G::FeedVertical : G::FeedHorizontal;
    // Only an unreadable layout code is caught here. Any other failure of the loader, such as a
    // database error, passes to the caller.
    if (Blank(v)) {
        try {
            LoadFeedPosition(vertical);
        } catch (const basLayoutCode::Unreadable &) {
            // Unknown; the runs read the code through its loader first and stop on it.
        }
    }
    // An unreadable code leaves v blank, because LoadFeedPosition clears it before reading, so the
    // answer is then an empty string.
    return Blank(v) ? QString() : v.toString();
}

Value GetOrientation()
{
    if (Blank(G::PageOrientation)) {
        try {
            LoadOrientation();
        } catch (const basLayoutCode::Unreadable &) {
            // Unknown, as for the feed.
        }
    }
    return G::PageOrientation;
}

QString GetReturnAddressLine(int n)
{
    // n counts from 1: n = 1 gives G::ReturnLines[0], and anything outside 1..4 gives an empty
    // string.
    return n >= 1 && n <= 4 ? G::ReturnLines[n - 1] : QString();
}

QString GetAddressLine(int n)
{
    return n >= 1 && n <= 6 ? G::AddressLines[n - 1] : QString();
}

// --- loaders ------------------------------------------------------------------------------

void LoadMargins()
{
    // Landscape reads the cached orientation, loading it from the layout code first only when it
    // is blank.
    const bool landscape = Landscape();
    // In landscape the sheet is turned: the stored top margin becomes the left one, and the stored
    // right margin becomes the top one.
    if (landscape) {
        G::EffectiveLeftMargin = basSystemDefaults::GetSystemDefault(QStringLiteral("TopMargin"));
        G::EffectiveTopMargin = basSystemDefaults::GetSystemDefault(QStringLiteral("RightMargin"));
    } else {
        G::EffectiveLeftMargin = basSystemDefaults::GetSystemDefault(QStringLiteral("LeftMargin"));
        G::EffectiveTopMargin = basSystemDefaults::GetSystemDefault(QStringLiteral("TopMargin"));
    }
}

void LoadEnvelopeHeight(const QString &envelopeType)
{
    // TEST has a fixed height of 4.1, kept in slot 0, rather than a column of the list.
    if (envelopeType == QLatin1String("TEST")) {
        G::EnvelopeHeight[0] = Value(4.1);
        return;
    }
    const int i = PrintTypeIndex(envelopeType);
    // A type outside the sized list leaves the cache untouched.
    if (i >= 0)
        G::EnvelopeHeight[i] = ListField(envelopeType + QStringLiteral("Height"));
}

void LoadEnvelopeWidth(const QString &envelopeType)
{
    if (envelopeType == QLatin1String("TEST")) {
        G::EnvelopeWidth[0] = Value(9.5);
        return;
    }
    const int i = PrintTypeIndex(envelopeType);
    if (i >= 0)
        G::EnvelopeWidth[i] = ListField(envelopeType + QStringLiteral("Width"));
}

void LoadFontName(bool isReturn)
{
    FontOf(isReturn).Name = ListField(FontColumn(isReturn, "Name"));
}

void LoadFontBold(bool isReturn)
{
    FontOf(isReturn).Bold = ListField(FontColumn(isReturn, "Bold"));
}

void LoadFontItalic(bool isReturn)
{
    FontOf(isReturn).Italic = ListField(FontColumn(isReturn, "Italic"));
}

void LoadFontColor(bool isReturn)
{
    // The colour columns do not follow the FontColumn pattern: ReturnAddressColor and
    // AddressFontColor.
    FontOf(isReturn).Color =
        ListField(isReturn ? QStringLiteral("ReturnAddressColor") : QStringLiteral("AddressFontColor"));
}

void LoadFontSize(bool isReturn)
{
    FontOf(isReturn).Size = ListField(FontColumn(isReturn, "Size"));
}

void LoadNudgeLeft(bool isReturn, bool isReply)
{
    // isReturn wins over isReply. The reply column has no type prefix, while the other two start
    // with ColumnType(), as in "Inside" + "AddressNudgeLeft". A reply nudge still lands in
    // G::AddressNudge.
    const QString column = isReturn  ? ColumnType() + QStringLiteral("ReturnNudgeLeft")
                           : isReply ? QStringLiteral("RSVPAddressNudgeLeft")
                                     : ColumnType() + QStringLiteral("AddressNudgeLeft");
    (isReturn ? G::ReturnNudge : G::AddressNudge).Left = LoadNudge(column);
}

void LoadNudgeTop(bool isReturn, bool isReply)
{
    const QString column = isReturn  ? ColumnType() + QStringLiteral("ReturnNudgeTop")
                           : isReply ? QStringLiteral("RSVPAddressNudgeTop")
                                     : ColumnType() + QStringLiteral("AddressNudgeTop");
    (isReturn ? G::ReturnNudge : G::AddressNudge).Top = LoadNudge(column);
}

void LoadOrientation()
{
    // The stored code is fetched before the cache is cleared, so a failure in fetching it leaves
    // the earlier orientation in place.
    const QString stored = LayoutCode();
    // A code that cannot be read leaves no orientation of an earlier code behind.
    G::PageOrientation = Value();
    const basLayoutCode::LayoutCode code = basLayoutCode::ReadStored(stored, QStringLiteral("LoadOrientation"));
    G::PageOrientation = Value(code.landscape ? 2 : 1);
}

void LoadFeedPosition(bool vertical)
{
    const QString stored = LayoutCode();
    Value &cached = vertical ? G::FeedVertical : G::FeedHorizontal;
    // The direction is cleared before ReadStored, so an unreadable code, which throws, leaves it
    // blank, and GetFeedPosition then answers empty.
    cached = Value();
    const basLayoutCode::LayoutCode code = basLayoutCode::ReadStored(stored, QStringLiteral("LoadFeedPosition"));
    // Both tables are indexed by the code's position less one. Position 3 gives index 2, which is
    // MIDDLE vertically and Left horizontally; position 8 gives TOP and Middle.
    static const char *const kVertical[] = {"TOP",    "TOP", "MIDDLE", "MIDDLE", "BOTTOM",
                                            "BOTTOM", "TOP", "TOP",    "TOP"};
    static const char *const kHorizontal[] = {"Left",  "Right", "Left",   "Right", "Left",
                                              "Right", "Left",  "Middle", "Right"};
    const int i = code.position - 1;
    cached = Value(QString::fromLatin1(vertical ? kVertical[i] : kHorizontal[i]));
}

void LoadFeedPosition()
{
    LoadFeedPosition(true);
    LoadFeedPosition(false);
}

void LoadReturnAddress()
{
    // Clearing first matters because SplitLines leaves the lines the text does not reach as they
    // were, which would keep the tail of a longer earlier address.
    for (QString &l : G::ReturnLines)
        l.clear();
    // Every line of it prints, as the document print-out prints them.
    SplitLines(basSystemDefaults::GetSystemDefault(QStringLiteral("ReturnAddress")).toString(),
               G::ReturnLines, 4, true);
}

bool TellUnreadableLayoutCode()
{
    try {
        // Rethrows the exception being handled so that its type can be tested. Any other kind is
        // caught and dropped here, and the caller's own handler still holds the original.
        throw;
    } catch (const basLayoutCode::Unreadable &e) {
        // The message is built from the unreadable code the exception carries.
        ui::MsgBox(basLayoutCode::UnreadableText(e.code()), ui::Buttons::OK, ui::Icon::Exclamation);
        return true;
    } catch (...) {
    }
    return false;
}

namespace
{

// Every step of a reload, in order; line follows the step for the error log.
void LoadAll(int &line)
{
    // Each line value is set before its step, so when a step throws, the caller's catch sees that
    // step's number: LoadFontColor(false) failing leaves 2000.
    line = 1000;
    LoadMargins();
    line = 1100;
    LoadEnvelopeHeight(G::CurrentEnvelopeType);
    line = 1200;
    LoadEnvelopeWidth(G::CurrentEnvelopeType);
    line = 1300;
    LoadFontName(true);
    line = 1400;
    LoadFontName(false);
    line = 1500;
    LoadFontBold(true);
    line = 1600;
    LoadFontBold(false);
    line = 1700;
    LoadFontItalic(true);
    line = 1800;
    LoadFontItalic(false);
    line = 1900;
    LoadFontColor(true);
    line = 2000;
    LoadFontColor(false);
    line = 2100;
    LoadFontSize(true);
    line = 2200;
    LoadFontSize(false);
    line = 2300;
    LoadNudgeLeft(true, false);
    line = 2400;
    LoadNudgeLeft(false, false);
    line = 2500;
    LoadNudgeTop(true, false);
    line = 2600;
    LoadNudgeTop(false, false);
    line = 2700;
    // LoadMargins, the first step, reads the orientation already cached and loads it only when
    // blank, so the margins are chosen before this reload of the orientation.
    LoadOrientation();
    line = 2800;
    LoadFeedPosition(true);
    line = 2900;
    LoadFeedPosition(false);
    line = 3000;
    LoadReturnAddress();
}

} // namespace

bool LoadVariables(bool *told, QString *reason)
{
    // line is passed by reference, so the catch below knows which step of LoadAll threw.
    int line = 0;
    try {
        LoadAll(line);
        return true;
    } catch (const std::exception &) {
        basErrors::LogCurrentError(QStringLiteral("LoadVariables"), kModule, QString::number(line));
        // With no told pointer, nothing is shown. When told is given, an unreadable code is shown
        // to the user, and reason is then left unwritten because the user has already seen it.
        const bool said = told && TellUnreadableLayoutCode();
        if (told)
            *told = said;
        if (reason && !said)
            *reason = basRunFailure::CurrentReason();
    }
    return false;
}

bool LoadVariablesSilently()
{
    int line = 0;
    try {
        LoadAll(line);
        return true;
    } catch (const std::exception &) {
        // A run that prints with these settings logs the failure and tells it.
    }
    return false;
}

print::Font CachedFont(bool isReturn)
{
    try {
        // The parts are read in the order size, name, italic, bold, and the first one that throws
        // stops the rest. An empty size counts as 0 and passes.
        print::Font font;
        font.size = NumberOf(GetFontSize(isReturn));
        font.name = TextOf(GetFontName(isReturn));
        font.italic = FlagOf(GetFontItalic(isReturn));
        font.bold = FlagOf(GetFontBold(isReturn));
        return font;
    } catch (...) {
        // A PrintError from any part is rethrown carrying FontNotSetText, unless it already has
        // user words or refuses the document. Other exceptions pass through unchanged, because
        // RethrowTold catches only PrintError.
        basRunFailure::RethrowTold(FontNotSetText(isReturn));
    }
}

std::int64_t CachedColor(bool isReturn)
{
    try {
        // The cast drops any fraction of the colour number.
        return static_cast<std::int64_t>(NumberOf(GetFontColor(isReturn)));
    } catch (...) {
        basRunFailure::RethrowTold(FontNotSetText(isReturn));
    }
}

QString FontNotSetText(bool isReturn)
{
    // Reply cards print their address in the list's reply card font.
    const bool reply = Schema::CanonicalEnvelopeType(G::CurrentEnvelopeType) == QLatin1String("RSVP");
    const QString font = isReturn ? QStringLiteral("return address") : reply ? QStringLiteral("reply card")
                                                                             : QStringLiteral("address");
    return QStringLiteral("The %1 font of this list is not set in full (its size, name, style or colour is empty)."
                          "\r\nChoose it again with Change Font on the print screen, then print again.")
        .arg(font);
}

} // namespace basPrinting
