/*
 * Tests the envelope settings of the print screen: how typed reply card sizes and envelope counts
 * are read, how the children choice maps to two flags, the rule for a return address on the front,
 * and how one save writes a type's settings to tblMailList. Each test starts from a fresh
 * temporary app folder holding two lists; the second list, "Other", is never saved to and shows
 * that a save touches only its own row. The helpers read stored columns and whole rows, count
 * error log rows, and build a SaveInput equal to what the screen loaded, so a test changes only
 * the field it checks.
 */
#include "AddressData.h"

#include "printscreen/basEnvelopeSettings.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <gtest/gtest.h>
#include <memory>

using namespace basEnvelopeSettings;
using db::Value;

namespace
{

class EnvelopeSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>();
        AddressData::FastWrites();
        list = AddressData::AddList(QStringLiteral("Wedding"));
        // The row of this list is compared before and after saves to the first list, to show that
        // they leave it unchanged.
        other = AddressData::AddList(QStringLiteral("Other"));
    }

    Value column(const QString &name, std::int32_t id = 0)
    {
        // An id of 0 picks the fixture's list. The column name is joined into the SQL text and
        // only the id is bound, so callers pass fixed column names only.
        return basGlobal::DataDb->queryValue(QStringLiteral("SELECT ") + name +
                                                 QStringLiteral(" FROM tblMailList WHERE MailListID = ?"),
                                             {id ? id : list});
    }

    // Every column of a list's row, as text.
    QStringList row(std::int32_t id)
    {
        db::Recordset rs = basGlobal::DataDb->openSnapshot(
            QStringLiteral("SELECT * FROM tblMailList WHERE MailListID = ?"), {id});
        QStringList out;
        // Each field becomes "name=value", so comparing two results catches a change in any
        // column, the Changed flag included.
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs.fieldName(i) + QLatin1Char('=') + rs.field(i).toString();
        return out;
    }

    long long errorRows(const QString &routine)
    {
        // The log row a failing save writes carries the placeholders 'UNK', 'UNK' and 'XXX' and
        // the form PrintEnvelopes, so this count grows by one for each failure of the named
        // routine.
        return basGlobal::DataDb
            ->queryValue(QStringLiteral("SELECT count(*) FROM tblErrorLog WHERE Routine = ? AND Form = ? AND "
                                        "ErrorNumber = 'UNK' AND ErrorDescription = 'UNK' AND LineNumber = 'XXX'"),
                         {routine, QStringLiteral("PrintEnvelopes")})
            .toInt();
    }

    // What the screen holds right after it loaded the list for the type.
    SaveInput shown(const QString &T)
    {
        const auto f = GetFieldValues(list, T);
        EXPECT_TRUE(f.has_value());
        SaveInput in;
        in.width = f->width;
        in.height = f->height;
        in.rsvpWidth = f->rsvpWidth;
        in.rsvpHeight = f->rsvpHeight;
        for (int i = 0; i < ChoiceCount; ++i)
            in.rows[i] = RowOf(Choice(i), f->choices[i]);
        return in;
    }

    std::unique_ptr<TempAppFolder> folder;
    std::int32_t list = 0;
    std::int32_t other = 0;
};

