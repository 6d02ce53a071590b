/*
 * Checks the rules under the envelope print list without its screen: which households become rows
 * and in what order, how name groups and printed state filter them, how tblPrint is refilled, how
 * a reset clears marks, and how unprinted rows are chosen up to a typed limit. PrintListTest gives
 * each test a fresh temporary folder and one new list. Its add helper puts a household with one or
 * two members on that list, and mark sets one envelope type's printed flag straight in
 * tblMailListHouseHold. Results are read back through basPrintList, basReplies and basPreview, or
 * from the database.
 */
#include "printscreen/basPrintList.h"
#include "printscreen/basPreview.h"
#include "printscreen/basReplies.h"

#include "AddressData.h"
#include "store/basGlobal.h"

#include <gtest/gtest.h>

using namespace AddressData;
using basPrintList::Filter;
using basPrintList::kMark;

namespace
{

// The folder member is built before SetUp runs, so the list and every household a test adds live
// in that test's own folder.
struct PrintListTest : ::testing::Test {
    TempAppFolder folder;
    std::int32_t list = 0;

    void SetUp() override
    {
        FastWrites();
        list = AddList();
    }

    // A household named so on the list, with one member (or two) on it.
    std::int32_t add(const QString &name, int members = 1,
                     const QString &city = QStringLiteral("Springfield"),
                     const QString &state = QStringLiteral("IL"))
    {
        // Every household gets the same street and zip; only the name, city and state vary between
        // calls.
        const std::int32_t h =
            AddHousehold({QStringLiteral("1 Main St"), {}, city, state, QStringLiteral("62701"), {}});
        SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), name);
        // Each member takes the household name as its last name and is marked Head; any count
        // other than 2 gives one member.
        const std::int32_t m1 =
            AddMember(h, QStringLiteral("Mr."), QStringLiteral("A"), {}, name, QStringLiteral("M"), Head);
        if (members == 2) {
            const std::int32_t m2 = AddMember(h, QStringLiteral("Mrs."), QStringLiteral("B"), {}, name,
                                              QStringLiteral("F"), Head);
            PutOnList(list, h, {m1, m2});
        } else {
            PutOnList(list, h, {m1});
        }
        return h;
    }

    // The type is the prefix of the flag column, so "Inside" sets InsideEnvelopePrinted for this
    // household on this list only.
    void mark(std::int32_t h, const QString &type)
    {
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE tblMailListHouseHold SET ") + type +
                QStringLiteral("EnvelopePrinted = 1 WHERE MailListID = ? AND HouseholdID = ?"),
            {list, h});
    }

    // The print rows carry two leading spaces before each name ("  Adams"), so mid(2) gives the
    // bare name for comparison.
    QStringList names(const QString &type, const Filter &f)
    {
        QStringList out;
        for (const auto &r : basPrintList::PrintListRows(list, type, f))
            out << r.name.mid(2);
        return out;
    }
};

TEST_F(PrintListTest, RowsAreOnePerHouseholdInNameOrderWithTheirCells)
{
    const std::int32_t b = add(QStringLiteral("brown"), 2, {}, {});
    add(QStringLiteral("Adams"));
    add(QStringLiteral("Adams"));
    // A household on the list without a member on it is not listed.
    const std::int32_t lone = AddHousehold({QStringLiteral("x"), {}, {}, {}, {}, {}});
    PutOnList(list, lone, {});
    // Marked Inside while the rows below are asked for Outside: a row carries the mark of each
    // type, so only inner holds kMark.
    mark(b, QStringLiteral("Inside"));

    const auto rows = basPrintList::PrintListRows(list, QStringLiteral("Outside"), {});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, QStringLiteral("  Adams"));
    EXPECT_EQ(rows[1].name, QStringLiteral("  Adams"));
    EXPECT_NE(rows[0].householdId, rows[1].householdId);
    EXPECT_EQ(rows[2].name, QStringLiteral("  brown"));
    // With empty city and state the cell keeps its two spaces and the ", " between them.
    EXPECT_EQ(rows[2].city, QStringLiteral("  , "));
    EXPECT_EQ(rows[0].city, QStringLiteral("  Springfield, IL"));
    EXPECT_EQ(rows[2].inner, kMark);
    EXPECT_EQ(rows[2].outer, QString());
    EXPECT_EQ(rows[2].thanks, QString());

    const auto counts = basPrintList::CountPrinted(QStringLiteral("Inside"), list);
    EXPECT_EQ(counts.printed, 1);
    // Total is 4 against 3 rows: two Adams, brown and the memberless household; printed is 1 for
    // brown alone.
    EXPECT_EQ(counts.total, 4); // the household without members counts
}

