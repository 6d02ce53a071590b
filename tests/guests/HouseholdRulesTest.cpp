/*
 * Checks the household rules against a new data file: the letter filter groups and their order,
 * the Missing Info group, texts stored and read back unchanged, saving and deleting households and
 * members, the member grid's rows, and the zip, sex and member-field checks. The HouseholdRules
 * fixture writes rows with plain SQL through household and member, then calls the functions and
 * compares what they give back, and names turns a filter row into the household names
 * HouseholdList gives for it. The zip and member checks need no data, so they are plain tests
 * without the fixture.
 */
#include "guests/basHouseholds.h"
#include "platform/db/Connection.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

using namespace basHouseholds;

namespace
{

// Each test gets its own folder and data file; its rows are written with plain SQL, so a test
// depends only on the functions it calls.
class HouseholdRules : public ::testing::Test
{
protected:
    void SetUp() override { folder = std::make_unique<TempAppFolder>(); }
    void TearDown() override
    {
        // The shared connection is dropped before the folder it works in.
        basGlobal::DataDb.reset();
        folder.reset();
    }
    db::Connection &store()
    {
        basUtilities::OpenDataDb();
        return *basGlobal::DataDb;
    }
    std::int32_t household(const QString &name, const QString &street = QStringLiteral("1 Elm"),
                           const QString &city = QStringLiteral("Seattle"), const QString &state = QStringLiteral("WA"),
                           const QString &zip = QStringLiteral("98101"))
    {
        store().execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity,"
                                       " HomeState, HomeZip) VALUES (?, ?, ?, ?, ?)"),
                        {name, street, city, state, zip});
        return std::int32_t(store().lastInsertRowId());
    }
    void member(std::int32_t h, const db::Value &prefix, const QString &first, const QString &sex,
                const db::Value &relationship)
    {
        // Prefix and relationship are db::Value so that a test can store null in them; the last
        // name is always Smith.
        store().execute(QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, LastName, Sex,"
                                       " Relationship) VALUES (?, ?, ?, 'Smith', ?, ?)"),
                        {h, prefix, first, sex, relationship});
    }
    // Names in the order HouseholdList returns them for that filter row.
    QStringList names(int filterRow)
    {
        QStringList n;
        for (const auto &e : HouseholdList(filterRow))
            n << e.name;
        return n;
    }
    std::unique_ptr<TempAppFolder> folder;
};

TEST_F(HouseholdRules, LetterGroupsCompareTheFirstLetterWithoutCase)
{
    for (const char *n : {"Smith", "tanaka", "Stone", "Adams", "7 Dwarfs", " Space", "Zed", "Ulm"})
        household(QString::fromLatin1(n));
    // Eight names and the sample household already in the data make 9 in row 0, with " Space"
    // first.
    const QStringList all = names(0);
    EXPECT_EQ(all.size(), 9) << "the sample household too";
    EXPECT_EQ(all.first(), QStringLiteral(" Space"));
    // Row 7 holds both S and T names, without regard to case: "tanaka" sorts after Smith and
    // Stone.
    EXPECT_EQ(names(7), (QStringList{QStringLiteral("Sample, John and Mary"), QStringLiteral("Smith"),
                                     QStringLiteral("Stone"), QStringLiteral("tanaka")}));
    EXPECT_EQ(names(1), QStringList{QStringLiteral("Adams")});
    EXPECT_EQ(names(8), QStringList{QStringLiteral("Ulm")});
    EXPECT_EQ(names(9), QStringList{QStringLiteral("Zed")});
    EXPECT_TRUE(names(2).isEmpty());
    // "7 Dwarfs" begins with a digit, so it appears only in row 0.
    for (int row = 1; row <= 9; ++row)
        EXPECT_FALSE(names(row).contains(QStringLiteral("7 Dwarfs"))) << row;
    EXPECT_EQ(FilterGroups().size(), 11);
    EXPECT_EQ(FilterGroups()[kMissingInfoRow], QStringLiteral("Missing Info"));
    // GetWhere gives empty text for row 0, for the Missing Info row and for -1.
    EXPECT_TRUE(GetWhere(0).isEmpty());
    EXPECT_TRUE(GetWhere(kMissingInfoRow).isEmpty());
    EXPECT_TRUE(GetWhere(-1).isEmpty());
}

