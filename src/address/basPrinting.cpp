#include "address/basPrinting.h"

#include "platform/print/PrinterBackend.h"
#include "store/Schema.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

#include <cmath>

using db::Value;
namespace G = basGlobal;

namespace basPrinting {

namespace {

const QString kModule = QStringLiteral("basPrinting");

bool Blank(const Value &v)
{
    return basSystemDefaults::IsBlank(v);
}

[[noreturn]] void Throw(int number, const char *description)
{
    throw print::PrintError(number, QString::fromLatin1(description));
}

// The current type as it names columns; column names come only from the fixed list.
QString ColumnType()
{
    const QString t = Schema::CanonicalEnvelopeType(G::CurrentEnvelopeType);
    if (t.isEmpty())
        throw db::Error(3265, QStringLiteral("Item not found in this collection: %1").arg(G::CurrentEnvelopeType));
    return t;
}

Value ListField(const QString &column)
{
    return basSystemDefaults::GetMailListField(column, G::CurrentMailListID);
}

const char *const kSizeTypes[] = {"Outside", "Inside", "ThankYou", "Standard", "RSVP"};

G::PrintFont &FontOf(bool isReturn)
{
    return isReturn ? G::ReturnFont : G::AddressFont;
}

QString FontColumn(bool isReturn, const char *setting)
{
    return (isReturn ? QStringLiteral("ReturnAddressFont") : QStringLiteral("AddressFont")) +
           QString::fromLatin1(setting);
}

// Reads one nudge column of the current list; 0 when the list has no row.
Value LoadNudge(const QString &column)
{
    basUtilities::OpenDataDb();
    db::Recordset rs = G::DataDb->openSnapshot(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM tblMailList WHERE MailListID = ?"),
        {G::CurrentMailListID});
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
    const Value o = GetOrientation();
    return o.isNumeric() && o.toDouble() == 2;
}

// The symbols of the position tables, each read (and loaded when blank) only when used.
double H()
{
    return NumberOf(GetEnvelopeHeight(G::CurrentEnvelopeType));
}
double W()
{
    return NumberOf(GetEnvelopeWidth(G::CurrentEnvelopeType));
}
double MarginTop()
{
    return NumberOf(GetTopMargin());
}
double MarginLeft()
{
    return NumberOf(GetLeftMargin());
}

} // namespace

print::Printer &PrinterObject()
{
    print::Printer &p = print::DefaultPrinter();
    p.setPdfFolder(basUtilities::AppFolder() + QStringLiteral("/Printouts"));
    return p;
}

int PrintTypeIndex(const QString &envelopeType)
{
    for (int i = 0; i < 5; ++i)
        if (envelopeType == QLatin1String(kSizeTypes[i]))
            return i;
    return -1;
}

// --- values -------------------------------------------------------------------------------

double NumberOf(const Value &value)
{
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
    if (Blank(v))
        LoadFeedPosition(vertical);
    return Blank(v) ? QString() : v.toString();
}

Value GetOrientation()
{
    if (Blank(G::PageOrientation))
        LoadOrientation();
    return G::PageOrientation;
}

QString GetReturnAddressLine(int n)
{
    return n >= 1 && n <= 4 ? G::ReturnLines[n - 1] : QString();
}

QString GetAddressLine(int n)
{
    return n >= 1 && n <= 6 ? G::AddressLines[n - 1] : QString();
}

// --- loaders ------------------------------------------------------------------------------

void LoadMargins()
{
    const bool landscape = Landscape();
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
    if (envelopeType == QLatin1String("TEST")) {
        G::EnvelopeHeight[0] = Value(4.1);
        return;
    }
    const int i = PrintTypeIndex(envelopeType);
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
    FontOf(isReturn).Color =
        ListField(isReturn ? QStringLiteral("ReturnAddressColor") : QStringLiteral("AddressFontColor"));
}

void LoadFontSize(bool isReturn)
{
    FontOf(isReturn).Size = ListField(FontColumn(isReturn, "Size"));
}

void LoadNudgeLeft(bool isReturn, bool isReply)
{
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
    const QString code = LayoutCode();
    if (code.startsWith(QLatin1Char('L')))
        G::PageOrientation = Value(2);
    else if (code.startsWith(QLatin1Char('P')))
        G::PageOrientation = Value(1);
}

void LoadFeedPosition(bool vertical)
{
    const QString code = LayoutCode();
    if (code.size() < 2)
        return;
    const QChar c = code.at(1);
    if (c < QLatin1Char('1') || c > QLatin1Char('9'))
        return;
    static const char *const kVertical[] = {"TOP", "TOP", "MIDDLE", "MIDDLE", "BOTTOM", "BOTTOM", "TOP", "TOP", "TOP"};
    static const char *const kHorizontal[] = {"Left", "Right", "Left", "Right", "Left",
                                              "Right", "Left", "Middle", "Right"};
    const int i = c.unicode() - '1';
    if (vertical)
        G::FeedVertical = Value(QString::fromLatin1(kVertical[i]));
    else
        G::FeedHorizontal = Value(QString::fromLatin1(kHorizontal[i]));
}

void LoadFeedPosition()
{
    LoadFeedPosition(true);
    LoadFeedPosition(false);
}

void LoadReturnAddress()
{
    for (QString &l : G::ReturnLines)
        l.clear();
    SplitLines(basSystemDefaults::GetSystemDefault(QStringLiteral("ReturnAddress")).toString(), G::ReturnLines, 4);
}

bool LoadVariables()
{
    int line = 0;
    try {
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
        LoadOrientation();
        line = 2800;
        LoadFeedPosition(true);
        line = 2900;
        LoadFeedPosition(false);
        line = 3000;
        LoadReturnAddress();
        return true;
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("LoadVariables"), kModule, QString::number(e.number()), e.message(),
                            QString::number(line));
    } catch (const print::PrintError &e) {
        basErrors::LogError(QStringLiteral("LoadVariables"), kModule, QString::number(e.number()), e.description(),
                            QString::number(line));
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("LoadVariables"), kModule, QStringLiteral("0"),
                            QString::fromUtf8(e.what()), QString::number(line));
    }
    return false;
}

