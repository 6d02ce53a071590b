// Address blocks checked against hand-written expectations, on fixtures built with plain
// INSERTs so that no shared test helper stands between the data and the result.

#include "address/basAddress.h"
#include "address/basMakeAddress.h"
#include "address/frmModifyAddress.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include "StateNames.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

using basMakeAddress::MakeAddress;
using db::Value;

namespace
{

// Lines joined by CR LF ("a|b" gives "a\r\nb").
QString L(const char *barSeparated)
{
    QString s = QString::fromUtf8(barSeparated);
    s.replace(QLatin1Char('|'), QLatin1String("\r\n"));
    return s;
}

std::string shown(const QString &s)
{
    QString t = s;
    t.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    t.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return '"' + t.toStdString() + '"';
}

// The style settings of one envelope type.
struct Opt {
    int style = 3;
    bool guest = false;
    bool kids = false;
    bool same = false;
    bool address = false;
    bool spell = false;
    bool omit = false;
    bool nick = false;
};

constexpr int Formal = 1, SemiFormal = 2, Informal = 3;
constexpr int Principal = 5, Other = 1, Son = 3, Daughter = 4;

class Review : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>();
        db().execute(QStringLiteral("PRAGMA synchronous = OFF"));
        list = insert(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES ('Review')"));
    }

    db::Connection &db()
    {
        basUtilities::OpenDataDb();
        return *basGlobal::DataDb;
    }

    std::int32_t insert(const QString &sql, const db::Params &params = {})
    {
        db().execute(sql, params);
        return static_cast<std::int32_t>(db().lastInsertRowId());
    }

    std::int32_t household(const Value &street, const Value &line2, const Value &city, const Value &state,
                           const Value &zip, const Value &international)
    {
        return insert(
            QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, AddressLine2, "
                           "HomeCity, HomeState, HomeZip, International) VALUES ('H', ?, ?, ?, ?, ?, ?)"),
            {street, line2, city, state, zip, international});
    }

    std::int32_t elmStreet() { return household("12 Elm St", "", "Anytown", "OH", "44000", ""); }

    std::int32_t prefixID(const char *prefix)
    {
        const Value v =
            db().queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = ?"), {prefix});
        if (v.isEmpty() || v.isNull())
            throw std::runtime_error("unknown prefix");
        return static_cast<std::int32_t>(v.toInt());
    }

    std::int32_t newPrefix(const char *prefix, const Value &sort, const Value &type)
    {
        return insert(
            QStringLiteral("INSERT INTO tlkpPrefix (Prefix, Description, Sort, Type) VALUES (?, ?, ?, ?)"),
            {prefix, prefix, sort, type});
    }

    std::int32_t member(std::int32_t h, const Value &prefix, const Value &first, const Value &nick,
                        const Value &last, const Value &sex, int relationship)
    {
        return insert(
            QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName, "
                           "Sex, Relationship) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {h, prefix, first, nick, last, sex, relationship});
    }

    std::int32_t member(std::int32_t h, const char *prefix, const Value &first, const Value &nick,
                        const Value &last, const Value &sex, int relationship)
    {
        return member(h, Value(prefixID(prefix)), first, nick, last, sex, relationship);
    }

    void onList(std::int32_t l, std::int32_t h, std::initializer_list<std::int32_t> members)
    {
        db().execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (MailListID, HouseholdID) "
                                    "VALUES (?, ?)"),
                     {l, h});
        for (std::int32_t m : members)
            db().execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) "
                                        "VALUES (?, ?, ?)"),
                         {l, h, m});
    }
    void onList(std::int32_t h, std::initializer_list<std::int32_t> members) { onList(list, h, members); }

    void setStyle(const QString &T, const Opt &o)
    {
        const QString y = QStringLiteral("ysn") + T;
        db().execute(QStringLiteral(
                         "UPDATE tblMailList SET %1AddressStyle = ?, %2IncludeGuest = ?, %2IncludeKids = ?, "
                         "%2KidsOnSameLine = ?, %2IncludeAddress = ?, %2SpellOutState = ?, "
                         "%2OmitLastName = ?, %2UseNickName = ? WHERE MailListID = ?")
                         .arg(T, y),
                     {o.style, o.guest, o.kids, o.same, o.address, o.spell, o.omit, o.nick, list});
    }

    QString compose(std::int32_t h, const Opt &o, bool forLabel = false, bool withTabs = false,
                    const QString &T = QStringLiteral("Outside"))
    {
        setStyle(T, o);
        bool modified = false;
        const QString s = MakeAddress(h, list, T, modified, forLabel, withTabs);
        EXPECT_FALSE(modified);
        return s;
    }

    // The Smith household: Mr. John and Mrs. Mary Smith, Tom and Anna, 12 Elm St.
    struct Smiths {
        std::int32_t h, john, mary, tom, anna;
    };
    Smiths smiths()
    {
        Smiths s{};
        s.h = elmStreet();
        s.john = member(s.h, "Mr.", "John", "Johnny", "Smith", "M", Principal);
        s.mary = member(s.h, "Mrs.", "Mary", "Molly", "Smith", "F", Principal);
        // The girl is entered first: boys still come first.
        s.anna = member(s.h, "Miss", "Anna", "Annie", "Smith", "F", Daughter);
        s.tom = member(s.h, "Master", "Tom", "Tommy", "Smith", "M", Son);
        onList(s.h, {});
        return s;
    }

    std::unique_ptr<TempAppFolder> folder;
    std::int32_t list = 0;
};

// ---------------------------------------------------------------------------------------------
// The Smith household in the common styles.

