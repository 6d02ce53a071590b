#include "address/basPrinting.h"

#include "address/basMakeAddress.h"
#include "address/basPrintMargins.h"

#include "platform/print/PrinterBackend.h"
#include "store/Schema.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

#include <cmath>
#include <vector>

using db::Value;
namespace G = basGlobal;

namespace basPrinting
{

namespace
{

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
        throw db::Error(3265,
                        QStringLiteral("Item not found in this collection: %1").arg(G::CurrentEnvelopeType));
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
    db::Recordset rs = G::DataDb->openSnapshot(QStringLiteral("SELECT ") + column +
                                                   QStringLiteral(" FROM tblMailList WHERE MailListID = ?"),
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
    static const char *const kVertical[] = {"TOP",    "TOP", "MIDDLE", "MIDDLE", "BOTTOM",
                                            "BOTTOM", "TOP", "TOP",    "TOP"};
    static const char *const kHorizontal[] = {"Left",  "Right", "Left",   "Right", "Left",
                                              "Right", "Left",  "Middle", "Right"};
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
    SplitLines(basSystemDefaults::GetSystemDefault(QStringLiteral("ReturnAddress")).toString(),
               G::ReturnLines, 4);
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
        basErrors::LogError(QStringLiteral("LoadVariables"), kModule, QString::number(e.number()),
                            e.message(), QString::number(line));
    } catch (const print::PrintError &e) {
        basErrors::LogError(QStringLiteral("LoadVariables"), kModule, QString::number(e.number()),
                            e.description(), QString::number(line));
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

// --- print runs ---------------------------------------------------------------------------

namespace basPrinting
{

namespace
{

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

void LogRun(const char *routine, const std::exception &e, int line)
{
    QString number = QStringLiteral("0");
    QString description = QString::fromUtf8(e.what());
    if (const auto *d = dynamic_cast<const db::Error *>(&e)) {
        number = QString::number(d->number());
        description = d->message();
    } else if (const auto *p = dynamic_cast<const print::PrintError *>(&e)) {
        number = QString::number(p->number());
        description = p->description();
    }
    basErrors::LogError(QString::fromLatin1(routine), kModule, number, description, QString::number(line));
}

constexpr int kQueueSlice = 256;

} // namespace

void GetPrintEnvelopes(bool custom)
{
    (void)custom; // every caller prints the composed address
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
            return;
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
        if (!LoadVariables())
            return; // nothing printed with a cache that is half another list's
        line = 1800;
        while (!rows.empty()) {
            line = 1900;
            for (const QueueRow &row : rows) {
                line = 2000;
                G::CurrentHouseholdID = KeyOf(row.householdID);
                line = 2100;
                if (PrintEnvelope())
                    printed.push_back(G::CurrentHouseholdID);
            }
            line = 2300;
            rows = ReadQueue(rows.back().rowid, kQueueSlice);
        }
        line = 2400;
        // The envelopes reach the printer as one document when it ends; only then are they
        // printed, and only then marked.
        printer.endDoc();
        line = 2200;
        if (printed.empty())
            return;
        db::Transaction tx(*G::DataDb);
        for (std::int32_t householdID : printed)
            SetEnvelopePrinted(G::CurrentMailListID, householdID, G::CurrentEnvelopeType);
        tx.commit();
    } catch (const std::exception &e) {
        printer.killDoc();
        LogRun("GetPrintEnvelopes", e, line);
    } catch (...) {
        printer.killDoc();
        basErrors::LogError(QStringLiteral("GetPrintEnvelopes"), kModule, QStringLiteral("UNK"),
                            QStringLiteral("UNK"), QString::number(line));
    }
}

bool PrintEnvelope()
{
    int line = 0;
    print::Printer &printer = PrinterObject();
    try {
        line = 1000;
        const double rl = GetReturnLeft().value_or(0);
        line = 1100;
        const double al = GetAddressLeft().value_or(0);
        line = 1200;
        printer.setOrientation(static_cast<int>(NumberOf(GetOrientation())));
        line = 1300;
        printer.setScaleMode(print::Printer::Inches);
        line = 1400;
        printer.setColorMode(2);
        line = 1500;
        printer.printText(QStringLiteral(" "));
        line = 1600;
        if (IncludeReturnAddress()) {
            line = 1700;
            printer.setCurrentX(rl);
            line = 1800;
            printer.setCurrentY(GetReturnTop().value_or(0));
            line = 1900;
            printer.setForeColor(static_cast<std::int64_t>(NumberOf(GetFontColor(true))));
            line = 2000;
            printer.setFontSize(NumberOf(GetFontSize(true)));
            line = 2100;
            printer.setFontName(TextOf(GetFontName(true)));
            line = 2200;
            printer.setFontItalic(FlagOf(GetFontItalic(true)));
            line = 2300;
            printer.setFontBold(FlagOf(GetFontBold(true)));
            line = 2400;
            PrintBlockLine(printer, GetReturnAddressLine(1), rl);
            for (int n = 2; n <= 4; ++n) {
                line = 2500 + (n - 2) * 200;
                printer.setCurrentX(rl);
                line += 100;
                PrintBlockLine(printer, GetReturnAddressLine(n), rl);
            }
        }
        line = 3100;
        printer.setCurrentX(al);
        line = 3200;
        printer.setCurrentY(GetAddressTop().value_or(0));
        line = 3300;
        printer.setForeColor(static_cast<std::int64_t>(NumberOf(GetFontColor(false))));
        line = 3400;
        printer.setFontSize(NumberOf(GetFontSize(false)));
        line = 3500;
        printer.setFontName(TextOf(GetFontName(false)));
        line = 3600;
        printer.setFontBold(FlagOf(GetFontBold(false)));
        line = 3700;
        printer.setFontItalic(FlagOf(GetFontItalic(false)));
        line = 3800;
        SetAddress();
        line = 3900;
        PrintBlockLine(printer, GetAddressLine(1), al);
        for (int n = 2; n <= 6; ++n) {
            line = 4000 + (n - 2) * 200;
            printer.setCurrentX(al);
            line += 100;
            PrintBlockLine(printer, GetAddressLine(n), al);
        }
        line = 5000;
        printer.newPage();
        return true;
    } catch (const std::exception &e) {
        // Nothing of a failed envelope is printed; the next one starts on a clean page.
        printer.discardPage();
        LogRun("PrintEnvelope", e, line);
    } catch (...) {
        printer.discardPage();
        basErrors::LogError(QStringLiteral("PrintEnvelope"), kModule, QStringLiteral("UNK"),
                            QStringLiteral("UNK"), QString::number(line));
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
        SplitLines(text, G::AddressLines, 6);
    } catch (...) {
        basErrors::LogError(QStringLiteral("SetAddress"), kModule, QStringLiteral("UNK"),
                            QStringLiteral("UNK"), QStringLiteral("XXX"));
    }
}

bool IncludeReturnAddress()
{
    const QString column = QStringLiteral("ysn") + ColumnType() + QStringLiteral("IncludeReturnAddress");
    basUtilities::OpenDataDb();
    const Value v = G::DataDb->queryValue(QStringLiteral("SELECT ") + column +
                                              QStringLiteral(" FROM tblMaillist WHERE MaillistID = ?"),
                                          {G::CurrentMailListID});
    if (v.isEmpty())
        return true; // the list has no row
    return v.toBool();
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