TEST_F(HouseholdRules, NamesSortAndCountUnderTheLetterTheyReadAs)
{
    for (const char *n : {"Zeller", "Östberg", "abbott", "Åberg", "Olsen", "Aberg", "Çelik", "Ærø", "Øster", "ßtrand",
                          "Ünal", "Ýr", "Δelta", "Ñuñez"})
        household(QString::fromUtf8(n));
    // Row 0 sorts without regard to case or accents: "abbott" comes before "Aberg" because b comes
    // before e, "Åberg" comes right after "Aberg", and "Çelik" comes before "Ñuñez".
    EXPECT_EQ(names(0).mid(0, 7), (QStringList{QStringLiteral("abbott"), QStringLiteral("Aberg"), QStringLiteral("Åberg"),
                                               QStringLiteral("Ærø"), QStringLiteral("Çelik"), QStringLiteral("Ñuñez"),
                                               QStringLiteral("Olsen")}));
    // A group takes the names the reading order files under its letters: "Å" under "A".
    const struct {
        int row;
        QStringList names;
    } groups[] = {
        {1, {QStringLiteral("abbott"), QStringLiteral("Aberg"), QStringLiteral("Åberg"), QStringLiteral("Ærø"),
             QStringLiteral("Çelik")}},
        {5, {QStringLiteral("Ñuñez"), QStringLiteral("Olsen"), QStringLiteral("Östberg"), QStringLiteral("Øster")}},
        {7, {QStringLiteral("Sample, John and Mary"), QStringLiteral("ßtrand")}},
        {8, {QStringLiteral("Ünal")}},
        {9, {QStringLiteral("Ýr"), QStringLiteral("Zeller")}},
    };
    // Row 1 holds Çelik with the A names, row 5 takes Ñ, Ö and Ø with Olsen, row 7 puts ßtrand
    // after the sample household, and row 9 puts Ýr before Zeller.
    for (const auto &g : groups)
        EXPECT_EQ(names(g.row), g.names) << g.row;
    // A letter of another script is in no group of plain letters.
    for (int row = 1; row <= 9; ++row)
        EXPECT_FALSE(names(row).contains(QStringLiteral("Δelta"))) << row;
}

TEST_F(HouseholdRules, MissingInfoListsEachIncompleteHouseholdOnce)
{
    const db::Value mr = store().queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = 'Mr.'"));
    const auto complete = household(QStringLiteral("Complete"));
    member(complete, mr, QStringLiteral("Al"), QStringLiteral("M"), 5);
    household(QStringLiteral("No Members"));
    const auto noSex = household(QStringLiteral("Two Gaps"));
    // "Two Gaps" has one member without a sex and another without a prefix, yet it must be listed
    // only once.
    member(noSex, mr, QStringLiteral("Bo"), QString(), 5);
    member(noSex, db::Value::null(), QStringLiteral("Cy"), QStringLiteral("M"), 5);
    // "Abroad" has a street but an empty city, state and zip.
    const auto intl = household(QStringLiteral("Abroad"), QStringLiteral("10 Downing St"), QString(), QString(), QString());
    member(intl, mr, QStringLiteral("Di"), QStringLiteral("F"), 4);
    const auto noRel = household(QStringLiteral("No Relationship"));
    member(noRel, mr, QStringLiteral("Ed"), QStringLiteral("M"), db::Value::null());
    const auto noStreet = household(QStringLiteral("No Street"), QString());
    member(noStreet, mr, QStringLiteral("Fy"), QStringLiteral("M"), 5);

    QStringList listed = names(kMissingInfoRow);
    // Sorted because only which households appear is checked; Complete must not be among them.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Abroad"), QStringLiteral("No Members"),
                                   QStringLiteral("No Relationship"), QStringLiteral("No Street"),
                                   QStringLiteral("Two Gaps")}));
}

