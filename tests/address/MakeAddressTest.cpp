/*
 * Checks basMakeAddress::MakeAddress and its step routines against a guest book built once per
 * test in Composition::SetUp. Households are added with members carrying prefixes and
 * relationships, and the members are put on a list. ApplyStyle then writes one envelope type's
 * settings for that list, and MakeAddress reads them to compose the name line, the children, any
 * guest and the street block. The case table runs under every type from Schema::EnvelopeTypes.
 * Further tests cover settings kept apart by type and list, state spelling, saved overrides, and
 * failures that return empty text. They also cover null settings and values, unusual names,
 * trimming, and member rows that point at another household.
 */
#include "AddressData.h"

#include "address/basMakeAddress.h"
#include "store/Schema.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QMap>
#include "StateNames.h"

#include <gtest/gtest.h>
#include <memory>

using namespace AddressData;
using basMakeAddress::MakeAddress;
using db::Value;

namespace
{

// The fields run street, second line, city, state, ZIP, and international text; the intl household
// below shows the sixth field replacing the city line.
const Street kElm{QStringLiteral("12 Elm St"), QString(), QStringLiteral("Anytown"), QStringLiteral("OH"),
                  QStringLiteral("44000"),     QString()};

// A guest book with the households the cases below address, all on one list.
class Composition : public GuestBookTest
{
protected:
    void SetUp() override
    {
        GuestBookTest::SetUp();
        // A second list, used to show that settings and overrides stay with their own list.
        otherList = AddList(QStringLiteral("Other"));

        // The worked example: Mr. John and Mrs. Mary Smith with Tom and Anna.
        auto smithFamily = [&](const char *key, bool parents, bool tom, bool anna) {
            std::int32_t h = AddHousehold(kElm);
            std::int32_t john = AddMember(h, "Mr.", "John", "Johnny", "Smith", "M", Head);
            std::int32_t mary = AddMember(h, "Mrs.", "Mary", "Molly", "Smith", "F", Head);
            std::int32_t anna_ = AddMember(h, "Miss", "Anna", "Annie", "Smith", "F", Daughter);
            std::int32_t tom_ = AddMember(h, "Master", "Tom", "Tommy", "Smith", "M", Son);
            std::vector<std::int32_t> on;
            PutOnList(list, h, {});
            if (parents) {
                PutOnList(list, h, {john, mary});
            }
            if (tom)
                PutOnList(list, h, {tom_});
            if (anna)
                PutOnList(list, h, {anna_});
            // Cases name households by these keys; compose looks them up in hh.
            hh[key] = h;
        };
        smithFamily("smith", true, true, true);
        smithFamily("kidsOnly", false, true, true);
        smithFamily("tomOnly", false, true, false);
        smithFamily("nobody", false, false, false);

        // One head only, so styles show their single-principal form.
        std::int32_t h = AddHousehold({QStringLiteral("5 Oak Ave"), QString(), QStringLiteral("Portland"),
                                       QStringLiteral("OR"), QStringLiteral("97201"), QString()});
        PutOnList(list, h, {AddMember(h, "Ms.", "Jane", "Janie", "Doe", "F", Head)});
        hh["single"] = h;

        // Two heads with different surnames, which every style splits or joins by name.
        h = AddHousehold(kElm);
        PutOnList(list, h,
                  {AddMember(h, "Mr.", "John", "Jack", "Smith", "M", Head),
                   AddMember(h, "Ms.", "Jane", "Janie", "Doe", "F", Head)});
        hh["mixed"] = h;

        // Three children, so the children are joined as "Tom, Bob and Anna".
        h = AddHousehold(kElm);
        PutOnList(list, h,
                  {AddMember(h, "Mr.", "John", "Johnny", "Smith", "M", Head),
                   AddMember(h, "Mrs.", "Mary", "Molly", "Smith", "F", Head),
                   AddMember(h, "Master", "Tom", "Tommy", "Smith", "M", Son),
                   AddMember(h, "Master", "Bob", "Bobby", "Smith", "M", Son),
                   AddMember(h, "Miss", "Anna", "Annie", "Smith", "F", Daughter)});
        hh["threeKids"] = h;

        // International text holding a line break takes the place of the city, state and ZIP line.
        h = AddHousehold({QStringLiteral("Flat 2"), QStringLiteral("10 Downing Street"),
                          QStringLiteral("Anytown"), QStringLiteral("OH"), QStringLiteral("44000"),
                          QStringLiteral("London SW1A 2AA\r\nUnited Kingdom")});
        PutOnList(list, h, {AddMember(h, "Dr.", "Pat", "Pat", "Lee", "F", Head)});
        hh["intl"] = h;

        h = AddHousehold({QStringLiteral("100 Main St"), QStringLiteral("Apt 4B"),
                          QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701"),
                          QString()});
        PutOnList(list, h, {AddMember(h, "Mr.", "Ray", "Ray", "Cole", "M", Head)});
        hh["twoLine"] = h;

        // Both street lines are empty, so only the city line follows the name.
        h = AddHousehold({QString(), QString(), QStringLiteral("Springfield"), QStringLiteral("WA"),
                          QStringLiteral("98000"), QString()});
        PutOnList(list, h, {AddMember(h, "Mr.", "Ray", "Ray", "Cole", "M", Head)});
        hh["noStreet"] = h;

        // City, state and ZIP are empty, which still yields the ", " line with its trailing blank.
        h = AddHousehold(
            {QStringLiteral("1 Pine Rd"), QString(), QString(), QString(), QString(), QString()});
        PutOnList(list, h, {AddMember(h, "Mr.", "Ray", "Ray", "Cole", "M", Head)});
        hh["noCity"] = h;
    }

