/*
 * Reads and writes the three fonts of a mail list. kColumns gives each Kind its five column names
 * and its usual size. Load turns a row into the text forms the screen's hidden fields hold, Seed
 * turns those texts into a dialog choice, and Save writes a choice back in one update. Load also
 * fetches the justification column that belongs to the font's kind and envelope type.
 */
#include "printscreen/basListFonts.h"

#include "platform/db/Error.h"
#include "platform/db/Value.h"
#include "printscreen/basEnvelopeSettings.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

using db::Value;

namespace basListFonts
{

namespace
{
// The five column names of one font, plus the size DisplaySize falls back to when the stored size
// is unusable.
struct Columns {
    const char *name, *size, *bold, *italic, *color;
    double usualSize;
};

// Indexed by Kind (Address, Return, ReplyCard), so this order must match the enum's.
const Columns kColumns[] = {
    {"AddressFontName", "AddressFontSize", "AddressFontBold", "AddressFontItalic", "AddressFontColor", 14},
    {"ReturnAddressFontName", "ReturnAddressFontSize", "ReturnAddressFontBold", "ReturnAddressFontItalic",
     "ReturnAddressColor", 10},
    {"RSVPFontName", "RSVPFontSize", "RSVPFontBold", "RSVPFontItalic", "RSVPcolor", 12},
};

QString col(const char *name)
{
    return QString::fromLatin1(name);
}

QString text(const Value &v)
{
    return v.isBlank() ? QString() : v.toString();
}
} // namespace

std::optional<Fields> Load(std::int32_t mailListID, Kind kind, const QString &T)
{
    // The reply card's justification column does not depend on the type, so only the other two
    // kinds need a known type to build their column names.
    if (kind != ReplyCard && !basEnvelopeSettings::IsEnvelopeType(T))
        throw db::Error(3265, QStringLiteral("Item not found in this collection."));
    basUtilities::OpenDataDb();
    db::Recordset rs = basGlobal::DataDb->openSnapshot(
        QStringLiteral("SELECT * FROM tblMailList WHERE MailListID = ?"), {mailListID});
    if (!basUtilities::HasRecords(rs))
        return std::nullopt;
    const Columns &c = kColumns[kind];
    Fields f;
    f.name = text(rs.field(col(c.name)));
    f.size = text(rs.field(col(c.size)));
    // A blank flag reads as false here, so it shows as "Not Bold".
    f.bold = rs.field(col(c.bold)).toBool() ? QStringLiteral("Bold") : QStringLiteral("Not Bold");
    f.italic = rs.field(col(c.italic)).toBool() ? QStringLiteral("Italic") : QStringLiteral("Not Italic");
    f.color = text(rs.field(col(c.color)));
    // Address fonts use ysn<type>CenterJustified, return fonts ysn<type>CenterJustifiedReturn, and
    // the reply card always uses ysnRSVPCenterJustified.
    const QString justified = kind == Address  ? QStringLiteral("ysn") + T + QStringLiteral("CenterJustified")
                              : kind == Return ? QStringLiteral("ysn") + T + QStringLiteral("CenterJustifiedReturn")
                                               : QStringLiteral("ysnRSVPCenterJustified");
    f.centred = rs.field(justified).toBool();
    return f;
}

Choice Seed(const Fields &f)
{
    Choice c;
    c.name = f.name;
    double size = 0;
    // A size that does not parse throws error 13, where DisplaySize would fall back to the usual
    // size.
    if (!db::parseNumber(f.size, &size))
        throw db::Error(13, QStringLiteral("Type mismatch"));
    c.size = size;
    c.bold = f.bold == QLatin1String("Bold");
    c.italic = f.italic == QLatin1String("Italic");
    if (!f.color.isEmpty()) {
        double color = 0;
        // Accepts 0 to 0xFFFFFFFF; the cast drops any fraction, so "255.7" gives 255. An empty
        // colour skips this and leaves 0, black.
        if (!db::parseNumber(f.color, &color) || color < 0 || color > 0xFFFFFFFFu)
            throw db::Error(13, QStringLiteral("Type mismatch"));
        c.color = quint32(color);
    }
    return c;
}

void Save(std::int32_t mailListID, Kind kind, const Choice &choice)
{
    const Columns &c = kColumns[kind];
    // The return-address colour goes in as a number, the other two as text; the columns are
    // numeric, so both read back as the same number.
    const Value color = kind == Return ? Value(qint64(choice.color)) : Value(QString::number(choice.color));
    basUtilities::OpenDataDb();
    // The size is written as formatted text and the bold and italic flags as Booleans; the
    // parameter order matches %1 to %5.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET %1 = ?, %2 = ?, %3 = ?, %4 = ?, %5 = ? "
                                              "WHERE MailListID = ?")
                                   .arg(col(c.name), col(c.size), col(c.bold), col(c.italic), col(c.color)),
                               {choice.name, db::formatNumber(choice.size), choice.bold, choice.italic, color,
                                mailListID});
}

double DisplaySize(Kind kind, const QString &size)
{
    double d = 0;
    // Zero, a negative number or text that does not parse all give the usual size. For example,
    // "abc" for Return gives 10.
    return db::parseNumber(size, &d) && d > 0 ? d : kColumns[kind].usualSize;
}

} // namespace basListFonts