TEST_F(HouseholdRules, TextsAreStoredAndReadBackByteForByte)
{
    // Quotes, text shaped like SQL, a CRLF line break, accented letters and 10000 characters must
    // each come back exactly as stored.
    const QString texts[] = {QStringLiteral("O'Brien"),
                             QStringLiteral("say \"hi\""),
                             QStringLiteral("'); DROP TABLE tblMember;--"),
                             QStringLiteral("City"),
                             QStringLiteral("State"),
                             QStringLiteral("line\r\nbreak"),
                             QStringLiteral("Zoë Ångström-Müller"),
                             QString(10000, QLatin1Char('x'))};
    for (const QString &t : texts) {
        // The same text goes into every household field except the last one, which is left empty.
        HouseholdRecord h{t, t, t, t, t, t, t, QString()};
        bool added = false;
        // Id 0 asks for a new row, and added reports that one was made.
        const auto id = SaveHousehold(0, h, &added);
        EXPECT_TRUE(added);
        const auto back = LoadHousehold(id);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->name, t);
        EXPECT_EQ(back->city, t);
        EXPECT_EQ(back->phone, t);
        MemberRecord m{1, t, t, t, QStringLiteral("M"), 5};
        const auto mid = SaveMember(0, id, m);
        ASSERT_GT(mid, 0);
        EXPECT_EQ(LoadMember(mid)->lastName, t);
        // The text serves as city, state and zip at once, so ZipKnown, Zips and StateOfCity must
        // each find it again.
        AddCityStateZip(t, t, t);
        EXPECT_TRUE(ZipKnown(t, t));
        EXPECT_TRUE(Zips(t).contains(t));
        EXPECT_EQ(StateOfCity(t)->state, t);
    }
    // tblMember still exists after the text shaped like DROP TABLE has been stored and read back.
    EXPECT_TRUE(store().tableExists(QStringLiteral("tblMember")));
}

TEST_F(HouseholdRules, SaveKeepsRowsAddsForAMissingKeyAndNeverWritesAMemberWithoutHousehold)
{
    HouseholdRecord h;
    EXPECT_TRUE(IsBlank(h));
    h.phone = QStringLiteral("(206) 555-0100");
    EXPECT_FALSE(IsBlank(h)) << "a phone alone is worth keeping";
    const auto id = SaveHousehold(0, h);
    // A household saved with no name reads back as "Unknown".
    EXPECT_EQ(LoadHousehold(id)->name, QStringLiteral("Unknown"));
    h.name = QStringLiteral("Renamed");
    bool added = true;
    // An existing id is updated in place: the same id comes back and added is false.
    EXPECT_EQ(SaveHousehold(id, h, &added), id);
    EXPECT_FALSE(added);
    EXPECT_EQ(LoadHousehold(id)->name, QStringLiteral("Renamed"));
    // An id that has no row adds a new row under a new id instead of writing one under 99999.
    const auto fresh = SaveHousehold(99999, h, &added);
    EXPECT_TRUE(added);
    EXPECT_NE(fresh, 99999);

    MemberRecord m{1, QStringLiteral("Al"), QStringLiteral("Al"), QStringLiteral("Smith"), QStringLiteral("M"), 5};
    // SaveMember returns 0 for household 0 and for a household that has no row, and the count
    // below shows it wrote nothing.
    EXPECT_EQ(SaveMember(0, 0, m), 0);
    EXPECT_EQ(SaveMember(0, 99999, m), 0);
    EXPECT_EQ(store().queryValue(QStringLiteral("SELECT count(*) FROM tblMember WHERE FirstName = 'Al'")).toInt(), 0);
}

