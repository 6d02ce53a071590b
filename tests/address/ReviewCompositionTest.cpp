// Address blocks checked against hand-written expectations, on fixtures built with plain
// INSERTs so that no shared test helper stands between the data and the result.

#include "ReviewFixture.h"

using namespace reviewtest;

namespace
{

// ---------------------------------------------------------------------------------------------
// The Smith household in the common styles.

TEST_F(Review, SmithHouseholdInTheCommonStyles)
{
    // Three Smith households, each with a different set of members put on the list: all four, the
    // two children, or Tom alone.
    const Smiths all = smiths();
    onList(all.h, {all.john, all.mary, all.tom, all.anna});
    const Smiths kids = smiths();
    onList(kids.h, {kids.tom, kids.anna});
    const Smiths tom = smiths();
    onList(tom.h, {tom.tom});

    // In expected, '|' separates lines; it passes through L before the comparison. forLabel
    // doubles the joining ampersand, and withTabs puts a tab before each line.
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
        // compose runs the household through the given options, and both sides go through shown
        // before they are compared.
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
    // Entered Anna, Tom, Zoe, Bob. The expected lines below list Tom and Bob ahead of Anna and
    // Zoe, each pair in the order entered.
    const Kid kidsIn[] = {{"Miss", "Anna", "Annie", "Smith", "F", Daughter},
                          {"Master", "Tom", "Tommy", "Smith", "M", Son},
                          {"Miss", "Zoe", "Zo", "Jones", "F", Other},
                          {"Master", "Bob", "Bobby", "Smith", "M", Son}};
    // Both arrays are indexed by the number of children n, from 1 to 4, so slot 0 stays unused.
    std::int32_t withParents[5] = {};
    std::int32_t without[5] = {};
    for (int n = 1; n <= 4; ++n) {
        for (bool parents : {true, false}) {
            // A new household for each pair of n and parents, so every row below reads a household
            // with exactly its first n children on the list.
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
        // Looks up the household built for this row's parents flag and child count.
        const std::int32_t h = (r.parents ? withParents : without)[r.n];
        EXPECT_EQ(shown(compose(h, r.o, r.forLabel)), shown(L(r.expected)));
    }
}

TEST_F(Review, WhoCountsAsAChild)
{
    const std::int32_t h = elmStreet();
    // Only Al and Eve come out. Eve, an Other with a Miss prefix, counts as a child. Sam has a
    // prefix ID with no row, Ida relationship 42 and Una a NULL relationship, and each of them is
    // dropped. Ned is not on the list.
    const std::int32_t al = member(h, "Mr.", "Al", "Al", "Poe", "M", Principal);
    const std::int32_t eve = member(h, "Miss", "Eve", "Eve", "Poe", "F", Other);
    const std::int32_t noPrefix = member(h, Value(999999), "Sam", "Sam", "Poe", "M", Son);
    const std::int32_t noRelation = member(h, "Miss", "Ida", "Ida", "Poe", "F", 42);
    const std::int32_t nullRelation = member(h, "Miss", "Una", "Una", "Poe", "F", 0);
    // member takes an int relationship, so the NULL is written afterwards with a direct update.
    db().execute(QStringLiteral("UPDATE tblMember SET Relationship = NULL WHERE MemberID = ?"),
                 {nullRelation});
    member(h, "Master", "Ned", "Ned", "Poe", "M", Son); // not on the list
    onList(h, {al, eve, noPrefix, noRelation, nullRelation});
    EXPECT_EQ(shown(compose(h, {.kids = true, .same = true})), shown("Al Poe & Eve"));

    // A principal needs no relationship row, only a prefix.
    db().execute(QStringLiteral("DELETE FROM tlkpRelationship WHERE RelationshipID = 5"));
    // After that relationship row is deleted, Al still heads the line.
    EXPECT_EQ(shown(compose(h, {.kids = true, .same = true})), shown("Al Poe & Eve"));
    // Zed is listed as a principal but has a prefix ID with no row, and the name line stays
    // unchanged.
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
    // The blank name line plus " & Tom" gives two leading blanks. On a new line, the blank line
    // stays and "& Tom" follows it.
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal, .kids = true, .same = true})), shown("  & Tom"));
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal, .kids = true})), shown(L(" |& Tom")));
}

TEST_F(Review, HouseholdWithNobodyOnTheList)
{
    // The household is on the list, but none of its members is, so there is no name line.
    const Smiths s = smiths(); // on the list, none of its members
    // With the address, the block starts with an empty name line. Without it, the result is empty
    // even with children or tabs asked for, so withTabs adds no lone tab.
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
    // Members on a different list do not count for this one.
    onList(other, s.h, {s.john, s.tom});
    EXPECT_EQ(shown(compose(s.h, {.kids = true})), shown(""));
}