// The print list, the reply list and the preview walk the list's households in one order.
TEST_F(PrintListTest, EveryListOfTheScreenOrdersNamesAsTheyRead)
{
    for (const char *n : {"Zeller", "Östberg", "abbott", "Åberg", "Olsen"})
        add(QString::fromUtf8(n));
    const QStringList expected{QStringLiteral("abbott"), QStringLiteral("Åberg"), QStringLiteral("Olsen"),
                               QStringLiteral("Östberg"), QStringLiteral("Zeller")};
    EXPECT_EQ(names(QStringLiteral("Outside"), {}), expected);
    QStringList replies;
    // Reply rows hold the name without the two leading spaces, so they compare with expected as
    // they stand.
    for (const auto &r : basReplies::ReplyRows(list))
        replies << r.name;
    EXPECT_EQ(replies, expected);
    QStringList previewed;
    // Field 0 of each preview row is a household id; its name is looked up so all three orders
    // compare as names.
    db::Recordset rs = basPreview::OpenPreviewHouseholds(list);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        previewed << basGlobal::DataDb
                         ->queryValue(QStringLiteral("SELECT HouseHoldName FROM tblHouseHold WHERE HouseHoldID = ?"),
                                      {rs.field(0)})
                         .toString();
    EXPECT_EQ(previewed, expected);
    // The name groups take a name under the letter it reads as: "Ö" under "O".
    EXPECT_EQ(names(QStringLiteral("Outside"), {6, 0}), (QStringList{QStringLiteral("Olsen"), QStringLiteral("Östberg")}));
}

TEST_F(PrintListTest, NameGroupsAndPrintedStateFilterTogether)
{
    const std::int32_t s = add(QStringLiteral("Smith"));
    add(QStringLiteral("taylor"));
    add(QStringLiteral("ZZQ Guests"));
    add(QStringLiteral("Underwood"));
    const std::int32_t a = add(QStringLiteral("Adams"));
    // Under the letters they read as.
    add(QStringLiteral("Åberg"));
    add(QStringLiteral("Östberg"));
    add(QStringLiteral("Šťastný"));
    // Only Smith and Adams are marked, and for Standard only, so every Outside case sees all
    // households unprinted.
    mark(s, QStringLiteral("Standard"));
    mark(a, QStringLiteral("Standard"));

    struct Case {
        int group;
        int printed;
        QString type;
        QStringList expected;
    };
    // Printed 0 keeps every row, 1 only rows marked for the type and 2 only unmarked ones: {8, 1,
    // Standard} keeps Smith, {8, 2, Standard} the other three, and {1, 1, Outside} nothing.
    const std::vector<Case> cases = {
        {8,
         0,
         QStringLiteral("Outside"),
         {QStringLiteral("Smith"), QStringLiteral("Šťastný"), QStringLiteral("taylor"), QStringLiteral("ZZQ Guests")}},
        {10, 0, QStringLiteral("Outside"), {QStringLiteral("ZZQ Guests")}},
        {2, 0, QStringLiteral("Outside"), {QStringLiteral("Åberg"), QStringLiteral("Adams")}},
        {6, 0, QStringLiteral("Outside"), {QStringLiteral("Östberg")}},
        {9, 0, QStringLiteral("Outside"), {QStringLiteral("Underwood")}},
        {1, 1, QStringLiteral("Standard"), {QStringLiteral("Adams"), QStringLiteral("Smith")}},
        {8, 1, QStringLiteral("Standard"), {QStringLiteral("Smith")}},
        {8, 2, QStringLiteral("Standard"),
         {QStringLiteral("Šťastný"), QStringLiteral("taylor"), QStringLiteral("ZZQ Guests")}},
        {1, 1, QStringLiteral("Outside"), {}},
        {2, 2, QStringLiteral("Outside"), {QStringLiteral("Åberg"), QStringLiteral("Adams")}},
    };
    for (const Case &c : cases) {
        // The trace joins both numbers: group 8 with printed 2 shows as 82, group 10 with printed
        // 0 as 100.
        SCOPED_TRACE(c.group * 10 + c.printed);
        EXPECT_EQ(names(c.type, {c.group, c.printed}), c.expected) << c.type.toStdString();
    }
}