TEST_F(Review, SmithHouseholdInTheCommonStyles)
{
    const Smiths all = smiths();
    onList(all.h, {all.john, all.mary, all.tom, all.anna});
    const Smiths kids = smiths();
    onList(kids.h, {kids.tom, kids.anna});
    const Smiths tom = smiths();
    onList(tom.h, {tom.tom});

    struct Row {
        const char *what;
        std::int32_t h;
        Opt o;
        bool forLabel;
        bool withTabs;
        const char *expected;
    } rows[] = {
        {"semi-formal, children on the same line, address",
         all.h,
         {.style = SemiFormal, .kids = true, .same = true, .address = true},
         false,
         false,
         "Mr. and Mrs. Smith & Tom and Anna|12 Elm St|Anytown, OH 44000"},
        {"informal, children on a new line, address, state spelled out",
         all.h,
         {.style = Informal, .kids = true, .address = true, .spell = true},
         false,
         false,
         "John and Mary Smith|& Tom and Anna|12 Elm St|Anytown, Ohio 44000"},
        {"informal, last name left out, no children, no address",
         all.h,
         {.style = Informal, .omit = true},
         false,
         false,
         "John and Mary"},
        {"the first row with forLabel",
         all.h,
         {.style = SemiFormal, .kids = true, .same = true, .address = true},
         true,
         false,
         "Mr. and Mrs. Smith && Tom and Anna|12 Elm St|Anytown, OH 44000"},
        {"the first row with withTabs",
         all.h,
         {.style = SemiFormal, .kids = true, .same = true, .address = true},
         false,
         true,
         "\tMr. and Mrs. Smith & Tom and Anna|\t12 Elm St|\tAnytown, OH 44000"},
        {"informal, no children included, address; only Tom and Anna on the list",
         kids.h,
         {.style = Informal, .address = true},
         false,
         false,
         "Tom Smith and Anna Smith|12 Elm St|Anytown, OH 44000"},
        {"as the last row, only Tom, guest included",
         tom.h,
         {.style = Informal, .guest = true, .address = true},
         false,
         false,
         "Tom Smith and Guest|12 Elm St|Anytown, OH 44000"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(shown(compose(r.h, r.o, r.forLabel, r.withTabs)), shown(L(r.expected)));
    }
}

// ---------------------------------------------------------------------------------------------
// Children.

TEST_F(Review, ChildrenJoinedAfterANameLine)
{
    // Children entered Anna (F), Tom (M), Zoe (F), Bob (M); households take the first n of them.
    struct Kid {
        const char *prefix, *first, *nick, *last, *sex;
        int rel;
    };
    const Kid kidsIn[] = {{"Miss", "Anna", "Annie", "Smith", "F", Daughter},
                          {"Master", "Tom", "Tommy", "Smith", "M", Son},
                          {"Miss", "Zoe", "Zo", "Jones", "F", Other},
                          {"Master", "Bob", "Bobby", "Smith", "M", Son}};
    std::int32_t withParents[5] = {};
    std::int32_t without[5] = {};
    for (int n = 1; n <= 4; ++n) {
        for (bool parents : {true, false}) {
            std::int32_t h = elmStreet();
            if (parents)
                onList(h, {member(h, "Mr.", "John", "Johnny", "Smith", "M", Principal),
                           member(h, "Mrs.", "Mary", "Molly", "Smith", "F", Principal)});
            else
                member(h, "Mr.", "John", "Johnny", "Smith", "M", Principal); // not on the list
            for (int i = 0; i < n; ++i) {
                const Kid &k = kidsIn[i];
                onList(h, {member(h, k.prefix, k.first, k.nick, k.last, k.sex, k.rel)});
            }
            (parents ? withParents : without)[n] = h;
        }
    }

    struct Row {
        const char *what;
        bool parents;
        int n;
        Opt o;
        bool forLabel;
        const char *expected;
    } rows[] = {
        // With a name line: "& " and the given names; surnames, OmitLastName and guest play no part.
        {"one child, new line", true, 1, {.kids = true}, false, "John and Mary Smith|& Anna"},
        {"two, new line", true, 2, {.kids = true}, false, "John and Mary Smith|& Tom and Anna"},
        {"three, new line", true, 3, {.kids = true}, false, "John and Mary Smith|& Tom, Anna and Zoe"},
        {"four, new line", true, 4, {.kids = true}, false, "John and Mary Smith|& Tom, Bob, Anna and Zoe"},
        {"one, same line", true, 1, {.kids = true, .same = true}, false, "John and Mary Smith & Anna"},
        {"four, same line",
         true,
         4,
         {.kids = true, .same = true},
         false,
         "John and Mary Smith & Tom, Bob, Anna and Zoe"},
        {"one, label", true, 1, {.kids = true, .same = true}, true, "John and Mary Smith && Anna"},
        {"three, label: only the opening ampersand doubles",
         true,
         3,
         {.kids = true},
         true,
         "John and Mary Smith|&& Tom, Anna and Zoe"},
        {"four, label, same line",
         true,
         4,
         {.kids = true, .same = true},
         true,
         "John and Mary Smith && Tom, Bob, Anna and Zoe"},
        {"nicknames",
         true,
         4,
         {.kids = true, .same = true, .nick = true},
         false,
         "Johnny and Molly Smith & Tommy, Bobby, Annie and Zo"},
        {"not included", true, 4, {}, false, "John and Mary Smith"},
        {"same line alone includes none", true, 2, {.same = true}, false, "John and Mary Smith"},
        {"surnames left out: children unchanged",
         true,
         2,
         {.kids = true, .same = true, .omit = true},
         false,
         "John and Mary & Tom and Anna"},
        {"guest: children unchanged",
         true,
         1,
         {.guest = true, .kids = true, .same = true},
         false,
         "John and Mary Smith & Anna"},
        {"formal name line",
         true,
         2,
         {.style = Formal, .kids = true},
         false,
         "Mr. and Mrs. John Smith|& Tom and Anna"},
        {"semi-formal, label",
         true,
         2,
         {.style = SemiFormal, .kids = true, .same = true},
         true,
         "Mr. and Mrs. Smith && Tom and Anna"},

        // Without a name line: the children are the name line, whatever the children settings.
        {"alone: one", false, 1, {}, false, "Anna Smith"},
        {"alone: two", false, 2, {}, false, "Tom Smith and Anna Smith"},
        {"alone: three", false, 3, {}, false, "Tom Smith, Anna Smith and Zoe Jones"},
        {"alone: four", false, 4, {}, false, "Tom Smith, Bob Smith, Anna Smith and Zoe Jones"},
        {"alone: kids settings ignored",
         false,
         2,
         {.kids = true, .same = true},
         false,
         "Tom Smith and Anna Smith"},
        {"alone: no ampersand for a label", false, 2, {.kids = true}, true, "Tom Smith and Anna Smith"},
        {"alone: one with guest", false, 1, {.guest = true}, false, "Anna Smith and Guest"},
        {"alone: two with guest adds nothing", false, 2, {.guest = true}, false, "Tom Smith and Anna Smith"},
        {"alone: four with guest adds nothing",
         false,
         4,
         {.guest = true},
         false,
         "Tom Smith, Bob Smith, Anna Smith and Zoe Jones"},
        {"alone: informal, surnames left out", false, 4, {.omit = true}, false, "Tom, Bob, Anna and Zoe"},
        {"alone: informal, surname left out, guest",
         false,
         1,
         {.guest = true, .omit = true},
         false,
         "Anna and Guest"},
        {"alone: nicknames", false, 2, {.nick = true}, false, "Tommy Smith and Annie Smith"},
        {"alone: formal ignores OmitLastName",
         false,
         2,
         {.style = Formal, .omit = true},
         false,
         "Tom Smith and Anna Smith"},
        {"alone: semi-formal ignores OmitLastName",
         false,
         1,
         {.style = SemiFormal, .guest = true, .omit = true},
         false,
         "Anna Smith and Guest"},
        {"alone: style 4 is informal but OmitLastName is read for 3 only",
         false,
         2,
         {.style = 4, .omit = true},
         false,
         "Tom Smith and Anna Smith"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const std::int32_t h = (r.parents ? withParents : without)[r.n];
        EXPECT_EQ(shown(compose(h, r.o, r.forLabel)), shown(L(r.expected)));
    }
}

TEST_F(Review, WhoCountsAsAChild)
{
    const std::int32_t h = elmStreet();
    const std::int32_t al = member(h, "Mr.", "Al", "Al", "Poe", "M", Principal);
    const std::int32_t eve = member(h, "Miss", "Eve", "Eve", "Poe", "F", Other);
    const std::int32_t noPrefix = member(h, Value(999999), "Sam", "Sam", "Poe", "M", Son);
    const std::int32_t noRelation = member(h, "Miss", "Ida", "Ida", "Poe", "F", 42);
    const std::int32_t nullRelation = member(h, "Miss", "Una", "Una", "Poe", "F", 0);
    db().execute(QStringLiteral("UPDATE tblMember SET Relationship = NULL WHERE MemberID = ?"),
                 {nullRelation});
    member(h, "Master", "Ned", "Ned", "Poe", "M", Son); // not on the list
    onList(h, {al, eve, noPrefix, noRelation, nullRelation});
    EXPECT_EQ(shown(compose(h, {.kids = true, .same = true})), shown("Al Poe & Eve"));

    // A principal needs no relationship row, only a prefix.
    db().execute(QStringLiteral("DELETE FROM tlkpRelationship WHERE RelationshipID = 5"));
    EXPECT_EQ(shown(compose(h, {.kids = true, .same = true})), shown("Al Poe & Eve"));
    const std::int32_t noPrefixHead = member(h, Value(999999), "Zed", "Zed", "Poe", "M", Principal);
    onList(h, {noPrefixHead});
    EXPECT_EQ(shown(compose(h, {.kids = true, .same = true})), shown("Al Poe & Eve"));
}

TEST_F(Review, NameLineOfBlanksKeepsTheChildrenBehindIt)
{
    // A principal with an empty prefix text and no surname gives a semi-formal line of one blank.
    const std::int32_t blank = newPrefix("", 1, "NonMilitary");
    const std::int32_t h = elmStreet();
    onList(h, {member(h, Value(blank), "Pat", "Pat", "", "F", Principal),
               member(h, "Master", "Tom", "Tom", "Lee", "M", Son)});
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal})), shown(" "));
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal, .kids = true, .same = true})), shown("  & Tom"));
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal, .kids = true})), shown(L(" |& Tom")));
}

