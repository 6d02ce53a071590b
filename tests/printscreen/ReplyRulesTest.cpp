/*
 * Tests the reply bookkeeping of basReplies against a temporary data folder: each test starts with
 * one new list, and add() puts households with a chosen number of members on it. The tests check
 * the RSVP totals and the per-household reply rows before and after answers, which answer texts
 * are recorded or refused, how notes round-trip, and that a reset touches only one list. A last
 * test checks the percentage text directly.
 */
#include "printscreen/basReplies.h"

#include "AddressData.h"
#include "store/basGlobal.h"

#include <gtest/gtest.h>

using namespace AddressData;

namespace
{

struct ReplyTest : ::testing::Test {
    TempAppFolder folder;
    // Id of the list made in SetUp; every helper and check in the fixture uses it.
    std::int32_t list = 0;

    void SetUp() override
    {
        FastWrites();
        list = AddList();
    }

    // Members are tied to the list by their own tblMailListMember rows, so with members = 0 the
    // household is on the list but has no member rows, which the second test uses for a household
    // that is counted but not listed.
    std::int32_t add(const QString &name, int members)
    {
        const std::int32_t h =
            AddHousehold({QStringLiteral("1 Main St"), {}, QStringLiteral("X"), {}, {}, {}});
        SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), name);
        std::vector<std::int32_t> ms;
        for (int i = 0; i < members; ++i)
            ms.push_back(AddMember(h, QStringLiteral("Mr."), QStringLiteral("A"), {}, name,
                                   QStringLiteral("M"), Head));
        PutOnList(list, h, {});
        for (std::int32_t m : ms)
            basGlobal::DataDb->execute(
                QStringLiteral(
                    "INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (?, ?, ?)"),
                {list, h, m});
        return h;
    }
};

TEST_F(ReplyTest, AnEmptyListHasZeroTotals)
{
    const auto t = basReplies::GetRSVPCounts(list);
    EXPECT_EQ(*t.invitations, QStringLiteral("0"));
    EXPECT_EQ(*t.returned, QStringLiteral("0"));
    EXPECT_EQ(*t.attendees, QStringLiteral("0"));
    EXPECT_EQ(*t.peopleInvited, QStringLiteral("0"));
    EXPECT_EQ(*t.percent, QStringLiteral("0%"));
    EXPECT_TRUE(basReplies::ReplyRows(list).empty());
}

TEST_F(ReplyTest, AnswersShowInRowsAndTotals)
{
    const std::int32_t a = add(QStringLiteral("Adams"), 3);
    const std::int32_t b = add(QStringLiteral("Brown"), 2);
    add(QStringLiteral("Clark"), 0); // on the list without members: counted, not listed

    auto rows = basReplies::ReplyRows(list);
    ASSERT_EQ(rows.size(), 2u);
    // The counts in a row carry two trailing spaces; a household with no answer has empty attendee
    // and RSVP texts.
    EXPECT_EQ(rows[0].invited, QStringLiteral("3  "));
    EXPECT_EQ(rows[0].attendees, QString());
    EXPECT_EQ(rows[0].rsvp, QString());

    EXPECT_TRUE(basReplies::RecordAnswer(list, a, QStringLiteral("7")));
    // Zero is a real answer: it marks the RSVP and adds to the returned count, though not to the
    // attendees.
    EXPECT_TRUE(basReplies::RecordAnswer(list, b, QStringLiteral("0"))); // 0 is an answer
    rows = basReplies::ReplyRows(list);
    EXPECT_EQ(rows[0].attendees, QStringLiteral("7  "));
    EXPECT_EQ(rows[0].rsvp, QStringLiteral("X"));
    EXPECT_EQ(rows[1].attendees, QStringLiteral("0  "));
    EXPECT_EQ(rows[1].rsvp, QStringLiteral("X"));

    // Three households are on the list (Clark included), two answered, 7 + 0 attendees, 3 + 2
    // members invited, and 2 of 3 returned gives 66.67%.
    auto t = basReplies::GetRSVPCounts(list);
    EXPECT_EQ(*t.invitations, QStringLiteral("3"));
    EXPECT_EQ(*t.returned, QStringLiteral("2"));
    EXPECT_EQ(*t.attendees, QStringLiteral("7"));
    EXPECT_EQ(*t.peopleInvited, QStringLiteral("5"));
    EXPECT_EQ(*t.percent, QStringLiteral("66.67%"));
    EXPECT_FALSE(t.guests);

    SetListColumn(list, QStringLiteral("ysnInsideIncludeGuest"), true);
    t = basReplies::GetRSVPCounts(list);
    // With guests on, each of the three households adds one person: 5 + 3 = 8.
    EXPECT_EQ(*t.peopleInvited, QStringLiteral("8")); // one guest per household of the list
    EXPECT_TRUE(t.guests);
}