TEST_F(PrintListTest, QueueHoldsTheGivenHouseholdsInOrderAndIsReplacedEachTime)
{
    const std::int32_t a = add(QStringLiteral("Adams"));
    const std::int32_t b = add(QStringLiteral("Brown"));
    const std::int32_t c = add(QStringLiteral("Clark"));
    basPrintList::SetTblPrint(list, QStringLiteral("Outside"), {a, b, c});
    // The second call replaces the first: the rows of Outside are gone and only c then a remain,
    // in the order given.
    basPrintList::SetTblPrint(list, QStringLiteral("ThankYou"), {c, a});

    db::Recordset rs = basGlobal::DataDb->openSnapshot(
        QStringLiteral("SELECT HouseholdID, MailListID, EnvelopeType FROM tblPrint ORDER BY rowid"));
    std::vector<std::int64_t> order;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        order.push_back(rs.field(0).toInt());
        EXPECT_EQ(rs.field(1).toInt(), list);
        EXPECT_EQ(rs.field(2).toString(), QStringLiteral("ThankYou"));
    }
    EXPECT_EQ(order, (std::vector<std::int64_t>{c, a}));

    // An empty household set leaves tblPrint with no rows at all.
    basPrintList::SetTblPrint(list, QStringLiteral("Outside"), {});
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblPrint")).toInt(), 0);
}

TEST_F(PrintListTest, ResetClearsOneTypeOfEveryHouseholdOfTheListOnly)
{
    const std::int32_t a = add(QStringLiteral("Adams"));
    const std::int32_t b = add(QStringLiteral("Brown"));
    for (std::int32_t h : {a, b}) {
        mark(h, QStringLiteral("Outside"));
        mark(h, QStringLiteral("Inside"));
    }
    const std::int32_t other = AddList(QStringLiteral("Other"));
    // Household a also sits on a second list whose Outside flag is set, to show the reset does not
    // reach other lists.
    PutOnList(other, a, {});
    basGlobal::DataDb->execute(
        QStringLiteral("UPDATE tblMailListHouseHold SET OutsideEnvelopePrinted = 1 WHERE MailListID = ?"),
        {other});

    basPrintList::ResetPrinted(list, QStringLiteral("Outside"));
    EXPECT_EQ(basPrintList::CountPrinted(QStringLiteral("Outside"), list).printed, 0);
    EXPECT_EQ(basPrintList::CountPrinted(QStringLiteral("Inside"), list).printed, 2);
    // The other list still counts 1 printed, as a household without members is counted.
    EXPECT_EQ(basPrintList::CountPrinted(QStringLiteral("Outside"), other).printed, 1);
}

TEST(SelectUnprinted, ChoosesUnmarkedRowsUpToTheLimitKeepingEarlierSelections)
{
    const QString X = kMark;
    struct Case {
        std::vector<QString> marks;
        std::vector<bool> before;
        QString max;
        std::vector<bool> after;
        int last;
    };
    // Each case gives the row marks, the selection before, the typed limit, the selection after
    // and the returned row: the last one the limit took, or -1 when it took none. With "2.6" the
    // limit rounds to 3, so rows 0 to 2 are chosen and 2 is returned.
    const std::vector<Case> cases = {
        // A limit of two takes the first two unmarked rows.
        {{X, {}, {}, {}}, {false, false, false, false}, QStringLiteral("2"), {false, true, true, false}, 2},
        // A fraction counts as the entry is stored: a half to the even neighbour.
        {{{}, {}, {}, {}}, {false, false, false, false}, QStringLiteral("2.5"), {true, true, false, false}, 1},
        {{{}, {}, {}, {}}, {false, false, false, false}, QStringLiteral("2.6"), {true, true, true, false}, 2},
        // An unmarked row already selected counts; a marked selected one stays and does not.
        {{X, {}, {}, {}}, {true, true, false, false}, QStringLiteral("2"), {true, true, true, false}, 2},
        // No number, zero or a negative limit chooses nothing and deselects nothing.
        {{{}, {}}, {false, true}, QStringLiteral("abc"), {false, true}, -1},
        {{{}, {}}, {false, false}, QStringLiteral("0"), {false, false}, -1},
        {{{}, {}}, {false, false}, QStringLiteral("-5"), {false, false}, -1},
        // All marked: nothing to choose.
        {{X, X}, {false, false}, QStringLiteral("10"), {false, false}, -1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // SelectUnprinted changes the selection in place, so each case works on its own copy.
        std::vector<bool> sel = cases[i].before;
        EXPECT_EQ(basPrintList::SelectUnprinted(cases[i].marks, sel, cases[i].max), cases[i].last);
        EXPECT_EQ(sel, cases[i].after);
    }
    EXPECT_EQ(basPrintList::MarkColumn(QStringLiteral("Outside")), 1);
    EXPECT_EQ(basPrintList::MarkColumn(QStringLiteral("ThankYou")), 3);
    // Standard has no mark column on the list, so it gets -1.
    EXPECT_EQ(basPrintList::MarkColumn(QStringLiteral("Standard")), -1);
}

} // namespace
