#include "printout/basNudge.h"

#include "platform/db/Value.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <cmath>
#include <stdexcept>

namespace basNudge
{

namespace
{
QString checked(const QString &column)
{
    if (!basUtilities::IsSafeName(column))
        throw std::invalid_argument("not a column name");
    return column;
}

QString boxText(const db::Value &v)
{
    if (v.isNull() || v.isEmpty())
        return QStringLiteral("0");
    if (v.isNumber())
        return NudgeText(v.toDouble());
    const auto n = NudgeNumber(v.toString());
    return n ? NudgeText(*n) : QStringLiteral("0");
}
} // namespace

QString NudgeEnvelopeType(int option)
{
    static const char *const kPrefixes[] = {"Outside", "InSide", "ThankYou", "Standard", "RSVP"};
    return option >= 0 && option < 5 ? QString::fromLatin1(kPrefixes[option]) : QString();
}

QString NudgeColumn(const QString &prefix, Part part, bool top)
{
    return prefix + (part == Part::Address ? QStringLiteral("Address") : QStringLiteral("Return")) +
           (top ? QStringLiteral("NudgeTop") : QStringLiteral("NudgeLeft"));
}

QString CenterColumn(const QString &prefix, Part part)
{
    return QStringLiteral("ysn") + prefix +
           (part == Part::Address ? QStringLiteral("CenterJustified") : QStringLiteral("CenterJustifiedReturn"));
}

std::optional<Nudges> ReadNudges(std::int32_t mailListID, const QString &prefix)
{
    basUtilities::OpenDataDb();
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM tblMailList WHERE MailListID = ?")
                            .arg(checked(NudgeColumn(prefix, Part::Address, true)),
                                 checked(NudgeColumn(prefix, Part::Address, false)),
                                 checked(NudgeColumn(prefix, Part::Return, false)),
                                 checked(NudgeColumn(prefix, Part::Return, true)),
                                 checked(CenterColumn(prefix, Part::Return)),
                                 checked(CenterColumn(prefix, Part::Address)));
    db::Recordset rs = basGlobal::DataDb->openSnapshot(sql, {mailListID});
    if (!basUtilities::HasRecords(rs))
        return std::nullopt;
    Nudges n;
    n.addressTop = boxText(rs.field(0));
    n.addressLeft = boxText(rs.field(1));
    n.returnLeft = boxText(rs.field(2));
    n.returnTop = boxText(rs.field(3));
    n.returnCenter = rs.field(4).toBool();
    n.addressCenter = rs.field(5).toBool();
    return n;
}

bool StoreNudges(std::int32_t mailListID, const QString &prefix, Part part, double left, double top)
{
    basUtilities::OpenDataDb();
    const QString sql = QStringLiteral("UPDATE tblMailList SET %1 = ?, %2 = ? WHERE MailListID = ?")
                            .arg(checked(NudgeColumn(prefix, part, false)), checked(NudgeColumn(prefix, part, true)));
    return basGlobal::DataDb->execute(sql, {left, top, mailListID}) > 0;
}

std::optional<double> NudgeNumber(const QString &text)
{
    double d = 0;
    if (!db::parseNumber(text, &d) || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString NudgeText(double value)
{
    // Quarter steps from a typed value add up in binary; a ten-thousandth is finer than any
    // printer places a line.
    double rounded = std::round(value * 10000.0) / 10000.0;
    if (rounded == 0)
        rounded = 0; // no "-0"
    return db::formatNumber(rounded);
}

std::optional<double> Step(double value, Part part, bool positive)
{
    const double limit = part == Part::Address ? 2.0 : 1.0;
    if (positive)
        return value < limit ? std::optional<double>(value + 0.25) : std::nullopt;
    return value > -limit ? std::optional<double>(value - 0.25) : std::nullopt;
}

double ReturnLabelLeft(double nudgeLeft, bool centred)
{
    return nudgeLeft / 2 + (centred ? 2.083 : 0.28);
}

double ReturnLabelTop(double nudgeTop)
{
    return nudgeTop / 2 + 0.208;
}

double AddressLabelLeft(double nudgeLeft)
{
    return nudgeLeft / 2 + 1.365;
}

double AddressLabelTop(double nudgeTop)
{
    return nudgeTop / 2 + 1.625;
}

} // namespace basNudge