TEST_F(HouseholdRules, DeletingAHouseholdTakesItsMembersAndListRowsAlong)
{
    const db::Value mr = store().queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = 'Mr.'"));
    const auto h = household(QStringLiteral("Gone"));
    member(h, mr, QStringLiteral("A"), QStringLiteral("M"), 5);
    member(h, mr, QStringLiteral("B"), QStringLiteral("F"), 5);
    store().execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (14, ?)"), {h});
    // One list-member row is written per member, so h has two.
    store().execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID)"
                                   " SELECT 14, HouseholdID, MemberID FROM tblMember WHERE HouseholdID = ?"),
                    {h});
    EXPECT_EQ(DeleteHousehold(h), 1);
    // The first delete reports 1 row and a second one reports 0, since nothing is left to delete.
    EXPECT_EQ(DeleteHousehold(h), 0);
    for (const char *table : {"tblMember", "tblMailListHouseHold", "tblMailListMember"})
        EXPECT_EQ(store()
                      .queryValue(QStringLiteral("SELECT count(*) FROM %1 WHERE HouseholdID = ?").arg(QLatin1String(table)),
                                  {h})
                      .toInt(),
                  0)
            << table;
    // Another household's rows already in the folder's data still number 2 after h is deleted.
    EXPECT_EQ(store().queryValue(QStringLiteral("SELECT count(*) FROM tblMailListMember WHERE HouseholdID = 162")).toInt(),
              2)
        << "other households keep their rows";
}

TEST_F(HouseholdRules, GridShowsMembersWithoutPrefixAndTheRelationshipLetters)
{
    const db::Value mr = store().queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = 'Mr.'"));
    const auto h = household(QStringLiteral("Letters"));
    // Each stored relationship is paired with the letter the grid must show: 5 gives H, 4 gives D,
    // 3 gives S, and 1, 2 or null give O.
    const std::pair<db::Value, const char *> cases[] = {{5, "H"},  {4, "D"}, {3, "S"}, {1, "O"},
                                                        {2, "O"},  {db::Value::null(), "O"}};
    for (const auto &c : cases)
        member(h, mr, QStringLiteral("m"), QStringLiteral("M"), c.first);
    member(h, db::Value::null(), QStringLiteral("NoPrefix"), QStringLiteral("F"), 4);
    // PrefixID 9999 is expected to match no prefix; like a null prefix, it still gives a grid row,
    // with an empty prefix.
    member(h, 9999, QStringLiteral("UnknownPrefix"), QStringLiteral("F"), 4);
    const auto rows = MemberGrid(h);
    // Rows come in the order they were inserted, so rows[i] matches cases[i] and rows 6 and 7 are
    // the two prefix cases.
    ASSERT_EQ(rows.size(), std::size(cases) + 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(rows[i].relationship, QString::fromLatin1(cases[i].second)) << i;
        EXPECT_EQ(rows[i].prefix, QStringLiteral("Mr."));
    }
    EXPECT_EQ(rows[6].firstName, QStringLiteral("NoPrefix"));
    EXPECT_TRUE(rows[6].prefix.isEmpty());
    EXPECT_TRUE(rows[7].prefix.isEmpty());
    EXPECT_TRUE(MemberGrid(0).empty());
}