    // Settings are written before every call, so each compose sees only the style it is given.
    // modified starts false and is reported only when the caller passes a place for it.
    QString compose(const char *key, const QString &type, const Style &style, bool forLabel = false,
                    bool withTabs = false, bool *modifiedOut = nullptr)
    {
        ApplyStyle(list, type, style);
        bool modified = false;
        QString s = MakeAddress(hh.value(key), list, type, modified, forLabel, withTabs);
        if (modifiedOut)
            *modifiedOut = modified;
        return s;
    }

    std::int32_t otherList = 0;
    QMap<QString, std::int32_t> hh;
};

// expected is turned into real line breaks by Lines. forLabel and withTabs are passed straight to
// MakeAddress.
struct Case {
    const char *what;
    const char *household;
    Style style;
    const char *expected; // lines separated by "|"
    bool forLabel = false;
    bool withTabs = false;
};

// Values stored in the style setting. Later tests show that any other number reads as informal.
constexpr int F = 1, S = 2, I = 3;

// forLabel doubles the ampersand (&&), and withTabs puts a tab before every line, including an
// empty name line. A household with no one on the list gives an empty name line, then the street
// block if the address is included. Empty city, state and ZIP leave ", " followed by a blank.
const Case kCases[] = {
    // Worked example.
    {"semi-formal, children same line, address",
     "smith",
     {.style = S, .kids = true, .sameLine = true, .address = true},
     "Mr. and Mrs. Smith & Tom and Anna|12 Elm St|Anytown, OH 44000"},
    {"informal, children new line, address, state spelled out",
     "smith",
     {.style = I, .kids = true, .address = true, .spell = true},
     "John and Mary Smith|& Tom and Anna|12 Elm St|Anytown, Ohio 44000"},
    {"informal, last name left out, no children, no address",
     "smith",
     {.style = I, .omit = true},
     "John and Mary"},
    {"label ampersand",
     "smith",
     {.style = S, .kids = true, .sameLine = true, .address = true},
     "Mr. and Mrs. Smith && Tom and Anna|12 Elm St|Anytown, OH 44000",
     true},
    {"tab indentation",
     "smith",
     {.style = S, .kids = true, .sameLine = true, .address = true},
     "\tMr. and Mrs. Smith & Tom and Anna|\t12 Elm St|\tAnytown, OH 44000",
     false,
     true},
    {"principals not on the list: children are the name line",
     "kidsOnly",
     {.style = I, .address = true},
     "Tom Smith and Anna Smith|12 Elm St|Anytown, OH 44000"},
    {"one child and a guest",
     "tomOnly",
     {.style = I, .address = true, .guest = true},
     "Tom Smith and Guest|12 Elm St|Anytown, OH 44000"},

    // Formal.
    {"formal couple", "smith", {.style = F}, "Mr. and Mrs. John Smith"},
    {"formal couple, nicknames", "smith", {.style = F, .nick = true}, "Mr. and Mrs. Johnny Smith"},
    {"formal, children new line",
     "smith",
     {.style = F, .kids = true, .address = true},
     "Mr. and Mrs. John Smith|& Tom and Anna|12 Elm St|Anytown, OH 44000"},
    {"formal, children same line",
     "smith",
     {.style = F, .kids = true, .sameLine = true},
     "Mr. and Mrs. John Smith & Tom and Anna"},
    {"formal, children left out", "smith", {.style = F, .sameLine = true}, "Mr. and Mrs. John Smith"},
    {"formal, same-line without include adds none",
     "smith",
     {.style = F, .sameLine = true, .address = true},
     "Mr. and Mrs. John Smith|12 Elm St|Anytown, OH 44000"},
    {"formal, children with nicknames",
     "smith",
     {.style = F, .kids = true, .sameLine = true, .nick = true},
     "Mr. and Mrs. Johnny Smith & Tommy and Annie"},
    {"formal, last name left out has no effect",
     "smith",
     {.style = F, .kids = true, .sameLine = true, .omit = true},
     "Mr. and Mrs. John Smith & Tom and Anna"},
    {"formal, one principal",
     "single",
     {.style = F, .address = true},
     "Ms. Jane Doe|5 Oak Ave|Portland, OR 97201"},
    {"formal, one principal and a guest", "single", {.style = F, .guest = true}, "Ms. Jane Doe and Guest"},
    {"formal, one principal, nickname", "single", {.style = F, .nick = true}, "Ms. Janie Doe"},
    {"formal, different surnames", "mixed", {.style = F}, "Mr. John Smith|Ms. Jane Doe"},
    {"formal, different surnames, guest ignored",
     "mixed",
     {.style = F, .guest = true},
     "Mr. John Smith|Ms. Jane Doe"},
    {"formal, principals not on the list keep surnames",
     "kidsOnly",
     {.style = F, .omit = true},
     "Tom Smith and Anna Smith"},
    {"children as the name line whatever the children settings say",
     "kidsOnly",
     {.style = F, .kids = true, .sameLine = true, .address = true},
     "Tom Smith and Anna Smith|12 Elm St|Anytown, OH 44000",
     true},
    {"formal, three children, label",
     "threeKids",
     {.style = F, .kids = true, .sameLine = true},
     "Mr. and Mrs. John Smith && Tom, Bob and Anna",
     true},

    // Semi-formal.
    {"semi-formal couple", "smith", {.style = S}, "Mr. and Mrs. Smith"},
    {"semi-formal couple, nicknames change nothing",
     "smith",
     {.style = S, .nick = true},
     "Mr. and Mrs. Smith"},
    {"semi-formal, children new line",
     "smith",
     {.style = S, .kids = true},
     "Mr. and Mrs. Smith|& Tom and Anna"},
    {"semi-formal, children left out",
     "smith",
     {.style = S, .address = true},
     "Mr. and Mrs. Smith|12 Elm St|Anytown, OH 44000"},
    {"semi-formal, children nicknames",
     "smith",
     {.style = S, .kids = true, .sameLine = true, .nick = true},
     "Mr. and Mrs. Smith & Tommy and Annie"},
    {"semi-formal, one principal", "single", {.style = S}, "Ms. Doe"},
    {"semi-formal, one principal and a guest", "single", {.style = S, .guest = true}, "Ms. Doe and Guest"},
    {"semi-formal, different surnames",
     "mixed",
     {.style = S, .address = true},
     "Mr. Smith|Ms. Doe|12 Elm St|Anytown, OH 44000"},
    {"semi-formal, last name left out has no effect", "single", {.style = S, .omit = true}, "Ms. Doe"},
    {"semi-formal, children without principals, guest",
     "tomOnly",
     {.style = S, .guest = true, .omit = true},
     "Tom Smith and Guest"},
    {"semi-formal, three children",
     "threeKids",
     {.style = S, .kids = true},
     "Mr. and Mrs. Smith|& Tom, Bob and Anna"},

    // Informal.
    {"informal couple", "smith", {.style = I}, "John and Mary Smith"},
    {"informal couple, nicknames", "smith", {.style = I, .nick = true}, "Johnny and Molly Smith"},
    {"informal, children same line",
     "smith",
     {.style = I, .kids = true, .sameLine = true},
     "John and Mary Smith & Tom and Anna"},
    {"informal, children left out", "smith", {.style = I}, "John and Mary Smith"},
    {"informal, last name left out, children",
     "smith",
     {.style = I, .kids = true, .sameLine = true, .omit = true},
     "John and Mary & Tom and Anna"},
    {"informal, one principal", "single", {.style = I}, "Jane Doe"},
    {"informal, one principal, nickname, no surname",
     "single",
     {.style = I, .omit = true, .nick = true},
     "Janie"},
    {"informal, one principal, guest", "single", {.style = I, .guest = true}, "Jane Doe and Guest"},
    {"informal, one principal, guest, no surname",
     "single",
     {.style = I, .guest = true, .omit = true},
     "Jane and Guest"},
    {"informal, different surnames", "mixed", {.style = I}, "John Smith and Jane Doe"},
    {"informal, different surnames, nicknames",
     "mixed",
     {.style = I, .nick = true},
     "Jack Smith and Janie Doe"},
    {"informal, different surnames, no surname", "mixed", {.style = I, .omit = true}, "John and Jane"},
    {"informal, children without principals, no surnames",
     "kidsOnly",
     {.style = I, .omit = true},
     "Tom and Anna"},
    {"informal, two children never get a guest",
     "kidsOnly",
     {.style = I, .guest = true},
     "Tom Smith and Anna Smith"},
    {"informal, child alone with nickname", "tomOnly", {.style = I, .nick = true}, "Tommy Smith"},
    {"informal, three children new line",
     "threeKids",
     {.style = I, .kids = true},
     "John and Mary Smith|& Tom, Bob and Anna"},

    // Street block.
    {"international text replaces the city line",
     "intl",
     {.style = I, .address = true, .spell = true},
     "Pat Lee|Flat 2|10 Downing Street|London SW1A 2AA|United Kingdom"},
    {"two-line address",
     "twoLine",
     {.style = S, .address = true},
     "Mr. Cole|100 Main St|Apt 4B|Springfield, IL 62701"},
    {"two-line address, spelled out",
     "twoLine",
     {.style = F, .address = true, .spell = true},
     "Mr. Ray Cole|100 Main St|Apt 4B|Springfield, Illinois 62701"},
    {"no street line",
     "noStreet",
     {.style = I, .address = true, .spell = true},
     "Ray Cole|Springfield, Washington 98000"},
    {"empty city, state and ZIP",
     "noCity",
     {.style = I, .address = true, .spell = true},
     "Ray Cole|1 Pine Rd|,  "},
    {"nobody on the list, address",
     "nobody",
     {.style = I, .kids = true, .address = true},
     "|12 Elm St|Anytown, OH 44000"},
    {"nobody on the list, no address", "nobody", {.style = I, .kids = true}, ""},
    {"nobody on the list, tabs",
     "nobody",
     {.style = I, .kids = true, .address = true},
     "\t|\t12 Elm St|\tAnytown, OH 44000",
     false,
     true},
    {"one line with tabs", "single", {.style = I}, "\tJane Doe", false, true},
};

// No override is saved in this test, so modified must stay false for every type and case.
TEST_F(Composition, ComposesEveryCaseOfTheTable)
{
    for (const QString &type : Schema::EnvelopeTypes()) {
        for (const Case &c : kCases) {
            SCOPED_TRACE(std::string(c.what) + " / " + type.toStdString());
            bool modified = false;
            const QString got = compose(c.household, type, c.style, c.forLabel, c.withTabs, &modified);
            EXPECT_EQ(got, Lines(QString::fromUtf8(c.expected)));
            EXPECT_FALSE(modified);
        }
    }
}

// Each type and list keeps its own columns: one household composes four ways on list, and
// otherList's informal setting for Outside is never used for list.
TEST_F(Composition, ReadsTheSettingsOfItsOwnTypeAndList)
{
    ApplyStyle(list, QStringLiteral("Outside"), {.style = F, .address = true});
    ApplyStyle(list, QStringLiteral("Inside"), {.style = S, .kids = true, .sameLine = true});
    ApplyStyle(list, QStringLiteral("ThankYou"), {.style = I, .kids = true, .omit = true});
    ApplyStyle(list, QStringLiteral("Standard"), {.style = I, .address = true, .spell = true});
    ApplyStyle(otherList, QStringLiteral("Outside"), {.style = I});
    const std::int32_t smith = hh["smith"];
    bool m = false;
    EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, false),
              Lines("Mr. and Mrs. John Smith|12 Elm St|Anytown, OH 44000"));
    EXPECT_EQ(MakeAddress(smith, list, "Inside", m, false, false), "Mr. and Mrs. Smith & Tom and Anna");
    EXPECT_EQ(MakeAddress(smith, list, "ThankYou", m, false, false), Lines("John and Mary|& Tom and Anna"));
    EXPECT_EQ(MakeAddress(smith, list, "Standard", m, false, false),
              Lines("John and Mary Smith|12 Elm St|Anytown, Ohio 44000"));
    // The type is matched without regard to case, as the columns are.
    EXPECT_EQ(MakeAddress(smith, list, "thankyou", m, false, false), Lines("John and Mary|& Tom and Anna"));
    // On a list it is not a member of, the household has no name line.
    PutOnList(otherList, smith, {});
    // The household is on otherList with no members, so the name line is empty and, with no
    // address setting, nothing else follows.
    EXPECT_EQ(MakeAddress(smith, otherList, "Outside", m, false, false), "");
    EXPECT_FALSE(m);
}

