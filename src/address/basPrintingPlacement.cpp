/*
 * Works out where the address and return address blocks start, in inches from the printable area's
 * corner, from the feed, orientation, margin, envelope size and nudge. The position tables depend
 * only on a PlacementSettings. The Get wrappers fill one from the settings cache for
 * basGlobal::CurrentEnvelopeType. BlocksOffPaperText checks those starts against the sheet and
 * words the message that BlocksOnPaper shows. SplitLines deals CR LF text into a fixed number of
 * line slots.
 */
#include "address/basPrintingPlacement.h"

#include "address/basPrintingSettings.h"
#include "platform/msg/MessageService.h"
#include "store/basGlobal.h"

#include <QStringList>
#include <cmath>

namespace basPrinting
{

namespace
{

double N(const db::Value &v)
{
    // The settings stay database values until a table uses them.
    return NumberOf(v);
}

QString Inches(double d)
{
    // Rounded to thousandths: 0.12345 reads "0.123 inches", and exactly 1 reads "1 inch".
    const double rounded = std::round(d * 1000) / 1000;
    return QString::number(rounded) + (rounded == 1 ? QStringLiteral(" inch") : QStringLiteral(" inches"));
}

} // namespace

// --- the position tables ------------------------------------------------------------------

std::optional<double> ReturnTop(const PlacementSettings &s)
{
    // The page's height as it stands. A portrait MIDDLE feed with a 0.5 margin, no nudge and a
    // 4.125 envelope gives 5.5 - 0.5 - 2.0625 = 2.9375.
    const double page = s.landscape ? 8.5 : 11.0;
    if (s.feed == QLatin1String("TOP"))
        return s.landscape ? N(s.nudge) : N(s.nudge) - N(s.margin);
    if (s.feed == QLatin1String("MIDDLE"))
        return page / 2 - N(s.margin) + N(s.nudge) - N(s.envelopeSize) / 2;
    if (s.feed == QLatin1String("BOTTOM"))
        return page - N(s.margin) + N(s.nudge) - N(s.envelopeSize);
    // An empty or unrecognised feed has no position.
    return std::nullopt;
}

std::optional<double> ReturnLeft(const PlacementSettings &s)
{
    if (s.feed == QLatin1String("Left"))
        return N(s.margin) + N(s.nudge);
    if (s.feed == QLatin1String("Right"))
        return N(s.nudge) + ((s.landscape ? 11.0 : 8.5) - N(s.envelopeSize));
    // Centred in the paper path, whichever way the page stands.
    if (s.feed == QLatin1String("Middle"))
        return N(s.nudge) + ((s.landscape ? 11.0 : 8.5) - N(s.envelopeSize)) / 2;
    return std::nullopt;
}

std::optional<double> AddressTop(const PlacementSettings &s)
{
    if (s.feed == QLatin1String("TOP"))
        return s.landscape ? N(s.envelopeSize) / 2 + N(s.nudge) - N(s.margin)
                           : N(s.nudge) + N(s.envelopeSize) / 2;
    if (s.feed == QLatin1String("MIDDLE"))
        return s.landscape ? 8.5 / 2 - N(s.margin) + N(s.nudge)
                           : 11.0 / 2 - N(s.margin) + N(s.nudge) - N(s.envelopeSize) / 2;
    if (s.feed == QLatin1String("BOTTOM"))
        return (s.landscape ? 8.5 : 11.0) - N(s.margin) + N(s.nudge) - N(s.envelopeSize) / 2;
    return std::nullopt;
}

std::optional<double> AddressLeft(const PlacementSettings &s)
{
    if (s.feed == QLatin1String("Left"))
        return N(s.nudge) + N(s.envelopeSize) / 2 - N(s.margin);
    if (s.feed == QLatin1String("Right"))
        return N(s.nudge) + ((s.landscape ? 11.0 : 8.5) - N(s.envelopeSize)) + N(s.envelopeSize) / 2 -
               N(s.margin);
    // The middle of an envelope centred in the paper path.
    if (s.feed == QLatin1String("Middle"))
        return N(s.nudge) + (s.landscape ? 11.0 : 8.5) / 2 - N(s.margin);
    return std::nullopt;
}

// --- from the settings cache --------------------------------------------------------------

PlacementSettings CachedPlacement(bool isReturn, bool vertical)
{
    PlacementSettings s;
    // vertical picks the down feed and the top margin, height and top nudge; otherwise the across
    // ones are used.
    s.feed = GetFeedPosition(vertical);
    s.landscape = IsLandscape();
    if (s.feed.isEmpty())
        return s; // the tables read nothing else
    const QString &type = basGlobal::CurrentEnvelopeType;
    s.margin = vertical ? GetTopMargin() : GetLeftMargin();
    s.envelopeSize = vertical ? GetEnvelopeHeight(type) : GetEnvelopeWidth(type);
    s.nudge = vertical ? GetNudgeTop(isReturn) : GetNudgeLeft(isReturn);
    return s;
}

std::optional<double> GetReturnTop()
{
    // isReturn selects the return address's nudge; the feed, margin and size are shared with the
    // address.
    return ReturnTop(CachedPlacement(true, true));
}

std::optional<double> GetReturnLeft()
{
    return ReturnLeft(CachedPlacement(true, false));
}

std::optional<double> GetAddressTop()
{
    return AddressTop(CachedPlacement(false, true));
}

std::optional<double> GetAddressLeft()
{
    return AddressLeft(CachedPlacement(false, false));
}

// --- on the paper ------------------------------------------------------------------------

QString OffPaperText(const Sheet &s, const std::vector<BlockStart> &blocks)
{
    const double W = s.landscape ? 11.0 : 8.5, H = s.landscape ? 8.5 : 11.0;
    constexpr double eps = 1e-9;
    QStringList off;
    QString where;
    for (const BlockStart &b : blocks) {
        // On the sheet, from its own corner.
        const double x = b.left + s.marginLeft, y = b.top + s.marginTop;
        QString edge;
        double by = 0;
        // Only the first failing edge is named for each block, tested left, right, top, bottom.
        if (x < -eps)
            edge = QStringLiteral("left"), by = -x;
        else if (x > W - eps)
            edge = QStringLiteral("right"), by = x - W;
        else if (y < -eps)
            edge = QStringLiteral("top"), by = -y;
        else if (y > H - eps)
            edge = QStringLiteral("bottom"), by = y - H;
        if (edge.isEmpty())
            continue;
        off << b.name;
        // Only the first block off the paper says where. A start within eps of the edge, such as x
        // of exactly 8.5 on a portrait page, reads "at its right edge".
        if (where.isEmpty())
            where = by > eps ? QStringLiteral("%1 past its %2 edge").arg(Inches(by), edge)
                             : QStringLiteral("at its %1 edge").arg(edge);
    }
    if (off.isEmpty())
        return QString();
    const QString page = s.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    // Two blocks read "The return address and address would start off the paper".
    QString text = QStringLiteral("The ") + off.join(QStringLiteral(" and ")) +
                   QStringLiteral(" would start off the paper");
    // An envelope wider than the page explains the cause instead of the position; width is checked
    // before height.
    if (s.envelopeWidth > W + eps)
        text += QStringLiteral(": the envelope is %1 wide, and a %2 page only %3.\r\n"
                               "Nothing was printed. Choose a feed that takes the envelope sideways "
                               "(Setup Printer on the main menu), or use a narrower envelope.")
                    .arg(Inches(s.envelopeWidth), page, Inches(W));
    else if (s.envelopeHeight > H + eps)
        text += QStringLiteral(": the envelope is %1 high, and a %2 page only %3.\r\n"
                               "Nothing was printed. Choose another feed (Setup Printer on the main "
                               "menu), or use a smaller envelope.")
                    .arg(Inches(s.envelopeHeight), page, Inches(H));
    else
        text += QStringLiteral(", %1.\r\nNothing was printed. Check the envelope's size and move the "
                               "block back onto the envelope with Nudge.")
                    .arg(where);
    return text;
}

Sheet CurrentSheet()
{
    Sheet sheet;
    sheet.landscape = IsLandscape();
    sheet.marginLeft = NumberOf(GetLeftMargin());
    sheet.marginTop = NumberOf(GetTopMargin());
    const QString &type = basGlobal::CurrentEnvelopeType;
    sheet.envelopeWidth = NumberOf(GetEnvelopeWidth(type));
    sheet.envelopeHeight = NumberOf(GetEnvelopeHeight(type));
    return sheet;
}

QString BlocksOffPaperText(bool withReturn)
{
    try {
        const Sheet sheet = CurrentSheet();
        std::vector<BlockStart> blocks;
        // Where the envelopes place them; a position without a value prints at the corner.
        if (withReturn)
            blocks.push_back(
                {QStringLiteral("return address"), GetReturnLeft().value_or(0), GetReturnTop().value_or(0)});
        blocks.push_back(
            {QStringLiteral("address"), GetAddressLeft().value_or(0), GetAddressTop().value_or(0)});
        return OffPaperText(sheet, blocks);
    } catch (...) {
        return QString();
    }
}

bool BlocksOnPaper(bool withReturn)
{
    const QString text = BlocksOffPaperText(withReturn);
    if (text.isEmpty())
        return true;
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Exclamation);
    return false;
}

// --- lines --------------------------------------------------------------------------------

void SplitLines(const QString &text, QString *lines, int count, bool keepRest)
{
    static const QString crlf = QStringLiteral("\r\n");
    int prev = text.indexOf(crlf);
    // No CR LF, or one at the very start, puts the whole text in the first slot.
    if (prev <= 0) {
        lines[0] = text;
        return;
    }
    // One slot that keeps the rest holds the whole text.
    if (count == 1 && keepRest) {
        lines[0] = text;
        return;
    }
    lines[0] = text.left(prev);
    for (int k = 1; k < count; ++k) {
        // The search starts past the two characters of the previous CR LF.
        const int next = text.indexOf(crlf, prev + 2);
        // "A\r\nB\r\nC" into two slots gives "A" and "B"; with keepRest the second slot takes
        // "B\r\nC" instead.
        if (next < 0 || (keepRest && k == count - 1)) {
            lines[k] = text.mid(prev + 2);
            return;
        }
        lines[k] = text.mid(prev + 2, next - prev - 2);
        prev = next;
    }
}

} // namespace basPrinting
