#pragma once

#include "address/EnvelopeLayout.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The rules of the nudge screen: the columns of a type's nudges and centre flags, reading and
// storing them for a mail list, the arrow steps and their limits, and where the mock-up's
// labels stand. No widgets here. Nudges are inches, shown and read in one number convention
// whatever the locale.
namespace basNudge
{

// The column prefix of an envelope option: 0 "Outside", 1 "InSide", 2 "ThankYou",
// 3 "Standard", 4 "RSVP"; the empty text for any other option.
QString NudgeEnvelopeType(int option);

enum class Part { Address, Return };

// T & "AddressNudgeLeft", T & "AddressNudgeTop", T & "ReturnNudgeLeft", T & "ReturnNudgeTop".
QString NudgeColumn(const QString &prefix, Part part, bool top);
// "ysn" & T & "CenterJustified" for the address, & "CenterJustifiedReturn" for the return.
QString CenterColumn(const QString &prefix, Part part);

struct Nudges {
    QString addressLeft = QStringLiteral("0");
    QString addressTop = QStringLiteral("0");
    QString returnLeft = QStringLiteral("0");
    QString returnTop = QStringLiteral("0");
    bool addressCenter = false;
    bool returnCenter = false;
};
// The list's nudges and centre flags for the prefix, as the boxes show them; a Null reads as
// 0 and unticked. No value when the list has no row.
std::optional<Nudges> ReadNudges(std::int32_t mailListID, const QString &prefix);
// Stores the two nudges of one part. False, and nothing stored, when the list has no row.
bool StoreNudges(std::int32_t mailListID, const QString &prefix, Part part, double left, double top);

// A box's text as a nudge; no value for a text that is not a number.
std::optional<double> NudgeNumber(const QString &text);
// The shortest decimal form: "0.25", "-1.5", "2".
QString NudgeText(double value);

// One arrow step from value: towards positive (right, down) or negative (left, up). The limit
// (2 inches for the address, 1 for the return address) is tested before the step, so a value
// inside it always steps by a quarter inch. No value when the arrow is at its limit.
std::optional<double> Step(double value, Part part, bool positive);

// The mock-up is at half scale; positions in inches from the window's top left.
double ReturnLabelLeft(double nudgeLeft, bool centred);
double ReturnLabelTop(double nudgeTop);
double AddressLabelLeft(double nudgeLeft);
double AddressLabelTop(double nudgeTop);

// The mock-up's design places: the envelope face, its stamp and the labels' home places.
QRectF MockupFace();
QRectF MockupStamp();
QRectF AddressHome();
QRectF ReturnHome();
QRectF ReturnCentredHome();

// Where a label whose box stands at `box` is shown: its part inside `room`, moved in as far as
// it takes for that part to hold `caption` whole (a nudge typed past the arrows' limits too).
QRect ShownLabel(const QRect &box, const QRect &room, const QSize &caption);

// What the mock-up shows: the block of the part being nudged, with its label's top-left
// corner at the given place (inches from the window's top left), the stamp or the flap and
// the guide lines 1 to 6 that are on show. The block's lines are drawn only inside the label's
// box as shown and below its caption; no line runs through the caption.
struct Mockup {
    Part part = Part::Address;
    QPointF at;
    bool centred = false;
    bool stamp = true;
    bool flap = false;
    std::array<bool, 7> guides{}; // 1 to 6
    QRectF shown;   // the label's box as shown; empty: the whole box at `at`
    QRectF caption; // where the label's caption stands; empty: nowhere
};
// The mock-up's envelope as a layout, in inches from the face's top-left corner; the block's
// lines are placeholders inside its label's box.
EnvelopeLayout MockupLayout(const Mockup &mockup);

} // namespace basNudge