TEST_F(Composition, SpellsOutEveryStateInEveryStyle)
{
    const auto &states = kStateNames;
    // The table holds 59 code and name pairs, and every one is run in every style.
    ASSERT_EQ(std::size(states), 59u);
    const std::int32_t single = hh["single"];
    // Indexed by style number (F = 1, S = 2, I = 3); index 0 is unused.
    const char *names[] = {"", "Ms. Jane Doe", "Ms. Doe", "Jane Doe"};
    for (int style : {F, S, I}) {
        for (const auto &[code, name] : states) {
            SCOPED_TRACE(code);
            SetHouseholdColumn(single, "HomeState", code);
            // With spell on, the city line shows the name from the table; with spell off, it shows
            // the code as stored.
            EXPECT_EQ(basMakeAddress::SpellOutState(code), name);
            EXPECT_EQ(compose("single", "Inside", {.style = style, .address = true, .spell = true}),
                      Lines(QStringLiteral("%1|5 Oak Ave|Portland, %2 97201")
                                .arg(QString::fromUtf8(names[style]), QString::fromUtf8(name))));
            EXPECT_EQ(compose("single", "Inside", {.style = style, .address = true}),
                      Lines(QStringLiteral("%1|5 Oak Ave|Portland, %2 97201")
                                .arg(QString::fromUtf8(names[style]), QString::fromUtf8(code))));
        }
        // Codes outside the table, lower case, and texts of other lengths stay as stored.
        for (const char *code : {"ZZ", "wa", "Oh", "AA", "AE", "AP", "WAS", "W", "", " WA", "WA "}) {
            SCOPED_TRACE(code);
            SetHouseholdColumn(single, "HomeState", code);
            EXPECT_EQ(basMakeAddress::SpellOutState(code), code);
            EXPECT_EQ(compose("single", "Inside", {.style = style, .address = true, .spell = true}),
                      Lines(QStringLiteral("%1|5 Oak Ave|Portland, %2 97201")
                                .arg(QString::fromUtf8(names[style]), QString::fromUtf8(code))));
        }
    }
}