TEST(ZipRules, AnswersAndTypedZipsAreDigitsOfFiveOrTen)
{
    struct Case {
        const char *zip;
        ZipProblem answer, box;
    };
    // A zip passes with 5 characters or 10; with 10, every character but the sixth must be a
    // digit, and the sixth may be anything.
    const Case cases[] = {
        {"98101", ZipProblem::None, ZipProblem::None},
        {"02134", ZipProblem::None, ZipProblem::None},
        {"98101-1234", ZipProblem::None, ZipProblem::None},
        {"98101 1234", ZipProblem::None, ZipProblem::None}, // the sixth character is free
        {"1234", ZipProblem::WrongLength, ZipProblem::WrongLength},
        {"abcde", ZipProblem::NotNumeric, ZipProblem::NotNumeric},
        {"1.2e3", ZipProblem::NotNumeric, ZipProblem::NotNumeric},
        {"-1234", ZipProblem::NotNumeric, ZipProblem::NotNumeric},
        {" 1234", ZipProblem::NotNumeric, ZipProblem::NotNumeric},
        {"12,34", ZipProblem::NotNumeric, ZipProblem::NotNumeric},
        {"98101-12x4", ZipProblem::NotNumeric, ZipProblem::NotNumeric},
        {"9810x-1234", ZipProblem::NotNumeric, ZipProblem::NotNumeric},
        {"981011", ZipProblem::WrongLength, ZipProblem::WrongLength},
        {"abc", ZipProblem::NotNumeric, ZipProblem::WrongLength}, // the two checks run in other orders
        {"", ZipProblem::NotNumeric, ZipProblem::WrongLength},
    };
    for (const Case &c : cases) {
        // For "abc" and "" the two checks disagree: CheckZipAnswer reports NotNumeric first, while
        // CheckZipBox reports WrongLength first.
        EXPECT_EQ(CheckZipAnswer(QString::fromLatin1(c.zip)), c.answer) << c.zip;
        EXPECT_EQ(CheckZipBox(QString::fromLatin1(c.zip)), c.box) << c.zip;
    }
}

TEST(MemberRules, SexCodesAndTheChecksInTheirOrder)
{
    // SexCode upper-cases m and f and keeps an empty code empty; a leading space, two letters, a
    // word or a full-width m gives no value.
    const std::pair<const char *, const char *> sexes[] = {{"", ""}, {"M", "M"}, {"F", "F"}, {"m", "M"}, {"f", "F"}};
    for (const auto &s : sexes)
        EXPECT_EQ(SexCode(QString::fromLatin1(s.first)), QString::fromLatin1(s.second));
    for (const char *bad : {"x", " M", "MF", "Male", "ｍ"})
        EXPECT_FALSE(SexCode(QString::fromUtf8(bad))) << bad;

    const MemberFields full{QStringLiteral("Mr."),  true, QStringLiteral("Al"), QStringLiteral("Smith"),
                            QString(),              QStringLiteral("Son"), true, QStringLiteral("M")};
    EXPECT_EQ(CheckMember(full), MemberCheck::Ok);
    struct Case {
        std::function<void(MemberFields &)> change;
        MemberCheck expected;
    };
    // Some cases break two fields to show which check wins: first name before sex, the empty
    // checks shown before the not-in-list checks, and prefix not in list before relationship not
    // in list. A nickname alone still counts as all empty.
    const Case cases[] = {
        {[](MemberFields &f) { f = MemberFields{}; }, MemberCheck::AllEmpty},
        {[](MemberFields &f) { f = MemberFields{}; f.nickName = QStringLiteral("Nick"); }, MemberCheck::AllEmpty},
        {[](MemberFields &f) { f.prefix.clear(); f.prefixChosen = false; }, MemberCheck::PrefixEmpty},
        {[](MemberFields &f) { f.firstName.clear(); f.sex.clear(); }, MemberCheck::FirstNameEmpty},
        {[](MemberFields &f) { f.lastName.clear(); }, MemberCheck::LastNameEmpty},
        {[](MemberFields &f) { f.relationship.clear(); f.relationshipChosen = false; }, MemberCheck::RelationshipEmpty},
        {[](MemberFields &f) { f.sex.clear(); f.prefixChosen = false; }, MemberCheck::SexEmpty},
        {[](MemberFields &f) { f.sex = QStringLiteral("x"); }, MemberCheck::SexInvalid},
        {[](MemberFields &f) { f.prefixChosen = false; f.relationshipChosen = false; }, MemberCheck::PrefixNotInList},
        {[](MemberFields &f) { f.relationshipChosen = false; }, MemberCheck::RelationshipNotInList},
        {[](MemberFields &f) { f.sex = QStringLiteral("f"); }, MemberCheck::Ok},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case starts from a new copy of full, so only its own change differs.
        MemberFields f = full;
        cases[i].change(f);
        EXPECT_EQ(CheckMember(f), cases[i].expected) << "case " << i;
    }
}

} // namespace
