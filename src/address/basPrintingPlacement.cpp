#include "address/basPrintingPlacement.h"

#include "address/basPrintingSettings.h"
#include "store/basGlobal.h"

namespace basPrinting
{

namespace
{

double N(const db::Value &v)
{
    return NumberOf(v);
}

} // namespace

// --- the position tables ------------------------------------------------------------------

std::optional<double> ReturnTop(const PlacementSettings &s)
{
    const double page = s.landscape ? 8.5 : 11.0;
    if (s.feed == QLatin1String("TOP"))
        return s.landscape ? N(s.nudge) : N(s.nudge) - N(s.margin);
    if (s.feed == QLatin1String("MIDDLE"))
        return page / 2 - N(s.margin) + N(s.nudge) - N(s.envelopeSize) / 2;
    if (s.feed == QLatin1String("BOTTOM"))
        return page - N(s.margin) + N(s.nudge) - N(s.envelopeSize);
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

} // namespace basPrinting