// --- positions ----------------------------------------------------------------------------

std::optional<double> GetReturnTop()
{
    const QString v = GetFeedPosition(true);
    const bool landscape = Landscape();
    const double page = landscape ? 8.5 : 11.0;
    if (v == QLatin1String("TOP"))
        return landscape ? NumberOf(GetNudgeTop(true)) : NumberOf(GetNudgeTop(true)) - MarginTop();
    if (v == QLatin1String("MIDDLE"))
        return page / 2 - MarginTop() + NumberOf(GetNudgeTop(true)) - H() / 2;
    if (v == QLatin1String("BOTTOM"))
        return page - MarginTop() + NumberOf(GetNudgeTop(true)) - H();
    return std::nullopt;
}

std::optional<double> GetReturnLeft()
{
    const QString hz = GetFeedPosition(false);
    const bool landscape = Landscape();
    if (hz == QLatin1String("Left"))
        return MarginLeft() + NumberOf(GetNudgeLeft(true));
    if (hz == QLatin1String("Right"))
        return NumberOf(GetNudgeLeft(true)) + ((landscape ? 11.0 : 8.5) - W());
    if (hz == QLatin1String("Middle"))
        return NumberOf(GetNudgeLeft(true)) + (11.0 - W());
    return std::nullopt;
}

std::optional<double> GetAddressTop()
{
    const QString v = GetFeedPosition(true);
    const bool landscape = Landscape();
    if (v == QLatin1String("TOP"))
        return landscape ? H() / 2 + NumberOf(GetNudgeTop(false)) - MarginTop()
                         : NumberOf(GetNudgeTop(false)) + H() / 2;
    if (v == QLatin1String("MIDDLE"))
        return landscape ? 8.5 / 2 - MarginTop() + NumberOf(GetNudgeTop(false))
                         : 11.0 / 2 - MarginTop() + NumberOf(GetNudgeTop(false)) - H() / 2;
    if (v == QLatin1String("BOTTOM"))
        return (landscape ? 8.5 : 11.0) - MarginTop() + NumberOf(GetNudgeTop(false)) - H() / 2;
    return std::nullopt;
}

std::optional<double> GetAddressLeft()
{
    const QString hz = GetFeedPosition(false);
    const bool landscape = Landscape();
    if (hz == QLatin1String("Left"))
        return NumberOf(GetNudgeLeft(false)) + W() / 2 - MarginLeft();
    if (hz == QLatin1String("Right"))
        return NumberOf(GetNudgeLeft(false)) + ((landscape ? 11.0 : 8.5) - W()) + W() / 2 - MarginLeft();
    // The envelope's left edge where the return address for "Middle" puts it.
    if (hz == QLatin1String("Middle"))
        return NumberOf(GetNudgeLeft(false)) + (11.0 - W()) + W() / 2 - MarginLeft();
    return std::nullopt;
}

// --- lines --------------------------------------------------------------------------------

void SplitLines(const QString &text, QString *lines, int count)
{
    static const QString crlf = QStringLiteral("\r\n");
    int prev = text.indexOf(crlf);
    if (prev <= 0) {
        lines[0] = text;
        return;
    }
    lines[0] = text.left(prev);
    for (int k = 1; k < count; ++k) {
        const int next = text.indexOf(crlf, prev + 2);
        if (next < 0) {
            lines[k] = text.mid(prev + 2);
            return;
        }
        lines[k] = text.mid(prev + 2, next - prev - 2);
        prev = next;
    }
}

void PrintBlockLine(print::Printer &printer, const QString &line, double left)
{
    if (!line.contains(QLatin1String("\r\n"))) {
        printer.printLine(line);
        return;
    }
    const QStringList parts = line.split(QStringLiteral("\r\n"));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            printer.setCurrentX(left);
        printer.printLine(parts[i]);
    }
}

} // namespace basPrinting