TEST_F(EnvelopeSettings, ReplyCardSizeFallsBackOutsideItsRange)
{
    struct Case {
        const char *typed;
        double width, height;
    };
    // Width accepts 1 to 11 and falls back to 9.25; height accepts 1 to 8.5 and falls back to 4.
    // For example, "11" keeps width 11 but gives height 4, and "8.6" keeps width 8.6 but gives
    // height 4. Text that is empty, not a number, zero, negative or overflowing, like "1e400",
    // falls back. Spaces around " 5 " are ignored.
    const Case cases[] = {
        {"0.5", 9.25, 4}, {"12", 9.25, 4},   {"abc", 9.25, 4}, {"", 9.25, 4},    {"1", 1, 1},
        {"11", 11, 4},    {"8.5", 8.5, 8.5}, {"8.6", 8.6, 4},  {"0", 9.25, 4},   {"1,000", 9.25, 4},
        {"3,5", 9.25, 4}, {" 5 ", 5, 5},     {"-3", 9.25, 4},  {"1e400", 9.25, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_DOUBLE_EQ(ReplyCardWidth(QString::fromLatin1(c.typed)), c.width);
        EXPECT_DOUBLE_EQ(ReplyCardHeight(QString::fromLatin1(c.typed)), c.height);
    }

    // Stored and read back as the screen shows them.
    SaveInput in = shown(QStringLiteral("Outside"));
    in.rsvpWidth = QStringLiteral("12");
    in.rsvpHeight = QStringLiteral("8.5");
    ASSERT_TRUE(SaveMailListInfo(list, QStringLiteral("Outside"), in));
    const auto f = GetFieldValues(list, QStringLiteral("Outside"));
    // A width of 12 is outside the range, so it is stored as the fallback and read back as the
    // text "9.25". A height of 8.5 is the top of its range and is kept.
    EXPECT_EQ(f->rsvpWidth, QStringLiteral("9.25"));
    EXPECT_EQ(f->rsvpHeight, QStringLiteral("8.5"));
}

TEST_F(EnvelopeSettings, MaxEnvelopesIsAWholeCountOfAtLeastOne)
{
    struct Case {
        const char *typed;
        int count;
    };
    // Halves round to even: "2.5" gives 2 and "3.5" gives 4. Anything below 1 or not a number
    // gives 1. "1,000" reads as 1000 with its group separator, while "3,5" is no number. "40000"
    // is capped at 32767.
    const Case cases[] = {{"0", 1},     {"-5", 1},         {"abc", 1},         {"", 1},     {"2.5", 2},
                          {"3.5", 4},   {"7", 7},          {"25", 25},         {"0.6", 1},  {"1,000", 1000},
                          {"007", 7},   {"40000", 32767},  {"1e400", 1},       {"3,5", 1},  {"'); DROP TABLE x;--", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(MaxEnvelopesCount(QString::fromLatin1(c.typed)), c.count);
    }

    // The save returns the count it wrote to SystemDefaults, 1 for text that is not a number.
    EXPECT_EQ(SaveMaxEnvelopes(QStringLiteral("25")), 25);
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT MaxEnvelopes FROM SystemDefaults")).toInt(), 25);
    EXPECT_EQ(SaveMaxEnvelopes(QStringLiteral("abc")), 1);
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT MaxEnvelopes FROM SystemDefaults")).toInt(), 1);

    EXPECT_FALSE(MaxEnvelopesDiffer(QStringLiteral("25"), QStringLiteral("25"), QStringLiteral("25")));
    // The texts are compared as typed, so a trailing space or a leading zero counts as a
    // difference even when the counts are the same.
    EXPECT_TRUE(MaxEnvelopesDiffer(QStringLiteral("25"), QStringLiteral("25 "), QStringLiteral("25")));
    EXPECT_TRUE(MaxEnvelopesDiffer(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("01")));
}

TEST_F(EnvelopeSettings, ChildrenChoiceReadsAndWritesBothFlags)
{
    struct Read {
        Value kids, sameLine;
        const char *choice;
    };
    // No kids gives "1" whatever the same-line flag holds. Kids alone gives "2", and both flags
    // give "3". A null reads as false in either place.
    const Read reads[] = {{false, false, "1"}, {true, false, "2"},        {true, true, "3"},
                          {false, true, "1"},  {Value::null(), true, "1"}, {true, Value::null(), "2"}};
    for (const Read &r : reads)
        EXPECT_EQ(KidsChoice(r.kids, r.sameLine), QString::fromLatin1(r.choice));

    struct Write {
        int row;
        bool kids, sameLine;
    };
    // Row 0 clears both flags, row 1 sets kids only and row 2 sets both. Row -1, with nothing
    // chosen, saves like row 0 and reads back as row 0.
    const Write writes[] = {{0, false, false}, {1, true, false}, {2, true, true}, {-1, false, false}};
    for (const Write &w : writes) {
        SCOPED_TRACE(w.row);
        SaveInput in = shown(QStringLiteral("Inside"));
        in.rows[Children] = w.row;
        ASSERT_TRUE(SaveMailListInfo(list, QStringLiteral("Inside"), in));
        EXPECT_EQ(column(QStringLiteral("ysnInsideIncludeKids")).toBool(), w.kids);
        EXPECT_EQ(column(QStringLiteral("ysnInsideKidsOnSameLine")).toBool(), w.sameLine);
        const auto f = GetFieldValues(list, QStringLiteral("Inside"));
        EXPECT_EQ(RowOf(Children, f->choices[Children]), w.row < 0 ? 0 : w.row);
    }
}

TEST_F(EnvelopeSettings, ReturnOnFrontIsLeftJustified)
{
    SaveInput in = shown(QStringLiteral("Standard"));
    in.rows[JustifiedReturn] = 0; // centred
    in.rows[ReturnAddress] = 1;   // not on the front
    // With the return address off the front, the centred choice stays as it is.
    ApplyReturnOnFront(in);
    ASSERT_TRUE(SaveMailListInfo(list, QStringLiteral("Standard"), in));
    EXPECT_FALSE(column(QStringLiteral("ysnStandardIncludeReturnAddress")).toBool());
    EXPECT_TRUE(column(QStringLiteral("ysnStandardCenterJustifiedReturn")).toBool());

    in.rows[ReturnAddress] = 0;
    // Once the return address is on the front, the centred return flag is cleared, so the return
    // is left-justified.
    ApplyReturnOnFront(in);
    ASSERT_TRUE(SaveMailListInfo(list, QStringLiteral("Standard"), in));
    EXPECT_TRUE(column(QStringLiteral("ysnStandardIncludeReturnAddress")).toBool());
    EXPECT_FALSE(column(QStringLiteral("ysnStandardCenterJustifiedReturn")).toBool());
}

TEST_F(EnvelopeSettings, OneSaveWritesEverySettingOfTheTypeOnlyForThatListAndType)
{
    const QStringList otherBefore = row(other);
    const Value insideWidth = column(QStringLiteral("InsideWidth"));
    SaveInput in;
    // "1,000" is stored as 1000, so the group separator is read here too.
    in.width = QStringLiteral("1,000");
    in.height = QStringLiteral("4.5");
    in.rsvpWidth = QStringLiteral("5");
    in.rsvpHeight = QStringLiteral("3");
    in.rows = {2, 2, 1, 1, 0, 0, 0, 0, 0, 1, 0};
    ASSERT_TRUE(SaveMailListInfo(list, QStringLiteral("ThankYou"), in));

    EXPECT_DOUBLE_EQ(column(QStringLiteral("ThankYouWidth")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("ThankYouHeight")).toDouble(), 4.5);
    EXPECT_EQ(column(QStringLiteral("ThankYouAddressStyle")).toInt(), 3);
    const char *flags[] = {"IncludeAddress", "IncludeReturnAddress", "UseNickName", "IncludeGuest", "CenterJustified",
                           "SpellOutState", "CenterJustifiedReturn", "OmitLastName"};
    const bool expected[] = {false, false, true, true, true, true, false, true};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(column(QStringLiteral("ysnThankYou") + QLatin1String(flags[i])).toBool(), expected[i]) << flags[i];
    // A save of any type also writes the shared RSVP columns and sets Changed.
    EXPECT_TRUE(column(QStringLiteral("ysnRSVPCenterJustified")).toBool());
    EXPECT_TRUE(column(QStringLiteral("Changed")).toBool());
    EXPECT_DOUBLE_EQ(column(QStringLiteral("RSVPWidth")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("RSVPHeight")).toDouble(), 3);

    // The other types' columns of the same list and the other list's whole row stay unchanged.
    EXPECT_EQ(column(QStringLiteral("InsideWidth")), insideWidth);
    EXPECT_EQ(row(other), otherBefore);
}

TEST_F(EnvelopeSettings, ListsWithoutAChosenRowSaveTheirDefaultRow)
{
    SaveInput in = shown(QStringLiteral("Outside"));
    // A row of -1 means nothing is chosen. For Outside, each such list saves its defaultRow, which
    // stores address style 1, the address included and no guest.
    in.rows.fill(-1);
    ASSERT_TRUE(SaveMailListInfo(list, QStringLiteral("Outside"), in));
    const auto f = GetFieldValues(list, QStringLiteral("Outside"));
    for (int i = 0; i < ChoiceCount; ++i)
        EXPECT_EQ(RowOf(Choice(i), f->choices[i]), List(Choice(i)).defaultRow) << List(Choice(i)).control;
    EXPECT_EQ(column(QStringLiteral("OutsideAddressStyle")).toInt(), 1);
    EXPECT_TRUE(column(QStringLiteral("ysnOutsideIncludeAddress")).toBool());
    EXPECT_FALSE(column(QStringLiteral("ysnOutsideIncludeGuest")).toBool());
}

TEST_F(EnvelopeSettings, MissingValuesMatchNoRowAndShowEmpty)
{
    AddressData::SetListColumn(list, QStringLiteral("ysnOutsideIncludeGuest"), Value::null());
    // A null flag and a style of 0 match no row and read back as -1. A null width shows as empty
    // text, while the untouched height shows its stored "5.75".
    AddressData::SetListColumn(list, QStringLiteral("OutsideAddressStyle"), 0);
    AddressData::SetListColumn(list, QStringLiteral("OutsideWidth"), Value::null());
    const auto f = GetFieldValues(list, QStringLiteral("Outside"));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(RowOf(Guests, f->choices[Guests]), -1);
    EXPECT_EQ(RowOf(AddressStyle, f->choices[AddressStyle]), -1);
    EXPECT_EQ(f->width, QString());
    EXPECT_EQ(f->height, QStringLiteral("5.75"));
    EXPECT_EQ(RowOf(Address, f->choices[Address]), 0);

    // An unknown list gives no value, but the type "RSVP" throws db::Error instead.
    EXPECT_FALSE(GetFieldValues(99999, QStringLiteral("Outside")).has_value());
    EXPECT_THROW(GetFieldValues(list, QStringLiteral("RSVP")), db::Error);
}

TEST_F(EnvelopeSettings, SizeThatIsNotANumberSavesNothingAndLogsOneRow)
{
    const QStringList before = row(list);
    // Texts that are not numbers or that overflow, placed once in the width and once in the
    // height: ten saves in all. Each must fail, leave the row exactly as it was though the style
    // and RSVP width were also changed, and add exactly one log row.
    const char *bad[] = {"abc", "", "'); DROP TABLE tblMailList;--", "3,5", "1e400"};
    long long logged = 0;
    for (const char *text : bad) {
        for (bool inWidth : {true, false}) {
            SCOPED_TRACE(text);
            SaveInput in = shown(QStringLiteral("Outside"));
            in.rows[AddressStyle] = 2;
            in.rsvpWidth = QStringLiteral("2");
            (inWidth ? in.width : in.height) = QString::fromLatin1(text);
            EXPECT_FALSE(SaveMailListInfo(list, QStringLiteral("Outside"), in));
            EXPECT_EQ(row(list), before);
            EXPECT_EQ(errorRows(QStringLiteral("SaveMailListInfo")), ++logged);
        }
    }
    // The size text never runs as SQL: the table the text tries to drop still exists.
    EXPECT_TRUE(basGlobal::DataDb->tableExists(QStringLiteral("tblMailList")));
    // A type that names no columns is refused the same way.
    EXPECT_FALSE(SaveMailListInfo(list, QStringLiteral("Outside = 1, MailListName"), shown(QStringLiteral("Outside"))));
    EXPECT_EQ(row(list), before);
}

} // namespace