TEST_F(Review, HouseholdWithoutItsRow)
{
    const Smiths s = smiths();
    onList(s.h, {s.john, s.mary, s.tom, s.anna});
    // Foreign keys are turned off so the household row can be deleted while its members remain,
    // then turned back on.
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().execute(QStringLiteral("DELETE FROM tblHouseHold WHERE HouseHoldID = ?"), {s.h});
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // With the household row gone, the address part is a single empty line after the name line,
    // with or without children and spelling out.
    EXPECT_EQ(shown(compose(s.h, {.address = true})), shown(L("John and Mary Smith|")));
    EXPECT_EQ(shown(compose(s.h, {.kids = true, .same = true, .address = true, .spell = true})),
              shown(L("John and Mary Smith & Tom and Anna|")));
    EXPECT_EQ(shown(compose(s.h, {.kids = true, .address = true})),
              shown(L("John and Mary Smith|& Tom and Anna|")));
    EXPECT_EQ(shown(compose(s.h, {.address = true}, false, true)), shown(L("\tJohn and Mary Smith|\t")));
    EXPECT_EQ(shown(compose(s.h, {})), shown("John and Mary Smith"));
    // AddStreetAddress alone shows the same: the given name line, then one empty line.
    EXPECT_EQ(shown(basMakeAddress::AddStreetAddress(s.h, "X", true)), shown(L("X|")));
}

// ---------------------------------------------------------------------------------------------
// Street block.

TEST_F(Review, StreetBlockOrder)
{
    // Each row builds a household from these six address fields. spell asks for the state to be
    // spelled out.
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
        // LastName is set to NULL after the insert so that informal with the surname left out
        // gives the bare name "Jo".
        db().execute(QStringLiteral("UPDATE tblMember SET LastName = NULL WHERE HouseholdID = ?"), {h});
        // Informal with the surname left out gives the name line "Jo".
        EXPECT_EQ(shown(compose(h, {.address = true, .spell = r.spell, .omit = true})), shown(L(r.expected)));
        EXPECT_EQ(shown(compose(h, {.address = false, .spell = r.spell, .omit = true})), shown("Jo"));
        // AddStreetAddress on the name "Jo" must match the address block that compose builds.
        EXPECT_EQ(shown(basMakeAddress::AddStreetAddress(h, "Jo", r.spell)), shown(L(r.expected)));
    }
}

TEST_F(Review, SpellOutStateTable)
{
    const auto &states = kStateNames;
    // The table has 59 entries. Each code must spell out alone and also through a semi-formal
    // block with spell set.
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
    // Codes given in other case, with added blanks or of another length come back as given.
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
    // 44 pairs: 22 abbreviations, each with and without a trailing period.
    ASSERT_EQ(std::size(words), 44u);
    for (const auto &[abbr, full] : words) {
        // Each abbreviation is tried in capitals, in small letters and capitalized, and all three
        // must spell out the same way.
        const QString upper = QString::fromUtf8(abbr);
        const QString lower = upper.toLower();
        const QString capital = upper.left(1) + lower.mid(1);
        for (const QString &w : {upper, lower, capital}) {
            SCOPED_TRACE(w.toStdString());
            EXPECT_EQ(basAddress::SpellOutStreetWord(w), QString::fromUtf8(full));
            EXPECT_EQ(basAddress::SpellOutStreet(QStringLiteral("1 ") + w), QStringLiteral("1 ") + full);
            // A following word in small letters comes back with its first letter capitalized: " x"
            // becomes " X".
            EXPECT_EQ(basAddress::SpellOutStreet(w + QStringLiteral(" x")), QString::fromUtf8(full) + " X");
        }
    }
    // Words that do not match exactly stay as they are: a trailing comma, a missing final period,
    // a plural, a doubled period, empty text or digits.
    for (const char *w : {"Main", "mAIN", "Ave,", "N.W", "Streets", "St..", "", "12"}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(basAddress::SpellOutStreetWord(w), QString::fromUtf8(w));
    }

    // Traced from these pairs: words are split on single blanks, and runs of blanks and outer
    // blanks are kept. A word that is not spelled out gets its first letter in capitals, so "mAIN"
    // becomes "MAIN". A tab does not split words, so "12\tmain" is one word. "St." is spelled out
    // even before a name.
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
    // A tab goes at the start and after each CRLF or lone LF, but not after a lone CR. Empty text
    // stays empty, and a trailing CRLF gets a tab after it.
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
    // With both forLabel and withTabs, the children's line shows "&&" after its tab.
    EXPECT_EQ(shown(compose(h, {.kids = true, .address = true}, true, true)),
              shown(L("\tPat Lee|\t&& Tom|\tFlat 2|\tLondon|\tUnited Kingdom")));
    // Without the children option, Tom is left out and only Pat's semi-formal line remains.
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal}, false, true)), shown("\tDr. Lee"));
}

} // namespace
