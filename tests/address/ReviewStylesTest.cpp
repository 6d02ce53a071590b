// Address blocks checked against hand-written expectations, on fixtures built with plain
// INSERTs so that no shared test helper stands between the data and the result.

#include "ReviewFixture.h"

using namespace reviewtest;

namespace
{

// ---------------------------------------------------------------------------------------------
// Formal layouts: which layout is chosen. Each layout is replaced by a marker whose number of
// inner blanks names it (the prefix, k suffix blanks, the surname).

class FormalChoice : public Review
{
protected:
    // Rewrites eight formats so that each holds OnePrefix, then k+1 OneSuffix rows, then
    // OneLastName, where k is the format's place in the table. An empty suffix still adds a blank,
    // so the number of blanks between "P1" and "Smith" names the format that was chosen.
    void SetUp() override
    {
        Review::SetUp();
        const int formats[] = {1, 2, 3, 4, 10, 20, 30, 40};
        for (int k = 0; k < 8; ++k) {
            // Old rows go first, so only these rows define the format.
            db().execute(QStringLiteral("DELETE FROM tblNameFieldOrder WHERE FormatID = ?"), {formats[k]});
            int order = 1;
            // order is captured by reference, so SortOrder counts up across the rows of one
            // format.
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
        // Format 1 (k = 0) gives "P1", two blanks, "Smith"; format 10 (k = 4) gives six blanks;
        // format 40 (k = 7) gives nine.
        return QStringLiteral("P1") + QString(k + 2, QLatin1Char(' ')) + QStringLiteral("Smith");
    }
};

// Expected rule from the rows: one principal uses 4. Two principals with equal surnames use 1, or,
// if either prefix type is exactly "Military" or "Navy", 2 when principal 1's sex is exactly "M"
// and 3 otherwise. Different surnames use 10, or 20/30 when principal 1 is military, by the same
// sex test. Only the first two principals count.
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
        // A fresh household for each row, so earlier rows' principals don't count.
        const std::int32_t h = elmStreet();
        int sort = 1;
        for (const Head &p : r.heads) {
            const QString name = QStringLiteral("P%1").arg(sort);
            // Sort values grow within a row, so heads come out in the listed order; n keeps each
            // row's sort values above the previous row's. Each row inserts its own "P1" and "P2"
            // prefixes with the row's type.
            const std::int32_t prefix = newPrefix(name.toUtf8().constData(), 100000 + 10 * n + sort, p.type);
            onList(h, {member(h, Value(prefix), "First", "Nick", p.last, p.sex, Principal)});
            ++sort;
        }
        ++n;
        // Only the One fields are in the layout, so every row yields "P1", the format's blanks,
        // then principal 1's surname.
        EXPECT_EQ(shown(compose(h, {.style = Formal})), shown(marker(r.format)));
    }
}

TEST_F(Review, FormalFieldsAndTrimming)
{
    // Rewrites one format's layout; used once below to leave a format with no rows.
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

    // Rows show: TwoPrefix gets a leading blank only when surnames match; NewLine adds no blank;
    // leading and trailing blanks are trimmed, inner ones stay; one principal's Separator is a
    // blank and the Two fields are empty; the guest is added after trimming; field names match
    // exactly, and unknown names add nothing, not even a blank.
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
        // Each row rewrites its format before composing; later rows overwrite the same format
        // numbers.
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
    // Tom is added to the list alone, so he is the only child shown.
    onList(single, {member(single, "Master", "Tom", "Tom", "Doe", "M", Son)});
    EXPECT_EQ(shown(compose(single, {.style = Formal, .kids = true, .same = true})), shown("Tom Doe"));
}

// ---------------------------------------------------------------------------------------------
// Semi-formal and informal.

TEST_F(Review, SemiFormalAndInformal)
{
    // Each head is a principal put on the list by its own onList call.
    auto house = [&](std::initializer_list<std::array<const char *, 5>> heads) {
        const std::int32_t h = elmStreet();
        for (const auto &p : heads)
            onList(h, {member(h, p[0], p[1], p[2], p[3], p[4], Principal)});
        return h;
    };
    // Principals come out in prefix order, not entry order: the couple is entered Mrs. first but
    // reads "Mr. and Mrs.".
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

    // Rows show: informal joins first names with " and " and gives a shared surname once, else
    // each full name; omit drops surnames; a guest is added only for one principal. Styles 0 and 4
    // read as informal, but style 4 ignores omit. Formal with three principals uses the first two.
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
    // OmitLastName is left out here because a NULL in it fails only the informal style, which is
    // checked below.
    const char *settings[] = {"ysnOutsideIncludeGuest",   "ysnOutsideIncludeKids", "ysnOutsideKidsOnSameLine",
                              "ysnOutsideIncludeAddress", "OutsideAddressStyle",   "ysnOutsideSpellOutState",
                              "ysnOutsideUseNickName"};
    for (int style : {Formal, SemiFormal, Informal}) {
        for (const char *column : settings) {
            SCOPED_TRACE(column);
            // All settings are rewritten each time, so only the one column just set to NULL is
            // missing.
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
        // Only the informal style reads OmitLastName, so only it fails; formal and semi-formal
        // still compose a block.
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
    // Prefix, blank and an empty surname: the trailing blank is kept here.
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal})), shown("Mr. "));
    EXPECT_EQ(shown(compose(h, {})), shown("Al "));
    // "Al " with an empty surname, then " and Guest", leaves two blanks.
    EXPECT_EQ(shown(compose(h, {.guest = true})), shown("Al  and Guest"));
    // The street line is left out; the children's line is "& ", an empty name, " and ", an empty
    // name; the city line is "Town,", blank, an empty spelled-out state, blank, "1".
    EXPECT_EQ(shown(compose(h, {.kids = true, .address = true, .spell = true})),
              shown(L("Al |&  and |Town,  1")));
    // The name and the children's line share one line, joined by a blank, so the empty surname and
    // empty child names leave double blanks.
    EXPECT_EQ(shown(compose(h, {.style = SemiFormal, .kids = true, .same = true, .nick = true})),
              shown("Mr.  &  and "));

    // A missing prefix type counts as not military; a missing prefix sort comes first.
    const std::int32_t untyped = newPrefix("Amb.", Value::null(), Value::null());
    const std::int32_t h2 = elmStreet();
    onList(h2, {member(h2, "Mr.", "Ben", "Ben", "Kay", "M", Principal),
                member(h2, Value(untyped), "Ann", "Ann", "Kay", "F", Principal)});
    // Amb. comes first, so Ann supplies the first name; the NULL type is not military, so the
    // civilian couple layout is used.
    EXPECT_EQ(shown(compose(h2, {.style = Formal})), shown("Amb. and Mr. Ann Kay"));
    EXPECT_EQ(shown(compose(h2, {.style = SemiFormal})), shown("Amb. and Mr. Kay"));
}

} // namespace