TEST_F(Review, HouseholdWithNobodyOnTheList)
{
    const Smiths s = smiths(); // on the list, none of its members
    EXPECT_EQ(shown(compose(s.h, {.address = true})), shown(L("|12 Elm St|Anytown, OH 44000")));
    EXPECT_EQ(shown(compose(s.h, {.style = Formal, .kids = true, .address = true}, true)),
              shown(L("|12 Elm St|Anytown, OH 44000")));
    EXPECT_EQ(shown(compose(s.h, {.address = true}, false, true)),
              shown(L("\t|\t12 Elm St|\tAnytown, OH 44000")));
    EXPECT_EQ(shown(compose(s.h, {})), shown(""));
    EXPECT_EQ(shown(compose(s.h, {.kids = true}, false, true)), shown(""));
    // Members on another list only.
    const std::int32_t other =
        insert(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES ('Other')"));
    onList(other, s.h, {s.john, s.tom});
    EXPECT_EQ(shown(compose(s.h, {.kids = true})), shown(""));
}

TEST_F(Review, HouseholdWithoutItsRow)
{
    const Smiths s = smiths();
    onList(s.h, {s.john, s.mary, s.tom, s.anna});
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().execute(QStringLiteral("DELETE FROM tblHouseHold WHERE HouseHoldID = ?"), {s.h});
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    EXPECT_EQ(shown(compose(s.h, {.address = true})), shown(L("John and Mary Smith|")));
    EXPECT_EQ(shown(compose(s.h, {.kids = true, .same = true, .address = true, .spell = true})),
              shown(L("John and Mary Smith & Tom and Anna|")));
    EXPECT_EQ(shown(compose(s.h, {.kids = true, .address = true})),
              shown(L("John and Mary Smith|& Tom and Anna|")));
    EXPECT_EQ(shown(compose(s.h, {.address = true}, false, true)), shown(L("\tJohn and Mary Smith|\t")));
    EXPECT_EQ(shown(compose(s.h, {})), shown("John and Mary Smith"));
    EXPECT_EQ(shown(basMakeAddress::AddStreetAddress(s.h, "X", true)), shown(L("X|")));
}

// ---------------------------------------------------------------------------------------------
// Street block.

TEST_F(Review, StreetBlockOrder)
{
    struct Row {
        const char *what;
        Value street, line2, city, state, zip, international;
        bool spell;
        const char *expected;
    } rows[] = {
        {"street and city", "12 Elm St", "", "Anytown", "OH", "44000", "", false,
         "Jo|12 Elm St|Anytown, OH 44000"},
        {"second line after the street", "100 Main St", "Apt 4B", "Springfield", "IL", "62701", "", false,
         "Jo|100 Main St|Apt 4B|Springfield, IL 62701"},
        {"second line alone", "", "Apt 4B", "Springfield", "IL", "62701", "", true,
         "Jo|Apt 4B|Springfield, Illinois 62701"},
        {"no street lines", "", "", "Springfield", "WA", "98000", "", true,
         "Jo|Springfield, Washington 98000"},
        {"international replaces the city line, spelled out or not", "Flat 2", "10 Downing Street", "Anytown",
         "OH", "44000", "London SW1A 2AA\r\nUnited Kingdom", true,
         "Jo|Flat 2|10 Downing Street|London SW1A 2AA|United Kingdom"},
        {"international alone", "", "", "", "", "", "75001 Paris\r\nFrance", false, "Jo|75001 Paris|France"},
        {"international of one blank is a text", "12 Elm St", "", "Anytown", "OH", "44000", " ", false,
         "Jo|12 Elm St| "},
        {"a street of one blank is a line", " ", "", "Anytown", "OH", "44000", "", false,
         "Jo| |Anytown, OH 44000"},
        {"city, state and ZIP empty", "", "", "", "", "", "", true, "Jo|,  "},
        {"all missing", Value::null(), Value::null(), Value::null(), Value::null(), Value::null(),
         Value::null(), true, "Jo|,  "},
        {"city missing", "1 Pine Rd", Value::null(), Value::null(), "OR", "97201", Value::null(), true,
         "Jo|1 Pine Rd|, Oregon 97201"},
        {"lower-case state stays", "1 Pine Rd", "", "Tacoma", "wa", "98400", "", true,
         "Jo|1 Pine Rd|Tacoma, wa 98400"},
        {"not spelled out", "1 Pine Rd", "", "Tacoma", "WA", "98400", "", false,
         "Jo|1 Pine Rd|Tacoma, WA 98400"},
        {"ZIP with leading zero", "1 Elm", "", "Boston", "MA", "02134", "", true,
         "Jo|1 Elm|Boston, Massachusetts 02134"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const std::int32_t h = household(r.street, r.line2, r.city, r.state, r.zip, r.international);
        onList(h, {member(h, "Ms.", "Jo", "Jo", "", "F", Principal)});
        db().execute(QStringLiteral("UPDATE tblMember SET LastName = NULL WHERE HouseholdID = ?"), {h});
        // Informal with the surname left out gives the name line "Jo".
        EXPECT_EQ(shown(compose(h, {.address = true, .spell = r.spell, .omit = true})), shown(L(r.expected)));
        EXPECT_EQ(shown(compose(h, {.address = false, .spell = r.spell, .omit = true})), shown("Jo"));
        EXPECT_EQ(shown(basMakeAddress::AddStreetAddress(h, "Jo", r.spell)), shown(L(r.expected)));
    }
}

TEST_F(Review, SpellOutStateTable)
{
    const auto &states = kStateNames;
    ASSERT_EQ(std::size(states), 59u);
    const std::int32_t h = elmStreet();
    onList(h, {member(h, "Ms.", "Jane", "Jane", "Doe", "F", Principal)});
    for (const auto &[code, name] : states) {
        SCOPED_TRACE(code);
        EXPECT_EQ(basMakeAddress::SpellOutState(code), QString::fromUtf8(name));
        db().execute(QStringLiteral("UPDATE tblHouseHold SET HomeState = ? WHERE HouseHoldID = ?"),
                     {code, h});
        EXPECT_EQ(
            shown(compose(h, {.style = SemiFormal, .address = true, .spell = true})),
            shown(L("Ms. Doe|12 Elm St|Anytown, ") + QString::fromUtf8(name) + QStringLiteral(" 44000")));
    }
    for (const char *code :
         {"wa", "Wa", "wA", "AA", "AE", "AP", "XX", "WAS", "W", "", " OH", "OH ", "Ohio", "O H"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(basMakeAddress::SpellOutState(code), QString::fromUtf8(code));
    }
}

// ---------------------------------------------------------------------------------------------
// Street name spell-out.

TEST_F(Review, SpellOutStreetWords)
{
    const std::pair<const char *, const char *> words[] = {
        {"W", "West"},         {"W.", "West"},         {"N", "North"},      {"N.", "North"},
        {"S", "South"},        {"S.", "South"},        {"E", "East"},       {"E.", "East"},
        {"NE", "Northeast"},   {"N.E.", "Northeast"},  {"NW", "Northwest"}, {"N.W.", "Northwest"},
        {"SE", "Southeast"},   {"S.E.", "Southeast"},  {"SW", "Southwest"}, {"S.W.", "Southwest"},
        {"ST", "Street"},      {"ST.", "Street"},      {"AVE", "Avenue"},   {"AVE.", "Avenue"},
        {"BLVD", "Boulevard"}, {"BLVD.", "Boulevard"}, {"CIR", "Circle"},   {"CIR.", "Circle"},
        {"CT", "Court"},       {"CT.", "Court"},       {"CTR", "Center"},   {"CTR.", "Center"},
        {"DR", "Drive"},       {"DR.", "Drive"},       {"HWY", "Highway"},  {"HWY.", "Highway"},
        {"LN", "Lane"},        {"LN.", "Lane"},        {"PKWY", "Parkway"}, {"PKWY.", "Parkway"},
        {"PL", "Place"},       {"PL.", "Place"},       {"PLZ", "Plaza"},    {"PLZ.", "Plaza"},
        {"RD", "Road"},        {"RD.", "Road"},        {"SQ", "Square"},    {"SQ.", "Square"},
    };
    ASSERT_EQ(std::size(words), 44u);
    for (const auto &[abbr, full] : words) {
        const QString upper = QString::fromUtf8(abbr);
        const QString lower = upper.toLower();
        const QString capital = upper.left(1) + lower.mid(1);
        for (const QString &w : {upper, lower, capital}) {
            SCOPED_TRACE(w.toStdString());
            EXPECT_EQ(basAddress::SpellOutStreetWord(w), QString::fromUtf8(full));
            EXPECT_EQ(basAddress::SpellOutStreet(QStringLiteral("1 ") + w), QStringLiteral("1 ") + full);
            EXPECT_EQ(basAddress::SpellOutStreet(w + QStringLiteral(" x")), QString::fromUtf8(full) + " X");
        }
    }
    for (const char *w : {"Main", "mAIN", "Ave,", "N.W", "Streets", "St..", "", "12"}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(basAddress::SpellOutStreetWord(w), QString::fromUtf8(w));
    }

    const std::pair<const char *, const char *> lines[] = {
        {"12 main st", "12 Main Street"},
        {"400 n. elm ave.", "400 North Elm Avenue"},
        {"MAIN", "MAIN"},
        {"St. James Pl", "Street James Place"},
        {"1 elm ave, apt 2", "1 Elm Ave, Apt 2"},
        {"5 N.W 3rd", "5 N.W 3rd"},
        {"12  main  st", "12  Main  Street"},
        {" 12 main st ", " 12 Main Street "},
        {"   ", "   "},
        {"unit b", "Unit B"},
        {"e", "East"},
        {"1 e", "1 East"},
        {"mAIN st", "MAIN Street"},
        {"12\tmain st", "12\tmain Street"},
        {"po box 5", "Po Box 5"},
        {"", ""},
    };
    for (const auto &[in, out] : lines) {
        SCOPED_TRACE(in);
        EXPECT_EQ(basAddress::SpellOutStreet(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

// ---------------------------------------------------------------------------------------------
// Tabs.

TEST_F(Review, TabIndentation)
{
    using basMakeAddress::IndentAddressLines;
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"One", "\tOne"},
        {" ", "\t "},
        {"a\r\nb\r\nc", "\ta\r\n\tb\r\n\tc"},
        {"a\r\n", "\ta\r\n\t"},
        {"\r\n", "\t\r\n\t"},
        {"\r\nx", "\t\r\n\tx"},
        {"a\nb", "\ta\n\tb"},
        {"a\rb", "\ta\rb"},
        {"a\r\n\r\nb", "\ta\r\n\t\r\n\tb"},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(shown(IndentAddressLines(QString::fromUtf8(in))), shown(QString::fromUtf8(out)));
    }

    // Through the composition: every line of the block, and the lines inside an international text.
    const std::int32_t h = household("Flat 2", "", "", "", "", "London\r\nUnited Kingdom");
    onList(h, {member(h, "Dr.", "Pat", "Pat", "Lee", "F", Principal),
               member(h, "Master", "Tom", "Tom", "Lee", "M", Son)});
    EXPECT_EQ(shown(compose(h, {.kids = true, .address = true}, true, true)),
              shown(L("\tPat Lee|\t&& Tom|\tFlat 2|\tLondon|\tUnited Kingdom")));
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal}, false, true)), shown("\tDr. Lee"));
}

// ---------------------------------------------------------------------------------------------
// Overrides.

TEST_F(Review, OverrideTexts)
{
    const Smiths s = smiths();
    onList(s.h, {s.john, s.mary, s.tom, s.anna});
    db().execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside, Inside, "
                                "ThankYou, Standard) VALUES (?, ?, ?, '', ' ', NULL)"),
                 {list, s.h, L("The Smiths & Co|12 Elm St|Anytown, OH 44000")});
    const Opt full{.style = Formal, .kids = true, .same = true, .address = true};
    for (const char *T : {"Outside", "Inside", "ThankYou", "Standard"})
        setStyle(T, full);
    const QString composed = L("Mr. and Mrs. John Smith & Tom and Anna|12 Elm St|Anytown, OH 44000");

    struct Row {
        const char *type;
        bool forLabel, withTabs;
        bool modified;
        QString expected;
    } rows[] = {
        {"Outside", false, false, true, L("The Smiths & Co|12 Elm St|Anytown, OH 44000")},
        // The label doubling belongs to the children's ampersand, not to a typed text.
        {"Outside", true, false, true, L("The Smiths & Co|12 Elm St|Anytown, OH 44000")},
        {"Outside", false, true, true, L("\tThe Smiths & Co|\t12 Elm St|\tAnytown, OH 44000")},
        {"outside", false, false, true, L("The Smiths & Co|12 Elm St|Anytown, OH 44000")},
        {"Inside", false, false, false, composed},
        {"ThankYou", false, false, true, QStringLiteral(" ")},
        {"ThankYou", false, true, true, QStringLiteral("\t ")},
        {"Standard", false, false, false, composed},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.type) + (r.forLabel ? " label" : "") + (r.withTabs ? " tabs" : ""));
        bool m = false;
        EXPECT_EQ(shown(MakeAddress(s.h, list, r.type, m, r.forLabel, r.withTabs)), shown(r.expected));
        EXPECT_EQ(m, r.modified);
        m = true; // never set back
        MakeAddress(s.h, list, r.type, m, r.forLabel, r.withTabs);
        EXPECT_TRUE(m);
    }
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(list, s.h, "Outside"),
              L("The Smiths & Co|12 Elm St|Anytown, OH 44000"));
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(list, s.h, "Inside"), "");

    // The settings are read before the override: a setting without a value fails the call.
    db().execute(QStringLiteral("UPDATE tblMailList SET ysnOutsideIncludeGuest = NULL WHERE MailListID = ?"),
                 {list});
    bool m = false;
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Outside", m, false, false)), shown(""));
    EXPECT_FALSE(m);
    m = true; // a failure leaves the flag as passed
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Outside", m, false, false)), shown(""));
    EXPECT_TRUE(m);

    // Another list and another household have no override.
    const std::int32_t other =
        insert(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES ('Other')"));
    onList(other, s.h, {s.john});
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(other, s.h, "Outside"), "");
    m = false;
    // The new list's own defaults for Outside: formal, street included.
    EXPECT_EQ(shown(MakeAddress(s.h, other, "Outside", m, false, false)),
              shown(L("Mr. John Smith|12 Elm St|Anytown, OH 44000")));
    EXPECT_FALSE(m);
}

