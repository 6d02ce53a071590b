#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The envelope settings of a mail list: which column each choice list of the print screen
// shows, how the stored values read back into rows, and the one-update save with its rules
// for the reply card's size, the children flags and the Max Envelopes count.
namespace basEnvelopeSettings
{

// The eleven choice lists, in the order they are filled.
enum Choice {
    AddressStyle,
    Children,
    Address,
    ReturnAddress,
    Nickname,
    Guests,
    Justified,
    SpellOutState,
    JustifiedRSVP,
    JustifiedReturn,
    OmitLastName,
    ChoiceCount
};

struct ChoiceRow {
    const char *caption;
    const char *value; // the stored value as the hidden column holds it
};

struct ChoiceList {
    const char *control;            // "cboAddressStyle"
    std::vector<ChoiceRow> rows;    // row 0 first
    int defaultRow;                 // chosen by a save when the list has no chosen row
};

const ChoiceList &List(Choice c);

// The envelope types whose settings the screen edits ("Outside", "Inside", "ThankYou",
// "Standard"); column names are built only from these.
bool IsEnvelopeType(const QString &type);

// "3" when both children flags are set, "2" for IncludeKids alone, "1" otherwise.
QString KidsChoice(const db::Value &includeKids, const db::Value &kidsOnSameLine);
// The two flags (IncludeKids, KidsOnSameLine) of a children caption: "None" neither,
// "On New Line" the first, anything else both.
std::pair<bool, bool> ChildrenFlags(const QString &caption);

// A size box's text as inches, in one number convention whatever the locale; nothing for a
// text that is not a number.
std::optional<double> SizeNumber(const QString &typed);
// What the screen says of a size box (what: "envelope width") whose text is not a number.
QString NotANumber(const QString &what, const QString &typed);

// The reply card's width: the number typed when it is from 1 to 11, else 9.25; the height:
// from 1 to 8.5, else 4.
double ReplyCardWidth(const QString &typed);
double ReplyCardHeight(const QString &typed);

// The count a Max Envelopes entry stands for wherever it is used: its number rounded to a
// whole (a half to the even neighbour); nothing for a text that is not a number.
std::optional<double> MaxEnvelopesValue(const QString &typed);
// A Max Envelopes entry as the count stored: 1 for anything that is not a number or is below
// 1, otherwise its value and at most 32767.
int MaxEnvelopesCount(const QString &typed);
// Whether the three boxes' texts differ (exact comparison), which is when a box that is left
// stores its value.
bool MaxEnvelopesDiffer(const QString &a, const QString &b, const QString &c);
// Stores the count of the entry as MaxEnvelopes and gives it back.
int SaveMaxEnvelopes(const QString &typed);

// What a list shows for one envelope type: the size boxes' texts (empty for a missing value)
// and, per choice list, the stored value to find among its rows (empty matches no row).
struct FieldValues {
    QString width, height, rsvpWidth, rsvpHeight;
    std::array<QString, ChoiceCount> choices;
};
// Reads the list's row; nullopt when the list has no row. Throws db::Error on failure.
std::optional<FieldValues> GetFieldValues(std::int32_t mailListID, const QString &envelopeType);
// The row a stored value chooses in its list; -1 when none matches.
int RowOf(Choice c, const QString &storedValue);

// What the screen holds at a save: the size boxes' texts and, per list, the chosen row
// (-1 when none is chosen).
struct SaveInput {
    QString width, height, rsvpWidth, rsvpHeight;
    std::array<int, ChoiceCount> rows{};
};
// The user chose "Return on Front": the return address is then left-justified as well.
void ApplyReturnOnFront(SaveInput &input);
// One update of the list's row with every setting of the type, the reply card's size and
// justification and the changed flag. A width or height that is not a number, or a failing
// update, saves nothing, logs one row and answers false.
bool SaveMailListInfo(std::int32_t mailListID, const QString &envelopeType, const SaveInput &input);

} // namespace basEnvelopeSettings