TEST_F(Composition, OverrideTakesThePlaceOfTheComposedBlock)
{
    const std::int32_t smith = hh["smith"];
    // The checks below show how the four texts are read back: the first for Outside, the empty
    // second leaves Inside composed, and the blank third is ThankYou's.
    basMakeAddress::SaveModifiedAddress(Lines("The Smith Family|12 Elm St|Anytown, OH 44000"), "", " ", "",
                                        list, smith);
    for (int style : {F, S, I}) {
        ApplyStyle(list, "Outside", {.style = style, .kids = true, .sameLine = true, .address = true});
        ApplyStyle(list, "Inside", {.style = style, .kids = true, .sameLine = true, .address = true});
        ApplyStyle(list, "ThankYou", {.style = style, .kids = true, .sameLine = true, .address = true});
        bool m = false;
        // The override replaces the whole composed block whatever the style and children settings
        // say.
        EXPECT_EQ(MakeAddress(smith, list, "Outside", m, true, false),
                  Lines("The Smith Family|12 Elm St|Anytown, OH 44000"));
        EXPECT_TRUE(m);
        m = false;
        // With tabs, the override's lines are indented like composed ones.
        EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, true),
                  Lines("\tThe Smith Family|\t12 Elm St|\tAnytown, OH 44000"));
        EXPECT_TRUE(m);
        // An empty override is none.
        m = false;
        EXPECT_NE(MakeAddress(smith, list, "Inside", m, false, false), "");
        EXPECT_FALSE(m);
        // A blank is a text.
        EXPECT_EQ(MakeAddress(smith, list, "ThankYou", m, false, false), " ");
        EXPECT_TRUE(m);
        // modified is only ever set.
        m = true;
        MakeAddress(smith, list, "Inside", m, false, false);
        EXPECT_TRUE(m);
    }
    // The override belongs to its list and household alone.
    bool m = false;
    ApplyStyle(list, "Outside", {.style = I});
    EXPECT_EQ(MakeAddress(hh["kidsOnly"], list, "Outside", m, false, false), "Tom Smith and Anna Smith");
    EXPECT_FALSE(m);
    // GetModifiedAddress gives an empty string where nothing is saved, but throws db::Error for
    // RSVP, a type MakeAddress simply answers with empty text.
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(list, smith, "Outside"),
              Lines("The Smith Family|12 Elm St|Anytown, OH 44000"));
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(otherList, smith, "Outside"), "");
    EXPECT_THROW(basMakeAddress::GetModifiedAddress(list, smith, "RSVP"), db::Error);
}

