#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Replies of the households of a mail list: who answered, how many attend, notes, totals.
namespace basReplies
{

// One row of the reply list, cells as the list shows them.
struct Row {
    std::int32_t householdId = 0;
    QString name;
    QString attendees; // count and two blanks; blank while no answer is recorded
    QString rsvp;      // "X" once answered
    QString invited;   // members on the list and two blanks
};

// Households of the list with at least one member on it, ordered by name.
std::vector<Row> ReplyRows(std::int32_t listId);

// The attendance a text gives: a whole number from 0 to 32767; nothing for any other text.
std::optional<int> AttendanceFrom(const QString &text);
// A number that is no attendance (below 0, with a fraction or a separator, above 32767):
// refused with AttendanceRefusal. A text that is no number at all is passed over without a word.
bool IsRefusedAttendance(const QString &text);
extern const char *const AttendanceRefusal;

// Records the answer for the household on the list; false (nothing stored) when the text
// is not an attendance.
bool RecordAnswer(std::int32_t listId, std::int32_t householdId, const QString &text);

QString Notes(std::int32_t listId, std::int32_t householdId);
void SaveNotes(std::int32_t listId, std::int32_t householdId, const QString &notes);

// Whether the list's Inside envelope invites a guest per household.
bool AddGuests(std::int32_t listId);

// The five totals as shown; a total that could not be read is unset.
struct Totals {
    std::optional<QString> invitations;
    std::optional<QString> peopleInvited;
    std::optional<QString> returned;
    std::optional<QString> percent;
    std::optional<QString> attendees;
    bool guests = false;
};
Totals GetRSVPCounts(std::int32_t listId);

// "33.33%" for 1 of 3; "0%" unless both counts are above 0.
QString PercentReturned(double returned, double invitations);

// Clears counts, answer marks and notes of every household of the list.
void ResetReplies(std::int32_t listId);

} // namespace basReplies