TEST_F(Review, OverrideFirstRowCountsAndSaveRoundTrip)
{
    const Smiths s = smiths();
    onList(s.h, {s.john, s.mary});
    setStyle("Outside", {.style = SemiFormal});
    setStyle("Inside", {.style = Informal});
    db().execute(
        QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
        {list, s.h, "First"});
    db().execute(
        QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
        {list, s.h, "Second"});
    bool m = false;
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Outside", m, false, false)), shown("First"));
    EXPECT_TRUE(m);

    // Saving edits the first row; an emptied type is composed again.
    basMakeAddress::SaveModifiedAddress("", L("Dear Smiths|at home"), "T", "S", list, s.h);
    m = false;
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Outside", m, false, false)), shown("Mr. and Mrs. Smith"));
    EXPECT_FALSE(m);
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Inside", m, false, true)), shown(L("\tDear Smiths|\tat home")));
    EXPECT_TRUE(m);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT count(*) FROM tblCompiledMailList")).toInt(), 2);
}

TEST_F(Review, OverrideEditorShowsOverridesAndComposedBlocks)
{
    const Smiths s = smiths();
    onList(s.h, {s.john, s.mary, s.tom});
    setStyle("Outside", {.style = SemiFormal, .kids = true, .address = true});
    setStyle("Inside", {.style = Informal, .kids = true, .same = true});
    setStyle("ThankYou", {.style = Informal});
    setStyle("Standard", {.style = Formal});
    db().execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside, Inside, "
                                "ThankYou, Standard) VALUES (?, ?, '', ?, '', '')"),
                 {list, s.h, L("The Smiths|home")});
    frmModifyAddress form;
    form.Prepare(list, s.h, "ThankYou");
    // Boxes hold line feeds; no label doubling in the editor.
    EXPECT_EQ(shown(form.txtOutside->toPlainText()),
              shown("Mr. and Mrs. Smith\n& Tom\n12 Elm St\nAnytown, OH 44000"));
    EXPECT_EQ(shown(form.txtInside->toPlainText()), shown("The Smiths\nhome"));
    EXPECT_EQ(shown(form.txtThankYou->toPlainText()), shown("John and Mary Smith"));
    EXPECT_EQ(shown(form.txtStandard->toPlainText()), shown("Mr. and Mrs. John Smith"));
    EXPECT_TRUE(form.txtOutside->isHidden());
    EXPECT_FALSE(form.txtThankYou->isHidden());
    EXPECT_TRUE(form.optEnvelopeStyle[2]->isChecked());
    EXPECT_EQ(shown(form.lblEnvelopeType->text()), shown("Enter thank you address\nthen press Save."));
    const std::pair<const char *, const char *> captions[] = {
        {"Outside", "Enter outside address\r\nthen press Save."},
        {"Inside", "Enter inside address\r\nthen press Save."},
        {"ThankYou", "Enter thank you address\r\nthen press Save."},
        {"Standard", "Enter standard address\r\nthen press Save."},
    };
    for (const auto &[type, caption] : captions)
        EXPECT_EQ(shown(frmModifyAddress::InstructionCaption(type)), shown(caption));
}