// Each bad key or type makes MakeAddress return rather than throw, and modified stays false, with
// or without tabs.
TEST_F(Composition, FailsToEmptyTextOnBadKeysAndTypes)
{
    const std::int32_t smith = hh["smith"];
    ApplyStyle(list, "Outside", {.style = I, .kids = true, .address = true});
    struct Bad {
        std::int32_t household;
        std::int32_t list;
        const char *type;
        const char *expected;
    } cases[] = {
        {smith, 999999, "Outside", ""}, // no such list
        {smith, 0, "Outside", ""},      // no list
        {smith, list, "RSVP", ""},      // a type without address settings
        {smith, list, "Bogus", ""},     // no type
        {smith, list, "", ""},          // empty type
        {smith, list, "Outside; DROP TABLE tblMember", ""},
        {smith, list, "Outside ", ""},
        {999999, list, "Outside", "|"}, // no household row: the name line (none), CR LF
        {-1, list, "Outside", "|"},
    };
    for (const Bad &c : cases) {
        SCOPED_TRACE(c.type);
        for (bool tabs : {false, true}) {
            bool m = false;
            const QString got = MakeAddress(c.household, c.list, QString::fromUtf8(c.type), m, false, tabs);
            const QString want = Lines(c.expected);
            // Expected text is indented by IndentAddressLines, so the tab form of "|" is checked
            // with the same routine MakeAddress uses.
            EXPECT_EQ(got, tabs ? basMakeAddress::IndentAddressLines(want) : want);
            EXPECT_FALSE(m);
        }
    }
    // The type text is matched against known types and never run, so tblMember is still there.
    EXPECT_TRUE(basGlobal::DataDb->tableExists("tblMember"));
    // A missing data file is a failure too, not an exception.
    folder.reset();
    basUtilities::SetAppFolderForTests("/nonexistent-folder");
    bool m = false;
    EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, false), "");
    basUtilities::SetAppFolderForTests(QString());
}