TEST_F(ReplyTest, OnlyWholeNumbersInRangeAreAnswers)
{
    const std::int32_t a = add(QStringLiteral("Adams"), 1);
    // Numbers that are no count are refused aloud; other texts are passed over quietly.
    const struct {
        const char *typed;
        bool refused;
    } bad[] = {{"", false},    {"abc", false},  {"x", false},    {"-1", true},     {"-0", true},
               {"2.5", true},  {"1e3", true},   {"32768", true}, {"1,000", true},  {" -7 ", true}};
    for (const auto &b : bad) {
        SCOPED_TRACE(b.typed);
        EXPECT_FALSE(basReplies::RecordAnswer(list, a, QString::fromLatin1(b.typed)));
        EXPECT_EQ(basReplies::IsRefusedAttendance(QString::fromLatin1(b.typed)), b.refused);
    }
    // Surrounding spaces and leading zeros are accepted, and 32767 is the largest count taken.
    for (const char *good : {"0", " 12 ", "007", "32767"})
        EXPECT_FALSE(basReplies::IsRefusedAttendance(QString::fromLatin1(good))) << good;
    EXPECT_EQ(*basReplies::GetRSVPCounts(list).returned, QStringLiteral("0"));
    EXPECT_TRUE(basReplies::RecordAnswer(list, a, QStringLiteral("32767")));
    EXPECT_EQ(*basReplies::GetRSVPCounts(list).attendees, QStringLiteral("32767"));
}

TEST_F(ReplyTest, NotesRoundTripExactlyAndResetClearsOnlyThisList)
{
    const std::int32_t a = add(QStringLiteral("Adams"), 1);
    const std::int32_t other = AddList(QStringLiteral("Other"));
    PutOnList(other, a, {});
    // Quotes, CRLF, apostrophes, a non-ASCII letter and SQL-like text must all come back
    // unchanged.
    const QString notes =
        QStringLiteral("He said \"1,000\"\r\nO'Brien's 007 vase, Müller'); DROP TABLE tblMember;--");
    basReplies::SaveNotes(list, a, notes);
    basReplies::SaveNotes(other, a, QStringLiteral("kept"));
    basReplies::RecordAnswer(list, a, QStringLiteral("4"));
    basReplies::RecordAnswer(other, a, QStringLiteral("2"));
    EXPECT_EQ(basReplies::Notes(list, a), notes);

    // The same household is on both lists with its own notes and answer; the reset clears only
    // this list's.
    basReplies::ResetReplies(list);
    EXPECT_EQ(basReplies::Notes(list, a), QString());
    EXPECT_EQ(*basReplies::GetRSVPCounts(list).returned, QStringLiteral("0"));
    EXPECT_EQ(basReplies::Notes(other, a), QStringLiteral("kept"));
    EXPECT_EQ(*basReplies::GetRSVPCounts(other).attendees, QStringLiteral("2"));
}

TEST(PercentReturned, TwoDecimalsOrZero)
{
    // Two decimals are shown (1/3 gives 33.33%); with nothing returned or nobody invited the
    // result is a plain "0%" instead of a division.
    EXPECT_EQ(basReplies::PercentReturned(1, 3), QStringLiteral("33.33%"));
    EXPECT_EQ(basReplies::PercentReturned(3, 3), QStringLiteral("100.00%"));
    EXPECT_EQ(basReplies::PercentReturned(0, 3), QStringLiteral("0%"));
    EXPECT_EQ(basReplies::PercentReturned(2, 0), QStringLiteral("0%"));
}

} // namespace
