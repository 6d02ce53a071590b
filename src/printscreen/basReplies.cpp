/*
 * Reads and writes the reply state of each household on a mail list, kept in tblMailListHouseHold.
 * ReplyRows builds the display rows. AttendanceFrom is the single parse of a typed attendance, and
 * IsRefusedAttendance and RecordAnswer both rest on it. Notes and SaveNotes read and write one
 * household's note. GetRSVPCounts gathers the totals, each under guarded so that one failing query
 * leaves only that total unset. ResetReplies clears counts, marks and notes for a whole list.
 */
#include "printscreen/basReplies.h"

#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QLocale>
#include <QRegularExpression>

namespace basReplies
{

namespace
{

// Opens the data database before handing back the global connection, so each statement run here
// finds it open whatever ran before.
db::Connection &data()
{
    basUtilities::OpenDataDb();
    return *basGlobal::DataDb;
}

const QString kTable = QStringLiteral("tblMailListHouseHold");

// Any exception thrown by f becomes nullopt, so a total whose query fails shows as unset instead
// of ending GetRSVPCounts.
template <typename F> std::optional<QString> guarded(F f)
{
    try {
        return f();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

std::vector<Row> ReplyRows(std::int32_t listId)
{
    // The member must belong to the household of its list row to count for it.
    db::Recordset rs = data().openSnapshot(
        QStringLiteral(
            "SELECT * FROM (SELECT h.HouseHoldID, h.HouseHoldName, lh.ysnRSVP, lh.RSVPcount,"
            " (SELECT count(*) FROM tblMailListMember m JOIN tblMember mm ON mm.MemberID = m.MemberID"
            "  WHERE m.MailListID = lh.MailListID AND m.HouseholdID = h.HouseHoldID"
            "  AND mm.HouseholdID = h.HouseHoldID) AS Invited"
            " FROM tblHouseHold h JOIN tblMailListHouseHold lh ON lh.HouseholdID = h.HouseHoldID"
            " WHERE lh.MailListID = ?) WHERE Invited > 0"
            " ORDER BY HouseHoldName COLLATE READING, HouseHoldID"),
        {listId});
    std::vector<Row> rows;
    // recordCount only sizes the reservation; the loop reads to eof, so a low or zero estimate
    // loses no rows.
    rows.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Row r;
        r.householdId = static_cast<std::int32_t>(rs.field(0).toInt());
        r.name = rs.field(1).toString();
        const bool answered = rs.field(2).toBool();
        const db::Value count = rs.field(3);
        // The attendees cell stays blank for an unanswered household with a count of 0. An
        // answered household shows its count even when it is 0 ("0  "), and an unanswered one with
        // a count such as 3 shows it too.
        if (!count.isBlank() && (answered || count.toDouble() != 0))
            r.attendees = basUtilities::CountText(count.toDouble()) + QStringLiteral("  ");
        if (answered)
            r.rsvp = QStringLiteral("X");
        // Invited is the subquery's count of this household's members on the list.
        r.invited = basUtilities::CountText(rs.field(4).toDouble()) + QStringLiteral("  ");
        rows.push_back(std::move(r));
    }
    return rows;
}

const char *const AttendanceRefusal = "The number of people who will attend is typed in digits only: a whole number from 0 to 32767.";

std::optional<int> AttendanceFrom(const QString &text)
{
    // One to five digits after trimming: signs, fractions, separators and empty text never match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const int n = t.toInt();
    // Five digits reach 99999, so e.g. "40000" passes the pattern and is refused here.
    if (n > 32767)
        return std::nullopt;
    return n;
}

bool IsRefusedAttendance(const QString &text)
{
    // Refused only when the text reads as a number but not as an attendance: "-3" or "2.5" is
    // refused, "abc" is not.
    return db::parseNumber(text) && !AttendanceFrom(text);
}

bool RecordAnswer(std::int32_t listId, std::int32_t householdId, const QString &text)
{
    const std::optional<int> n = AttendanceFrom(text);
    if (!n)
        return false;
    // The count and the answered flag are set together, so an entry of "0" still marks the
    // household as answered.
    data().execute(QStringLiteral("UPDATE tblMailListHouseHold SET RSVPcount = ?, ysnRSVP = 1"
                                  " WHERE MailListID = ? AND HouseholdID = ?"),
                   {*n, listId, householdId});
    return true;
}

QString Notes(std::int32_t listId, std::int32_t householdId)
{
    return basUtilities::LookupValue(QStringLiteral("MailListHouseHoldNotes"), kTable,
                                     QStringLiteral("MailListID = ? AND HouseholdID = ?"),
                                     {listId, householdId})
        .toString();
}

void SaveNotes(std::int32_t listId, std::int32_t householdId, const QString &notes)
{
    data().execute(QStringLiteral("UPDATE tblMailListHouseHold SET MailListHouseHoldNotes = ?"
                                  " WHERE MailListID = ? AND HouseholdID = ?"),
                   {notes, listId, householdId});
}

bool AddGuests(std::int32_t listId)
{
    return basUtilities::LookupValue(QStringLiteral("ysnInsideIncludeGuest"), QStringLiteral("tblMailList"),
                                     QStringLiteral("MailListID = ?"), {listId})
        .toBool();
}

QString PercentReturned(double returned, double invitations)
{
    // The C locale always writes a point: 1 of 3 gives "33.33%" whatever the system's separator.
    if (returned > 0 && invitations > 0)
        return QLocale::c().toString(returned / invitations * 100.0, 'f', 2) + QStringLiteral("%");
    return QStringLiteral("0%");
}

Totals GetRSVPCounts(std::int32_t listId)
{
    Totals t;
    const db::Params list{listId};
    using basUtilities::CountText;
    // Invitations counts the list's household rows; returned, below, counts those with ysnRSVP
    // set.
    t.invitations = guarded([&] {
        return CountText(basUtilities::CountRows(kTable, QStringLiteral("MailListID = ?"), list).toDouble());
    });
    t.returned = guarded([&] {
        return CountText(
            basUtilities::CountRows(kTable, QStringLiteral("MailListID = ? AND ysnRSVP <> 0"), list).toDouble());
    });
    // Attendees is the sum of RSVPcount over the list's households.
    t.attendees = guarded([&] {
        return CountText(basUtilities::SumValue(QStringLiteral("RSVPcount"), kTable, QStringLiteral("MailListID = ?"),
                                                list)
                             .toDouble());
    });
    t.peopleInvited = guarded([&] {
        // Set inside the guard, so a failing lookup leaves guests false as well as peopleInvited
        // unset.
        t.guests = AddGuests(listId);
        std::int64_t people = basUtilities::CountRows(QStringLiteral("tblMailListMember"),
                                                      QStringLiteral("MailListID = ?"), list)
                                  .toInt();
        // With guests, each household row adds one person: 5 members over 2 households gives 7.
        if (t.guests)
            people += basUtilities::CountRows(kTable, QStringLiteral("MailListID = ?"), list).toInt();
        return CountText(double(people));
    });
    // The percent is read back from the shown totals; an unset or unreadable total counts as 0,
    // which gives "0%".
    double returned = 0;
    double invitations = 0;
    if (t.returned)
        db::parseNumber(*t.returned, &returned);
    if (t.invitations)
        db::parseNumber(*t.invitations, &invitations);
    t.percent = PercentReturned(returned, invitations);
    return t;
}

void ResetReplies(std::int32_t listId)
{
    // Notes are emptied along with the counts and flags, for every household row of the list at
    // once.
    data().execute(QStringLiteral("UPDATE tblMailListHouseHold SET RSVPcount = 0, ysnRSVP = 0,"
                                  " MailListHouseHoldNotes = '' WHERE MailListID = ?"),
                   {listId});
}

} // namespace basReplies