// Each of these seven settings, once null, makes the whole composition fail to empty text.
TEST_F(Composition, NullSettingsFailWhereTheyAreRead)
{
    const std::int32_t smith = hh["smith"];
    const char *columns[] = {"ysnOutsideIncludeGuest",   "ysnOutsideIncludeKids", "ysnOutsideKidsOnSameLine",
                             "ysnOutsideIncludeAddress", "OutsideAddressStyle",   "ysnOutsideSpellOutState",
                             "ysnOutsideUseNickName"};
    for (const char *column : columns) {
        SCOPED_TRACE(column);
        ApplyStyle(list, "Outside", {.style = F, .kids = true, .sameLine = true, .address = true});
        SetListColumn(list, column, Value::null());
        bool m = false;
        EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, false), "");
    }
    // The surname setting is read for the informal style only.
    ApplyStyle(list, "Outside", {.style = F});
    SetListColumn(list, "ysnOutsideOmitLastName", Value::null());
    bool m = false;
    EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, false), "Mr. and Mrs. John Smith");
    SetListColumn(list, "OutsideAddressStyle", 3);
    EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, false), "");
    // Any style number other than 1 and 2 is informal; text settings that read as values count.
    ApplyStyle(list, "Outside", {.style = 7});
    EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, false), "John and Mary Smith");
    // The text settings "2", "True" and "-1" read as semi-formal and true, so the children join
    // the name line.
    SetListColumn(list, "OutsideAddressStyle", "2");
    SetListColumn(list, "ysnOutsideIncludeKids", "True");
    SetListColumn(list, "ysnOutsideKidsOnSameLine", "-1");
    EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, false), "Mr. and Mrs. Smith & Tom and Anna");
    // The text "formal" and the number 1e12 do not read as a style, so composition fails to empty
    // text.
    SetListColumn(list, "OutsideAddressStyle", "formal");
    EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, false), "");
    SetListColumn(list, "OutsideAddressStyle", 1e12);
    EXPECT_EQ(MakeAddress(smith, list, "Outside", m, false, false), "");
}

TEST_F(Composition, KeepsUnusualNamesAsTheyAre)
{
    std::int32_t h =
        AddHousehold({QStringLiteral("7 \"Old\" Mill's Rd"), QString(), QStringLiteral("Saint-Jérôme"),
                      QStringLiteral("QC"), QStringLiteral("J7Z 1A1"), QString()});
    std::int32_t a = AddMember(h, "Mr.", "José", "Pepe", "O'Brien-Núñez", "M", Head);
    std::int32_t b = AddMember(h, "Mrs.", "Zoë \"Zo\"", "Zo", "O'Brien-Núñez", "F", Head);
    std::int32_t c = AddMember(h, "Miss", "Léa", "Léa", "O'Brien", "F", Daughter);
    PutOnList(list, h, {a, b, c});
    hh["odd"] = h;
    // Accents, quotes, apostrophes and hyphens pass through untouched. Léa's different surname
    // does not split the line, since the formal children are named by given name only.
    EXPECT_EQ(compose("odd", "Outside", {.style = F, .kids = true, .sameLine = true, .address = true}),
              Lines("Mr. and Mrs. José O'Brien-Núñez & Léa|7 \"Old\" Mill's Rd|Saint-Jérôme, QC J7Z 1A1"));
    EXPECT_EQ(compose("odd", "Outside", {.style = I}), "José and Zoë \"Zo\" O'Brien-Núñez");
    // A name that looks like a statement is only a name.
    SetMemberColumn(a, "LastName", "Smith'); DELETE FROM tblMember; --");
    // The changed surname no longer matches Mrs. O'Brien-Núñez's, so semi-formal gives each
    // principal a line. The row count shows that the name was stored and read back as text.
    EXPECT_EQ(compose("odd", "Outside", {.style = S}),
              Lines("Mr. Smith'); DELETE FROM tblMember; --|Mrs. O'Brien-Núñez"));
    EXPECT_GT(basGlobal::DataDb->queryValue("SELECT count(*) FROM tblMember").toInt(), 3);
}