// ---------------------------------------------------------------------------------------------
// Formal layouts: which layout is chosen. Each layout is replaced by a marker whose number of
// inner blanks names it (the prefix, k suffix blanks, the surname).

class FormalChoice : public Review
{
protected:
    void SetUp() override
    {
        Review::SetUp();
        const int formats[] = {1, 2, 3, 4, 10, 20, 30, 40};
        for (int k = 0; k < 8; ++k) {
            db().execute(QStringLiteral("DELETE FROM tblNameFieldOrder WHERE FormatID = ?"), {formats[k]});
            int order = 1;
            auto row = [&](const char *field) {
                db().execute(QStringLiteral("INSERT INTO tblNameFieldOrder (FormatID, SortOrder, FieldName) "
                                            "VALUES (?, ?, ?)"),
                             {formats[k], order++, field});
            };
            row("OnePrefix");
            for (int i = 0; i <= k; ++i)
                row("OneSuffix");
            row("OneLastName");
        }
    }

    static QString marker(int format)
    {
        const int formats[] = {1, 2, 3, 4, 10, 20, 30, 40};
        int k = 0;
        while (formats[k] != format)
            ++k;
        return QStringLiteral("P1") + QString(k + 2, QLatin1Char(' ')) + QStringLiteral("Smith");
    }
};

