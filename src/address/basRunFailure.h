#pragma once

#include <QString>
#include <exception>

// What a print run that fell short tells the user: the failure's reason in their words and
// what they can do about it. The error log keeps its own, technical, row.
namespace basRunFailure
{

// A failure's reason: its own text for the user where it has one (a printout folder that
// cannot be made, a layout code that cannot be read), else the general one of its kind.
QString ReasonOf(const std::exception &e);
// Only inside a catch block: the reason of the failure being handled.
QString CurrentReason();
// Only inside a catch block: rethrows the failure being handled, a setting the printer refused
// now telling the user userText (unless it has its own words already).
[[noreturn]] void RethrowTold(const QString &userText);

// The envelopes of a type ("Outside", "RSVP") as the user names them.
QString EnvelopeWords(const QString &type);
// An envelope size, a nudge of a type, or a stored margin that is empty or no number.
QString SizeNotSetText(const QString &type);
QString NudgeNotSetText(const QString &type);
// Where a block of the current envelope goes could not be worked out: the setting it reads
// that is empty, as the user sets it again.
QString PlacementNotSetText();

// How the print screen tells a run that printed fewer than asked ("envelopes", "reply
// cards"): how many printed and why the rest did not.
QString UnprintedText(const QString &what, int printed, int asked, const QString &reason);
// Envelopes printed whose printed marks could not be stored.
QString UnmarkedText(const QString &reason);

} // namespace basRunFailure