TEST_F(Composition, TrimsBlanksOnlyAtTheEndsOfTheFormalLine)
{
    const std::int32_t single = hh["single"];
    const Value member =
        basGlobal::DataDb->queryValue("SELECT MemberID FROM tblMember WHERE HouseholdID = ?", {single});
    SetMemberColumn(member.toInt(), "FirstName", "  Jane ");
    SetMemberColumn(member.toInt(), "LastName", " Doe  ");
    // Ms. + blank + "  Jane " + blank + " Doe  " joins to "Ms.   Jane   Doe  ", and only the
    // trailing blanks are trimmed.
    EXPECT_EQ(compose("single", "Outside", {.style = F}), "Ms.   Jane   Doe");
    EXPECT_EQ(compose("single", "Outside", {.style = F, .guest = true}), "Ms.   Jane   Doe and Guest");
    // The other styles join the values as stored.
    EXPECT_EQ(compose("single", "Outside", {.style = I}), "  Jane   Doe  ");
    // Tabs and line breaks are part of the text, even at its ends.
    SetMemberColumn(member.toInt(), "LastName", "Doe\t");
    // A trailing tab or CR LF is not a blank, so it stays. Only the single space after Jane
    // remains between Jane and Doe, since this surname has no leading space.
    EXPECT_EQ(compose("single", "Outside", {.style = F}), "Ms.   Jane  Doe\t");
    SetMemberColumn(member.toInt(), "LastName", "Doe\r\n");
    EXPECT_EQ(compose("single", "Outside", {.style = F}), "Ms.   Jane  Doe\r\n");
}

// Null given names, nicknames, surnames and address columns are read as empty text and joined as
// usual.
TEST_F(Composition, ReadsMissingValuesAsEmptyText)
{
    std::int32_t h = AddHousehold(kElm);
    std::int32_t a = AddMember(h, "Mr.", Value::null(), Value::null(), "Smith", Value::null(), Head);
    std::int32_t b = AddMember(h, "Mrs.", "Mary", Value::null(), "Smith", "F", Head);
    std::int32_t kid =
        AddMember(h, "Master", Value::null(), Value::null(), Value::null(), Value::null(), Son);
    PutOnList(list, h, {a, b, kid});
    hh["nulls"] = h;
    for (const char *col :
         {"HomeStreetAddress", "AddressLine2", "HomeCity", "HomeState", "HomeZip", "International"})
        SetHouseholdColumn(h, col, Value::null());
    // The principals stay named with what they have; the children do not take their place.
    EXPECT_EQ(compose("nulls", "Outside", {.style = F, .address = true, .spell = true}),
              Lines("Mr. and Mrs.  Smith|,  "));
    EXPECT_EQ(compose("nulls", "Outside", {.style = S}), "Mr. and Mrs. Smith");
    EXPECT_EQ(compose("nulls", "Outside", {.style = I}), " and Mary Smith");
    // The child with no names still adds a children line of "& ".
    EXPECT_EQ(compose("nulls", "Outside", {.style = I, .kids = true}), Lines(" and Mary Smith|& "));
    EXPECT_EQ(compose("nulls", "Outside", {.style = I, .nick = true}), " and  Smith");
    SetMemberColumn(a, "LastName", Value::null());
    // Once the surnames differ (one null), each principal gets a line of their own.
    EXPECT_EQ(compose("nulls", "Outside", {.style = S}), Lines("Mr. |Mrs. Smith"));
    EXPECT_EQ(compose("nulls", "Outside", {.style = F}), Lines("Mr.  |Mrs. Mary Smith"));
    // A child alone without a given name, the surname left out.
    hh["nullKid"] = AddHousehold(kElm);
    std::int32_t k = AddMember(hh["nullKid"], "Master", Value::null(), Value::null(), "Smith", "M", Son);
    PutOnList(list, hh["nullKid"], {k});
    // A lone child with a null given name and the surname left out leaves only " and Guest".
    EXPECT_EQ(compose("nullKid", "Outside", {.style = I, .guest = true, .omit = true}), " and Guest");
    // A prefix type that is missing counts as not military.
    AddPrefix("Amb.", 100, QString());
    std::int32_t h2 = AddHousehold(kElm);
    PutOnList(list, h2,
              {AddMember(h2, "Amb.", "Ann", "Ann", "Kay", "F", Head),
               AddMember(h2, "Mr.", "Ben", "Ben", "Kay", "M", Head)});
    hh["untyped"] = h2;
    // Both principals share Kay, so they are joined as a couple under the first principal's given
    // name.
    EXPECT_EQ(compose("untyped", "Outside", {.style = F}), "Amb. and Mr. Ann Kay");
}