TEST_F(FormalChoice, LayoutNumberFromCountTypeSexAndSurnames)
{
    struct Head {
        Value type;
        const char *last;
        Value sex;
    };
    struct Row {
        const char *what;
        std::vector<Head> heads; // in prefix order
        int format;
    } rows[] = {
        {"one civilian", {{"NonMilitary", "Smith", "M"}}, 4},
        {"one navy woman", {{"Navy", "Smith", "F"}}, 4},
        {"one army man", {{"Military", "Smith", "M"}}, 4},
        {"one with a missing type", {{Value::null(), "Smith", "F"}}, 4},
        {"civilian couple", {{"NonMilitary", "Smith", "M"}, {"NonMilitary", "Smith", "F"}}, 1},
        {"civilian couple, surnames differ",
         {{"NonMilitary", "Smith", "M"}, {"NonMilitary", "Doe", "F"}},
         10},
        {"surnames differ only in case", {{"NonMilitary", "Smith", "M"}, {"NonMilitary", "smith", "F"}}, 10},
        {"second is military, first a man", {{"NonMilitary", "Smith", "M"}, {"Military", "Smith", "F"}}, 2},
        {"second is military, first a woman", {{"NonMilitary", "Smith", "F"}, {"Military", "Smith", "M"}}, 3},
        {"first military, second navy, man first", {{"Military", "Smith", "M"}, {"Navy", "Smith", "F"}}, 2},
        {"first military, second navy, woman first", {{"Military", "Smith", "F"}, {"Navy", "Smith", "M"}}, 3},
        {"first navy, second civilian, man", {{"Navy", "Smith", "M"}, {"NonMilitary", "Smith", "F"}}, 2},
        {"first military woman, surnames differ",
         {{"Military", "Smith", "F"}, {"NonMilitary", "Doe", "M"}},
         30},
        {"first navy man, surnames differ", {{"Navy", "Smith", "M"}, {"NonMilitary", "Doe", "F"}}, 20},
        {"sex compared exactly: 'm' is not 'M'",
         {{"Military", "Smith", "m"}, {"NonMilitary", "Smith", "F"}},
         3},
        {"missing sex of principal 1 is not 'M'",
         {{"Military", "Smith", Value::null()}, {"NonMilitary", "Smith", "M"}},
         3},
        {"type compared exactly: 'military' is civilian",
         {{"military", "Smith", "M"}, {"NonMilitary", "Smith", "F"}},
         1},
        {"an unknown type is civilian", {{"Diplomat", "Smith", "M"}, {"NonMilitary", "Smith", "F"}}, 1},
        {"missing types are civilian", {{Value::null(), "Smith", "M"}, {Value::null(), "Smith", "F"}}, 1},
        {"a third principal's rank plays no part",
         {{"NonMilitary", "Smith", "M"}, {"NonMilitary", "Smith", "F"}, {"Military", "Smith", "M"}},
         1},
        {"a third principal's surname plays no part",
         {{"NonMilitary", "Smith", "M"}, {"NonMilitary", "Smith", "F"}, {"NonMilitary", "Doe", "M"}},
         1},
    };
    int n = 0;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const std::int32_t h = elmStreet();
        int sort = 1;
        for (const Head &p : r.heads) {
            const QString name = QStringLiteral("P%1").arg(sort);
            const std::int32_t prefix = newPrefix(name.toUtf8().constData(), 100000 + 10 * n + sort, p.type);
            onList(h, {member(h, Value(prefix), "First", "Nick", p.last, p.sex, Principal)});
            ++sort;
        }
        ++n;
        EXPECT_EQ(shown(compose(h, {.style = Formal})), shown(marker(r.format)));
    }
}

