/*
 * Reads, stores and steps a mail list's nudges, and places the nudge screen's mock-up labels and
 * strokes. Column names are built from an envelope prefix and must pass checked before they are
 * spliced into SQL text. Values always travel as bound parameters. Stored cells become box texts
 * through boxText and NudgeText, so the screen shows one rounded form. MockupLayout combines the
 * fixed home rectangles with guide and placeholder strokes, and addClear trims every guide around
 * the caption. ShownLabel keeps a moved label's caption visible inside its room.
 */
#include "printout/basNudge.h"

#include "platform/db/Value.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace basNudge
{

namespace
{
// Column names cannot be bound as parameters, so each one spliced into the SQL must pass
// IsSafeName. Otherwise invalid_argument is thrown before any query runs.
QString checked(const QString &column)
{
    if (!basUtilities::IsSafeName(column))
        throw std::invalid_argument("not a column name");
    return column;
}

// A Null or empty cell gives "0" and a number is rounded by NudgeText. Text is parsed first, and
// text that is not a number also shows as "0".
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
    // Options outside 0 to 4 give the empty text instead of reading past the table.
    return option >= 0 && option < 5 ? QString::fromLatin1(kPrefixes[option]) : QString();
}

QString NudgeColumn(const QString &prefix, Part part, bool top)
{
    // For example, prefix "Standard" with Part::Return and top false gives
    // "StandardReturnNudgeLeft".
    return prefix + (part == Part::Address ? QStringLiteral("Address") : QStringLiteral("Return")) +
           (top ? QStringLiteral("NudgeTop") : QStringLiteral("NudgeLeft"));
}

QString CenterColumn(const QString &prefix, Part part)
{
    // For example, prefix "RSVP" with Part::Address gives "ysnRSVPCenterJustified".
    return QStringLiteral("ysn") + prefix +
           (part == Part::Address ? QStringLiteral("CenterJustified") : QStringLiteral("CenterJustifiedReturn"));
}

std::optional<Nudges> ReadNudges(std::int32_t mailListID, const QString &prefix)
{
    basUtilities::OpenDataDb();
    // The select order is address top, address left, return left, return top, return centre, then
    // address centre. The field indexes read below depend on this order, so the two must change
    // together.
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM tblMailList WHERE MailListID = ?")
                            .arg(checked(NudgeColumn(prefix, Part::Address, true)),
                                 checked(NudgeColumn(prefix, Part::Address, false)),
                                 checked(NudgeColumn(prefix, Part::Return, false)),
                                 checked(NudgeColumn(prefix, Part::Return, true)),
                                 checked(CenterColumn(prefix, Part::Return)),
                                 checked(CenterColumn(prefix, Part::Address)));
    db::Recordset rs = basGlobal::DataDb->openSnapshot(sql, {mailListID});
    // A missing row gives no value, which lets the caller tell a missing list from one whose
    // nudges are all 0.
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
    // The count of changed rows is what reports a missing list. Left and top are bound in the
    // order of the SET list, left first.
    return basGlobal::DataDb->execute(sql, {left, top, mailListID}) > 0;
}

std::optional<double> NudgeNumber(const QString &text)
{
    double d = 0;
    // Infinity and NaN are refused along with unparsable text, so an accepted nudge is always
    // finite.
    if (!db::parseNumber(text, &d) || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString NudgeText(double value)
{
    // Quarter steps from a typed value add up in binary; a ten-thousandth is finer than any
    // printer places a line.
    double rounded = std::round(value * 10000.0) / 10000.0;
    // A tiny negative such as -0.00001 rounds to -0. Comparing equal to 0 catches both zeros and
    // stores a plain 0.
    if (rounded == 0)
        rounded = 0; // no "-0"
    return db::formatNumber(rounded);
}

std::optional<double> Step(double value, Part part, bool positive)
{
    // Return example: 0.75 steps up to 1.0, and at 1.0 the next up arrow gives no value. A typed
    // 1.1 still steps down to 0.85.
    const double limit = part == Part::Address ? 2.0 : 1.0;
    if (positive)
        return value < limit ? std::optional<double>(value + 0.25) : std::nullopt;
    return value > -limit ? std::optional<double>(value - 0.25) : std::nullopt;
}

double ReturnLabelLeft(double nudgeLeft, bool centred)
{
    // The nudge is halved for the half-scale mock-up. The added offsets equal the left edges of
    // ReturnCentredHome and ReturnHome, so a nudge of 0 shows the label at its home place.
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

QRectF MockupFace()
{
    return QRectF(0.146, 0.083, 5.615, 4.49);
}

QRectF MockupStamp()
{
    const QRectF face = MockupFace();
    // The stamp is placed relative to the face's right and top edges, so it follows MockupFace.
    return QRectF(face.right() - 0.58, face.top() + 0.1, 0.45, 0.52);
}

QRectF AddressHome()
{
    return QRectF(1.365, 1.625, 3.281, 1.448);
}

QRectF ReturnHome()
{
    return QRectF(0.28, 0.208, 1.896, 0.823);
}

QRectF ReturnCentredHome()
{
    return QRectF(2.083, 0.208, 1.896, 0.823);
}

QRect ShownLabel(const QRect &box, const QRect &room, const QSize &caption)
{
    // Each need is capped at the room's size, so a caption larger than the room needs only the
    // whole room.
    const int needW = std::min(caption.width(), room.width());
    const int needH = std::min(caption.height(), room.height());
    QRect at = box;
    // As far in as the part inside the room takes to hold the caption, no further.
    if (at.left() > room.right() + 1 - needW)
        at.moveLeft(room.right() + 1 - needW);
    if (at.right() < room.left() + needW - 1)
        at.moveRight(room.left() + needW - 1);
    if (at.top() > room.bottom() + 1 - needH)
        at.moveTop(room.bottom() + 1 - needH);
    if (at.bottom() < room.top() + needH - 1)
        at.moveBottom(room.top() + needH - 1);
    // The moved box is clipped to the room, so only its overlap with the room is returned.
    return at & room;
}

namespace
{
// A line with the part that would run through `keep` left out: none, one or two pieces.
void addClear(std::vector<EnvelopeStroke> &to, EnvelopeStroke line, const QRectF &keep)
{
    // Thickness counts in the test. A horizontal line at y 1.0 of width 0.02 stays whole when
    // keep's top is above 1.01 or its bottom is below 0.99.
    const double half = line.width / 2;
    // Equal y ends mean horizontal, and every other stroke is handled as vertical.
    const bool horizontal = line.y1 == line.y2;
    const double across = horizontal ? line.y1 : line.x1;
    const double lo = horizontal ? keep.top() : keep.left(), hi = horizontal ? keep.bottom() : keep.right();
    if (keep.isEmpty() || across + half < lo || across - half > hi) {
        to.push_back(line);
        return;
    }
    const double from = horizontal ? std::min(line.x1, line.x2) : std::min(line.y1, line.y2);
    const double until = horizontal ? std::max(line.x1, line.x2) : std::max(line.y1, line.y2);
    const double cutFrom = horizontal ? keep.left() : keep.top();
    const double cutUntil = horizontal ? keep.right() : keep.bottom();
    // Pieces a thousandth of an inch long or shorter are dropped, so a cut that reaches the line's
    // end leaves no speck.
    const auto piece = [&](double a, double b) {
        if (b - a <= 0.001)
            return;
        EnvelopeStroke s = line;
        if (horizontal) {
            s.x1 = a;
            s.x2 = b;
        } else {
            s.y1 = a;
            s.y2 = b;
        }
        to.push_back(s);
    };
    // These are the part before the cut and the part after it. When keep spans the whole line,
    // both pieces are empty and nothing is added.
    piece(from, std::min(until, cutFrom));
    piece(std::max(from, cutUntil), until);
}
} // namespace

EnvelopeLayout MockupLayout(const Mockup &m)
{
    const QRectF face = MockupFace();
    const QPointF origin = face.topLeft();
    EnvelopeFace f;
    // The outline starts at 0,0 because each rectangle below is moved by -origin into face
    // coordinates.
    f.outline = {0, 0, face.width(), face.height()};
    f.edge = 0.02;
    if (m.flap)
        f.flap = EnvelopeFace::Edge::Top;
    if (m.stamp) {
        const QRectF stamp = MockupStamp().translated(-origin);
        f.stamp = EnvelopeBox{stamp.left(), stamp.top(), stamp.width(), stamp.height()};
    }

    // Each guide pair crosses at the middle of its home place: 1 and 2 the address (grey),
    // 4 and 3 the return address at the upper left, 5 and 6 the centred one.
    const struct {
        int horizontal, vertical;
        QRectF home;
        std::int64_t color;
    } pairs[] = {{1, 2, AddressHome(), 0x808080}, {4, 3, ReturnHome(), 0}, {5, 6, ReturnCentredHome(), 0}};
    // The caption stands clear of every line, a little room around it.
    const QRectF keep = m.caption.isEmpty() ? QRectF() : m.caption.translated(-origin).adjusted(-0.03, -0.03, 0.03, 0.03);
    for (const auto &g : pairs) {
        const QRectF h = g.home.translated(-origin);
        // guides is indexed by the pair numbers 1 to 6, and index 0 is never read.
        if (m.guides[g.horizontal])
            addClear(f.guides, {h.left(), h.center().y(), h.right(), h.center().y(), 0.01, g.color}, keep);
        if (m.guides[g.vertical])
            addClear(f.guides, {h.center().x(), h.top(), h.center().x(), h.bottom(), 0.01, g.color}, keep);
    }

    // The block's lines below its label's caption, left-aligned or centred as it prints, where
    // they stand inside the label's box as shown.
    const bool address = m.part == Part::Address;
    // The box keeps its home size and only its corner moves to m.at, so the placeholders follow
    // the nudge.
    const QRectF box(m.at - origin, (address ? AddressHome() : ReturnHome()).size());
    const QRectF shown = m.shown.isEmpty() ? box : m.shown.translated(-origin);
    const double first = address ? 0.62 : 0.34, pitch = address ? 0.25 : 0.16, margin = address ? 0.15 : 0.1;
    const double thickness = address ? 0.06 : 0.04;
    const double widths[] = {0.75, 0.9, 0.6};
    for (int i = 0; i < 3; ++i) {
        // Address example: the width is 3.281 minus two 0.15 margins, which is 2.981. The middle
        // line is then 0.9 × 2.981 ≈ 2.683 long, at box top + 0.87.
        const double length = widths[i] * (box.width() - 2 * margin);
        const double left = m.centred ? box.center().x() - length / 2 : box.left() + margin;
        const double y = box.top() + first + pitch * i;
        // Each line is clipped to the shown box less half a margin on each side. It is dropped
        // when less than 0.05 inch is left, when it pokes outside the shown box vertically, or
        // when it touches the padded caption.
        const double from = std::max(left, shown.left() + margin / 2);
        const double until = std::min(left + length, shown.right() - margin / 2);
        const bool inside = y - thickness / 2 > shown.top() && y + thickness / 2 < shown.bottom();
        const bool onCaption = !keep.isEmpty() && y + thickness / 2 >= keep.top() && y - thickness / 2 <= keep.bottom();
        if (inside && !onCaption && until - from > 0.05)
            f.placeholders.push_back({from, y, until, y, thickness, 0x505050});
    }

    // Only the face is filled. The layout carries no text blocks, and the placeholders stand in
    // for them.
    EnvelopeLayout layout;
    layout.face = f;
    return layout;
}

} // namespace basNudge