// Jane's list row is moved onto twoLine's household, and Kim, a member of single, is put on the
// list under twoLine. Neither is named under the household on the row: twoLine shows Ray alone,
// and single, with no row of its own left, has an empty name line.
TEST_F(Composition, NeverTakesAnotherHouseholdsMembers)
{
    // A member row on the list that names another household than the member's own.
    const std::int32_t a = hh["single"];
    const std::int32_t b = hh["twoLine"];
    const Value jane =
        basGlobal::DataDb->queryValue("SELECT MemberID FROM tblMember WHERE HouseholdID = ?", {a});
    basGlobal::DataDb->execute("UPDATE tblMailListMember SET HouseholdID = ? WHERE MemberID = ?", {b, jane});
    std::int32_t kid = AddMember(a, "Miss", "Kim", "Kim", "Doe", "F", Daughter);
    PutOnList(list, b, {kid});
    EXPECT_EQ(compose("twoLine", "Outside", {.style = I, .kids = true, .sameLine = true}), "Ray Cole");
    EXPECT_EQ(compose("single", "Outside", {.style = I, .kids = true, .sameLine = true}), "");
    // Members without a prefix row or relationship row are left out.
    std::int32_t h = AddHousehold(kElm);
    std::int32_t p = AddMember(h, "Mr.", "Al", "Al", "Poe", "M", Head);
    std::int32_t noPrefix = AddMember(h, Value::null(), "Zed", "Zed", "Poe", "M", Head);
    std::int32_t noPrefixKid = AddMember(h, Value::null(), "Sam", "Sam", "Poe", "M", Son);
    std::int32_t noRelation = AddMember(h, "Miss", "Ida", "Ida", "Poe", "F", 42);
    std::int32_t kidOk = AddMember(h, "Miss", "Eve", "Eve", "Poe", "F", Other);
    PutOnList(list, h, {p, noPrefix, noPrefixKid, noRelation, kidOk});
    hh["poe"] = h;
    EXPECT_EQ(compose("poe", "Outside", {.style = I, .kids = true, .sameLine = true}), "Al Poe & Eve");
}

} // namespace

namespace
{

TEST_F(Composition, StepRoutinesWorkOnTheirOwn)
{
    using basMakeAddress::AddChildren;
    using basMakeAddress::AddStreetAddress;
    const std::int32_t smith = hh["smith"];
    // AddChildren(household, list, kidsOnSameLine, nameLine, includeKids, includeGuest, useNickName,
    // omitLastName, forLabel)
    EXPECT_EQ(AddChildren(smith, list, true, "X", true, false, false, false, false), "X & Tom and Anna");
    EXPECT_EQ(AddChildren(smith, list, false, "X", true, false, true, false, true),
              Lines("X|&& Tommy and Annie"));
    // With includeKids false and a name line that is not empty, the name line comes back
    // unchanged.
    EXPECT_EQ(AddChildren(smith, list, true, " ", false, false, false, false, false), " ");
    // An empty name line lets the children become the name line even with includeKids false. The
    // guest flag is ignored because there are two children.
    EXPECT_EQ(AddChildren(smith, list, true, "", false, true, false, false, false),
              "Tom Smith and Anna Smith");
    EXPECT_EQ(AddChildren(hh["tomOnly"], list, true, "", false, true, false, true, false), "Tom and Guest");
    // A household with no children on the list returns the name line as given.
    EXPECT_EQ(AddChildren(hh["single"], list, true, "Jane", true, false, false, false, false), "Jane");
    // Smith has no row on otherList here, so no children are found.
    EXPECT_EQ(AddChildren(smith, otherList, true, "X", true, false, false, false, false), "X");
    // AddStreetAddress appends a line break, the street and the city line to the name line; its
    // third argument spells out the state.
    EXPECT_EQ(AddStreetAddress(smith, "X", false), Lines("X|12 Elm St|Anytown, OH 44000"));
    EXPECT_EQ(AddStreetAddress(smith, "", true), Lines("|12 Elm St|Anytown, Ohio 44000"));
    EXPECT_EQ(AddStreetAddress(987654, "X", true), Lines("X|"));
    EXPECT_EQ(basMakeAddress::GetNameLine(smith, list, 2, false, false, false), "Mr. and Mrs. Smith");
    // kidsOnly has no principals on the list, so GetNameLine gives empty text and leaves the
    // children to AddChildren.
    EXPECT_EQ(basMakeAddress::GetNameLine(hh["kidsOnly"], list, 2, false, false, false), "");
}

} // namespace