TEST_F(Review, FormalFieldsAndTrimming)
{
    auto layout = [&](int format, std::initializer_list<const char *> fields) {
        db().execute(QStringLiteral("DELETE FROM tblNameFieldOrder WHERE FormatID = ?"), {format});
        int order = 1;
        for (const char *f : fields)
            db().execute(
                QStringLiteral(
                    "INSERT INTO tblNameFieldOrder (FormatID, SortOrder, FieldName) VALUES (?, ?, ?)"),
                {format, order++, f});
    };
    const std::int32_t couple = elmStreet();
    onList(couple, {member(couple, "Mr.", "John", "Johnny", "Smith", "M", Principal),
                    member(couple, "Mrs.", "Mary", "Molly", "Smith", "F", Principal)});
    const std::int32_t mixed = elmStreet();
    onList(mixed, {member(mixed, "Mr.", "John", "Johnny", "Smith", "M", Principal),
                   member(mixed, "Ms.", "Jane", "Janie", "Doe", "F", Principal)});
    const std::int32_t single = elmStreet();
    onList(single, {member(single, "Ms.", "Jane", "Janie", "Doe", "F", Principal)});

    // The layouts the upgrade adds for different surnames, as shipped.
    EXPECT_EQ(shown(compose(mixed, {.style = Formal})), shown(L("Mr. John Smith|Ms. Jane Doe")));
    EXPECT_EQ(shown(compose(mixed, {.style = Formal, .nick = true})),
              shown(L("Mr. Johnny Smith|Ms. Janie Doe")));
    EXPECT_EQ(shown(compose(mixed, {.style = Formal, .guest = true})),
              shown(L("Mr. John Smith|Ms. Jane Doe")));

    struct Row {
        const char *what;
        int format;
        std::vector<const char *> fields;
        std::int32_t h;
        bool guest;
        const char *expected;
    } rows[] = {
        {"a couple layout",
         1,
         {"OnePrefix", "Separator", "TwoPrefix", "OneFirstName", "OneLastName"},
         couple,
         false,
         "Mr. and Mrs. John Smith"},
        {"no guest for two",
         1,
         {"OnePrefix", "Separator", "TwoPrefix", "OneFirstName", "OneLastName"},
         couple,
         true,
         "Mr. and Mrs. John Smith"},
        {"second principal's fields",
         1,
         {"TwoPrefix", "TwoFirstName", "TwoLastName"},
         couple,
         false,
         "Mrs. Mary Smith"},
        {"different surnames: TwoPrefix without its blank",
         10,
         {"OnePrefix", "TwoPrefix", "OneLastName"},
         mixed,
         false,
         "Mr.Ms. Smith"},
        {"same surnames: TwoPrefix with its blank", 1, {"OnePrefix", "TwoPrefix"}, couple, false, "Mr. Mrs."},
        {"a new line has no blank; inner blanks stay",
         1,
         {"OnePrefix", "NewLine", "TwoPrefix", "OneSuffix"},
         couple,
         false,
         "Mr.\r\n Mrs."},
        {"suffixes inside leave two blanks",
         4,
         {"OneSuffix", "OnePrefix", "TwoSuffix", "OneLastName", "OneSuffix"},
         single,
         false,
         "Ms.  Doe"},
        {"one principal: separator is a blank, principal 2 empty",
         4,
         {"OnePrefix", "Separator", "OneLastName", "TwoPrefix", "TwoFirstName", "TwoLastName"},
         single,
         false,
         "Ms.  Doe"},
        {"one principal and a guest after trimming",
         4,
         {"OnePrefix", "OneFirstName", "OneLastName", "OneSuffix", "TwoSuffix"},
         single,
         true,
         "Ms. Jane Doe and Guest"},
        {"field names compared exactly",
         4,
         {"OnePrefix", "onelastname", "ONEFIRSTNAME", "Unknown", "OneFirstName"},
         single,
         false,
         "Ms. Jane"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        db().execute(QStringLiteral("DELETE FROM tblNameFieldOrder WHERE FormatID = ?"), {r.format});
        int order = 1;
        for (const char *f : r.fields)
            db().execute(
                QStringLiteral(
                    "INSERT INTO tblNameFieldOrder (FormatID, SortOrder, FieldName) VALUES (?, ?, ?)"),
                {r.format, order++, f});
        EXPECT_EQ(shown(compose(r.h, {.style = Formal, .guest = r.guest})), shown(L(r.expected)));
    }

    // Rows are taken in SortOrder, not in the order they were stored.
    db().execute(QStringLiteral("DELETE FROM tblNameFieldOrder WHERE FormatID = 4"));
    db().execute(QStringLiteral("INSERT INTO tblNameFieldOrder (FormatID, SortOrder, FieldName) VALUES "
                                "(4, 3, 'OneLastName'), (4, 1, 'OnePrefix'), (4, 2, 'OneFirstName')"));
    EXPECT_EQ(shown(compose(single, {.style = Formal})), shown("Ms. Jane Doe"));
    // A layout without rows: no name line, so the children stand in.
    layout(4, {});
    onList(single, {member(single, "Master", "Tom", "Tom", "Doe", "M", Son)});
    EXPECT_EQ(shown(compose(single, {.style = Formal, .kids = true, .same = true})), shown("Tom Doe"));
}

// ---------------------------------------------------------------------------------------------
// Semi-formal and informal.

TEST_F(Review, SemiFormalAndInformal)
{
    auto house = [&](std::initializer_list<std::array<const char *, 5>> heads) {
        const std::int32_t h = elmStreet();
        for (const auto &p : heads)
            onList(h, {member(h, p[0], p[1], p[2], p[3], p[4], Principal)});
        return h;
    };
    const std::int32_t one = house({{"Ms.", "Jane", "Janie", "Doe", "F"}});
    const std::int32_t couple =
        house({{"Mrs.", "Mary", "Molly", "Smith", "F"}, {"Mr.", "John", "Johnny", "Smith", "M"}});
    const std::int32_t mixed =
        house({{"Mr.", "John", "Johnny", "Smith", "M"}, {"Ms.", "Jane", "Janie", "Doe", "F"}});
    const std::int32_t cased =
        house({{"Mr.", "John", "Johnny", "Smith", "M"}, {"Mrs.", "Mary", "Molly", "smith", "F"}});
    const std::int32_t three = house({{"Mrs.", "Mary", "Molly", "Smith", "F"},
                                      {"Mr.", "John", "Johnny", "Smith", "M"},
                                      {"Dr.", "Ann", "Annie", "Smith", "F"}});
    const std::int32_t threeMixed = house({{"Dr.", "Ann", "Annie", "Smith", "F"},
                                           {"Mr.", "John", "Johnny", "Doe", "M"},
                                           {"Mrs.", "Mary", "Molly", "Roe", "F"}});
    // Equal prefix sort: men first.
    const std::int32_t doctors =
        house({{"Dr.", "Mary", "Molly", "Smith", "F"}, {"Dr.", "John", "Johnny", "Smith", "M"}});

    struct Row {
        const char *what;
        std::int32_t h;
        Opt o;
        const char *expected;
    } rows[] = {
        {"semi: one", one, {.style = SemiFormal}, "Ms. Doe"},
        {"semi: one and a guest", one, {.style = SemiFormal, .guest = true}, "Ms. Doe and Guest"},
        {"semi: couple in prefix order", couple, {.style = SemiFormal}, "Mr. and Mrs. Smith"},
        {"semi: couple, guest plays no part",
         couple,
         {.style = SemiFormal, .guest = true},
         "Mr. and Mrs. Smith"},
        {"semi: different surnames", mixed, {.style = SemiFormal}, "Mr. Smith|Ms. Doe"},
        {"semi: different surnames, guest", mixed, {.style = SemiFormal, .guest = true}, "Mr. Smith|Ms. Doe"},
        {"semi: case counts", cased, {.style = SemiFormal}, "Mr. Smith|Mrs. smith"},
        {"semi: three of one surname", three, {.style = SemiFormal}, "Dr. and Mr. and Mrs. Smith"},
        {"semi: omit has no effect", couple, {.style = SemiFormal, .omit = true}, "Mr. and Mrs. Smith"},
        {"equal prefix sort: men first", doctors, {}, "John and Mary Smith"},
        {"informal: one", one, {}, "Jane Doe"},
        {"informal: one, nickname", one, {.nick = true}, "Janie Doe"},
        {"informal: one, guest", one, {.guest = true}, "Jane Doe and Guest"},
        {"informal: one, surname left out, guest", one, {.guest = true, .omit = true}, "Jane and Guest"},
        {"informal: couple", couple, {}, "John and Mary Smith"},
        {"informal: couple, nicknames", couple, {.nick = true}, "Johnny and Molly Smith"},
        {"informal: couple, guest plays no part", couple, {.guest = true}, "John and Mary Smith"},
        {"informal: couple, surname left out", couple, {.omit = true}, "John and Mary"},
        {"informal: different surnames", mixed, {}, "John Smith and Jane Doe"},
        {"informal: different surnames, left out", mixed, {.omit = true}, "John and Jane"},
        {"informal: case counts", cased, {}, "John Smith and Mary smith"},
        {"informal: three of one surname", three, {}, "Ann and John and Mary Smith"},
        {"informal: three, surnames differ", threeMixed, {}, "Ann Smith and John Doe and Mary Roe"},
        {"informal: three, left out", threeMixed, {.omit = true}, "Ann and John and Mary"},
        {"informal: three, nicknames", three, {.nick = true}, "Annie and Johnny and Molly Smith"},
        {"style 0 is informal", couple, {.style = 0}, "John and Mary Smith"},
        {"style 4 is informal, surname kept", couple, {.style = 4, .omit = true}, "John and Mary Smith"},
        {"formal: three, the first two only", three, {.style = Formal}, "Dr. and Mr. Ann Smith"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(shown(compose(r.h, r.o)), shown(L(r.expected)));
    }
    // Three principals, surnames differ: principal 1 ends the first line, principal 2 begins the next.
    const QString semi = compose(threeMixed, {.style = SemiFormal});
    EXPECT_TRUE(semi.startsWith(L("Dr. Smith|Mr. Doe"))) << shown(semi);
    EXPECT_TRUE(semi.contains(QStringLiteral("Mrs. Roe"))) << shown(semi);
}

// ---------------------------------------------------------------------------------------------
// Missing values.

TEST_F(Review, NullColumns)
{
    // Settings: a missing value where one is read fails the whole call.
    const Smiths s = smiths();
    onList(s.h, {s.john, s.mary, s.tom});
    const char *settings[] = {"ysnOutsideIncludeGuest",   "ysnOutsideIncludeKids", "ysnOutsideKidsOnSameLine",
                              "ysnOutsideIncludeAddress", "OutsideAddressStyle",   "ysnOutsideSpellOutState",
                              "ysnOutsideUseNickName"};
    for (int style : {Formal, SemiFormal, Informal}) {
        for (const char *column : settings) {
            SCOPED_TRACE(column);
            setStyle("Outside", {.style = style, .kids = true});
            db().execute(QStringLiteral("UPDATE tblMailList SET %1 = NULL WHERE MailListID = ?").arg(column),
                         {list});
            bool m = false;
            EXPECT_EQ(shown(MakeAddress(s.h, list, "Outside", m, false, false)), shown(""));
            EXPECT_FALSE(m);
        }
        setStyle("Outside", {.style = style, .kids = true});
        db().execute(
            QStringLiteral("UPDATE tblMailList SET ysnOutsideOmitLastName = NULL WHERE MailListID = ?"),
            {list});
        bool m = false;
        const QString got = MakeAddress(s.h, list, "Outside", m, false, false);
        if (style == Informal)
            EXPECT_EQ(shown(got), shown(""));
        else
            EXPECT_NE(shown(got), shown(""));
    }

    // Members: joined values read as empty text.
    const std::int32_t h = household(Value::null(), Value::null(), "Town", Value::null(), "1", Value::null());
    const std::int32_t a = member(h, "Mr.", "Al", Value::null(), Value::null(), "M", Principal);
    const std::int32_t k1 = member(h, "Master", Value::null(), Value::null(), "Poe", "M", Son);
    const std::int32_t k2 = member(h, "Miss", Value::null(), Value::null(), "Poe", "F", Daughter);
    onList(h, {a, k1, k2});
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal})), shown("Mr. "));
    EXPECT_EQ(shown(compose(h, {})), shown("Al "));
    EXPECT_EQ(shown(compose(h, {.guest = true})), shown("Al  and Guest"));
    EXPECT_EQ(shown(compose(h, {.kids = true, .address = true, .spell = true})),
              shown(L("Al |&  and |Town,  1")));
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal, .kids = true, .same = true, .nick = true})),
              shown("Mr.  &  and "));

    // A missing prefix type counts as not military; a missing prefix sort comes first.
    const std::int32_t untyped = newPrefix("Amb.", Value::null(), Value::null());
    const std::int32_t h2 = elmStreet();
    onList(h2, {member(h2, "Mr.", "Ben", "Ben", "Kay", "M", Principal),
                member(h2, Value(untyped), "Ann", "Ann", "Kay", "F", Principal)});
    EXPECT_EQ(shown(compose(h2, {.style = Formal})), shown("Amb. and Mr. Ann Kay"));
    EXPECT_EQ(shown(compose(h2, {.style = SemiFormal})), shown("Amb. and Mr. Kay"));
}

} // namespace
