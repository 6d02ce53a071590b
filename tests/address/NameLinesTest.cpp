/*
 * Tests how GetNameLine and the formal, semi-formal and informal routines build a household's name
 * line from its principals (Head members on the list), using field layouts stored in
 * tblNameFieldOrder under format numbers. The household helper adds each principal with the
 * nickname "Nick" plus the first name, and formal asks for style 1. setLayout replaces a layout's
 * rows so tests can probe what each field name appends. Expected multi-line values are written
 * with '|' and passed through AddressData's Lines.
 */
#include "AddressData.h"

#include "address/basMakeAddress.h"
#include "store/basGlobal.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace AddressData;
using basMakeAddress::GetNameLine;

namespace
{

// One principal to add as a Head. The nickname is not given here; it is built from the first name.
struct P {
    const char *prefix;
    const char *first;
    const char *last;
    const char *sex;
};

class NameLines : public GuestBookTest
{
protected:
    // The first PutOnList with no members puts the household on the list even when principals is
    // empty, as household({}) needs.
    std::int32_t household(const std::vector<P> &principals)
    {
        std::int32_t h = AddHousehold({QStringLiteral("1 Main St"), QString(), QStringLiteral("Town"),
                                       QStringLiteral("WA"), QStringLiteral("98000"), QString()});
        PutOnList(list, h, {});
        for (const P &p : principals)
            PutOnList(
                list, h,
                {AddMember(h, p.prefix, p.first, QStringLiteral("Nick") + p.first, p.last, p.sex, Head)});
        return h;
    }

    // Style 1 is the formal line, built from the layouts.
    QString formal(const std::vector<P> &principals, bool guest = false)
    {
        return GetNameLine(household(principals), list, 1, guest, false, false);
    }

    // Deletes every row of the format, then inserts the fields with SortOrder 1, 2 and so on. An
    // empty list leaves the format with no rows at all.
    void setLayout(int format, const std::vector<const char *> &fields)
    {
        basGlobal::DataDb->execute("DELETE FROM tblNameFieldOrder WHERE FormatID = ?", {format});
        int order = 1;
        for (const char *f : fields)
            basGlobal::DataDb->execute(
                "INSERT INTO tblNameFieldOrder (FormatID, SortOrder, FieldName) VALUES (?, ?, ?)",
                {format, order++, f});
    }

};

TEST_F(NameLines, ShippedLayoutsGiveTheFormalLines)
{
    // The second argument is the prefix's sort value, and the type is NonMilitary, so "Amb." is no
    // rank.
    AddPrefix("Amb.", 100, "NonMilitary");
    // The number in a description is the layout expected to apply. The cases show these rules:
    // "and Guest" is added only for one principal; different surnames, even ones that differ only
    // in case, put each principal on its own line; of three principals only the first two after
    // sorting are used; with equal prefixes the man comes first.
    struct Case {
        const char *what;
        std::vector<P> principals;
        bool guest;
        const char *expected;
    } cases[] = {
        {"one principal (4)", {{"Mr.", "John", "Smith", "M"}}, false, "Mr. John Smith"},
        {"one principal and a guest (4)", {{"Mr.", "John", "Smith", "M"}}, true, "Mr. John Smith and Guest"},
        {"one navy woman is layout 4, not 3", {{"Cmdr.", "Jane", "Doe", "F"}}, false, "Cmdr. Jane Doe"},
        {"one officer and a guest", {{"Capt.", "Jane", "Doe", "F"}}, true, "Capt. Jane Doe and Guest"},
        {"couple of one surname (1)",
         {{"Mr.", "John", "Smith", "M"}, {"Mrs.", "Mary", "Smith", "F"}},
         false,
         "Mr. and Mrs. John Smith"},
        {"couple: no guest for two",
         {{"Mr.", "John", "Smith", "M"}, {"Mrs.", "Mary", "Smith", "F"}},
         true,
         "Mr. and Mrs. John Smith"},
        {"officer husband first (2)",
         {{"Capt.", "John", "Smith", "M"}, {"Mrs.", "Mary", "Smith", "F"}},
         false,
         "Capt. and Mrs. John Smith"},
        {"navy husband first (2)",
         {{"Adm.", "John", "Smith", "M"}, {"Mrs.", "Mary", "Smith", "F"}},
         false,
         "Adm. and Mrs. John Smith"},
        {"officer wife first (3)",
         {{"Capt.", "Jane", "Smith", "F"}, {"Mr.", "John", "Smith", "M"}},
         false,
         "Capt. Jane Smith and Mr. John Smith"},
        {"second principal's rank decides (2)",
         {{"Amb.", "John", "Smith", "M"}, {"Capt.", "Mary", "Smith", "F"}},
         false,
         "Amb. and Capt. John Smith"},
        {"military then navy, woman first (3)",
         {{"Capt.", "Mary", "Smith", "F"}, {"Adm.", "John", "Smith", "M"}},
         false,
         "Capt. Mary Smith and Adm. John Smith"},
        {"different surnames (10)",
         {{"Mr.", "John", "Smith", "M"}, {"Ms.", "Jane", "Doe", "F"}},
         false,
         "Mr. John Smith|Ms. Jane Doe"},
        {"different surnames and a guest (10)",
         {{"Mr.", "John", "Smith", "M"}, {"Ms.", "Jane", "Doe", "F"}},
         true,
         "Mr. John Smith|Ms. Jane Doe"},
        {"officer husband, different surnames (20)",
         {{"Capt.", "John", "Smith", "M"}, {"Ms.", "Jane", "Doe", "F"}},
         false,
         "Capt. John Smith|Ms. Jane Doe"},
        {"officer wife, different surnames (30)",
         {{"Capt.", "Jane", "Doe", "F"}, {"Mr.", "John", "Smith", "M"}},
         false,
         "Capt. Jane Doe|Mr. John Smith"},
        {"surnames differ only in case (10)",
         {{"Mr.", "John", "Smith", "M"}, {"Mrs.", "Mary", "smith", "F"}},
         false,
         "Mr. John Smith|Mrs. Mary smith"},
        {"three principals: the first two only",
         {{"Mrs.", "Mary", "Smith", "F"}, {"Mr.", "John", "Smith", "M"}, {"Dr.", "Ann", "Smith", "F"}},
         false,
         "Dr. and Mr. Ann Smith"},
        {"equal prefixes: men first",
         {{"Dr.", "Mary", "Smith", "F"}, {"Dr.", "John", "Smith", "M"}},
         false,
         "Dr. and Dr. John Smith"},
        {"accents and quotes",
         {{"Mr.", "José", "O'Neil", "M"}, {"Mrs.", "Zoë", "O'Neil", "F"}},
         false,
         "Mr. and Mrs. José O'Neil"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(formal(c.principals, c.guest), Lines(QString::fromUtf8(c.expected)));
    }
}

TEST_F(NameLines, UpgradeAddsTheLayoutsForDifferentSurnames)
{
    const QStringList seven = {"OnePrefix", "OneFirstName", "OneLastName", "NewLine",
                               "TwoPrefix", "TwoFirstName", "TwoLastName"};
    for (int format : {10, 20, 30, 40}) {
        SCOPED_TRACE(format);
        db::Recordset rs = basGlobal::DataDb->openSnapshot(
            "SELECT FieldName FROM tblNameFieldOrder WHERE FormatID = ? ORDER BY SortOrder", {format});
        QStringList got;
        for (; !rs.eof(); rs.moveNext())
            got << rs.field(0).toString();
        // Layouts 10, 20 and 30 name both principals across two lines. Layout 40 holds only the
        // three fields of principal one.
        EXPECT_EQ(got, format == 40 ? seven.mid(0, 3) : seven);
    }
    // Layout 40 is never chosen; as layout 4 it would name one person.
    basGlobal::DataDb->execute("UPDATE tblNameFieldOrder SET FormatID = -4 WHERE FormatID = 4");
    basGlobal::DataDb->execute("UPDATE tblNameFieldOrder SET FormatID = 4 WHERE FormatID = 40");
    // " and Guest" still appears although layout 40 names no guest field, so the guest is added
    // outside the layout.
    EXPECT_EQ(formal({{"Mr.", "John", "Smith", "M"}}, true), "Mr. John Smith and Guest");
}

TEST_F(NameLines, LayoutFieldsAppendWhatTheyName)
{
    // OneSuffix appears twice and the Two fields are included, to see what each adds for a single
    // principal.
    setLayout(4, {"OnePrefix", "OneSuffix", "OneFirstName", "Separator", "OneLastName", "TwoPrefix",
                  "TwoFirstName", "TwoLastName", "TwoSuffix", "OneSuffix"});
    // A suffix leaves two blanks inside, none at the ends; with one principal the separator is a
    // blank and principal 2 has empty values.
    EXPECT_EQ(formal({{"Mr.", "John", "Smith", "M"}}), "Mr.  John  Smith");
    EXPECT_EQ(formal({{"Mr.", "John", "Smith", "M"}}, true), "Mr.  John  Smith and Guest");
    // Field names are compared exactly.
    setLayout(1, {"OnePrefix", "separator", "twoprefix", "Bogus", "OneLastName", "NewLine", "TwoFirstName"});
    // Only OnePrefix, OneLastName, NewLine and TwoFirstName take effect, giving "Mr. Smith" and
    // then " Mary" on the next line.
    EXPECT_EQ(formal({{"Mr.", "John", "Smith", "M"}, {"Mrs.", "Mary", "Smith", "F"}}),
              Lines("Mr. Smith| Mary"));
    // A layout without rows gives no name line, so the children take its place.
    setLayout(1, {});
    // Two Heads plus a daughter, so there is a child to fall back on.
    std::int32_t h = household({{"Mr.", "John", "Smith", "M"}, {"Mrs.", "Mary", "Smith", "F"}});
    PutOnList(list, h, {AddMember(h, "Miss", "Anna", "Anna", "Smith", "F", Daughter)});
    EXPECT_EQ(GetNameLine(h, list, 1, false, false, false), "");
    ApplyStyle(list, "Outside", {.style = 1});
    bool m = false;
    // Style 1 reads the empty layout 1, so Anna's line stands in for the name.
    EXPECT_EQ(basMakeAddress::MakeAddress(h, list, "Outside", m, false, false), "Anna Smith");
    ApplyStyle(list, "Outside", {.style = 2});
    // With style 2 the name is semi-formal, and the empty layout 1 plays no part.
    EXPECT_EQ(basMakeAddress::MakeAddress(h, list, "Outside", m, false, false), "Mr. and Mrs. Smith");
}

TEST_F(NameLines, SemiFormalAndInformalWithThreePrincipals)
{
    std::int32_t same = household(
        {{"Dr.", "Ann", "Smith", "F"}, {"Mr.", "John", "Smith", "M"}, {"Mrs.", "Mary", "Smith", "F"}});
    std::int32_t mixed =
        household({{"Dr.", "Ann", "Smith", "F"}, {"Mr.", "John", "Doe", "M"}, {"Mrs.", "Mary", "Roe", "F"}});
    // All three prefixes are joined with "and" before the one surname, and the guest flag has no
    // effect with three principals.
    EXPECT_EQ(GetNameLine(same, list, 2, true, false, false), "Dr. and Mr. and Mrs. Smith");
    // With mixed surnames the first principal takes a line, and the other two share the next.
    EXPECT_EQ(GetNameLine(mixed, list, 2, true, false, false), Lines("Dr. Smith|Mr. Doe and Mrs. Roe"));
    EXPECT_EQ(GetNameLine(same, list, 3, true, false, false), "Ann and John and Mary Smith");
    // With the sixth argument set, nicknames replace first names.
    EXPECT_EQ(GetNameLine(same, list, 3, false, false, true), "NickAnn and NickJohn and NickMary Smith");
    EXPECT_EQ(GetNameLine(mixed, list, 3, true, false, false), "Ann Smith and John Doe and Mary Roe");
    // With the fifth argument set, only first names are used and the surnames are dropped.
    EXPECT_EQ(GetNameLine(mixed, list, 3, false, true, false), "Ann and John and Mary");
    // Surnames that differ only in case are different surnames in every style.
    std::int32_t cased = household({{"Mr.", "John", "Smith", "M"}, {"Mrs.", "Mary", "smith", "F"}});
    EXPECT_EQ(GetNameLine(cased, list, 2, false, false, false), Lines("Mr. Smith|Mrs. smith"));
    EXPECT_EQ(GetNameLine(cased, list, 3, false, false, false), "John Smith and Mary smith");
    // Every style number other than 1 and 2 is informal.
    for (int style : {0, 4, -1, 100})
        EXPECT_EQ(GetNameLine(same, list, style, false, false, false), "Ann and John and Mary Smith");
    // Principals of another list, and a household that does not exist, give no line.
    std::int32_t other = AddList("Other");
    // The household's principals belong to the fixture's list, so the other list finds none.
    EXPECT_EQ(GetNameLine(same, other, 3, false, false, false), "");
    EXPECT_EQ(GetNameLine(987654, list, 1, false, false, false), "");
}

TEST_F(NameLines, StyleRoutinesOverPrincipals)
{
    using basMakeAddress::Principal;
    // The fields are prefix, prefix type, last name, first name, nickname and sex, in that order.
    const basMakeAddress::Principals two = {
        Principal{"Mr.", "NonMilitary", "Smith", "John", "Johnny", "M"},
        Principal{"Mrs.", "NonMilitary", "Smith", "Mary", "Molly", "F"},
    };
    // The third argument set makes the formal line use the nickname "Johnny".
    EXPECT_EQ(basMakeAddress::GetFormalName(two, false, true), "Mr. and Mrs. Johnny Smith");
    EXPECT_EQ(basMakeAddress::GetSemiFormalName(two, true), "Mr. and Mrs. Smith");
    EXPECT_EQ(basMakeAddress::GetInformalName(two, true, false, true), "Johnny and Molly Smith");
    // A prefix type is compared exactly: "military" is no rank.
    basMakeAddress::Principals lower = two;
    lower[0].type = "military";
    EXPECT_EQ(basMakeAddress::GetFormalName(lower, false, false), "Mr. and Mrs. John Smith");
    // With type Military, sex "m" does not count as male here. The result is two full names rather
    // than the husband-first "Capt. and Mrs." form.
    lower[0].type = "Military";
    lower[0].sex = "m";
    EXPECT_EQ(basMakeAddress::GetFormalName(lower, false, false), "Mr. John Smith and Mrs. Mary Smith");
    // An empty set of principals throws db::Error rather than returning an empty line.
    EXPECT_THROW(basMakeAddress::GetFormalName({}, false, false), db::Error);
}

} // namespace

namespace
{

TEST_F(NameLines, OrdersMembersAsTheFileSortsThem)
{
    // A prefix without a sort value comes first; sexes compare without regard to case, and a
    // missing sex comes after both.
    AddPrefix("Sir", 0, "NonMilitary");
    // The Sort value is cleared after AddPrefix, so "Sir" has none.
    basGlobal::DataDb->execute("UPDATE tlkpPrefix SET Sort = NULL WHERE Prefix = 'Sir'");
    // Sir is added second but is named first, because a missing sort value sorts ahead of Mr.
    std::int32_t h = household({{"Mr.", "John", "Smith", "M"}, {"Sir", "Hugh", "Smith", "M"}});
    EXPECT_EQ(GetNameLine(h, list, 2, false, false, false), "Sir and Mr. Smith");
    std::int32_t dr = household({});
    // All three Heads share the prefix Dr., so only sex decides their order: "m", then "f", then
    // no sex.
    PutOnList(list, dr,
              {AddMember(dr, "Dr.", "Una", "Una", "Ames", db::Value::null(), Head),
               AddMember(dr, "Dr.", "Fay", "Fay", "Ames", "f", Head),
               AddMember(dr, "Dr.", "Max", "Max", "Ames", "m", Head),
               AddMember(dr, "Miss", "Ida", "Ida", "Ames", db::Value::null(), Daughter),
               AddMember(dr, "Miss", "Eve", "Eve", "Ames", "f", Daughter),
               AddMember(dr, "Master", "Cy", "Cy", "Ames", "M", Son),
               AddMember(dr, "Miss", "Bea", "Bea", "Ames", "F", Daughter),
               AddMember(dr, "Master", "Al", "Al", "Ames", "m", Son)});
    // Max ("m") comes before Fay ("f") and Una (no sex), whatever the case of the letters.
    EXPECT_EQ(GetNameLine(dr, list, 3, false, false, false), "Max and Fay and Una Ames");
    // The sons Cy and Al keep the order they were added in, then come the daughters Eve and Bea,
    // and Ida with no sex comes last. The list follows "X & " and ends with "and" before the last
    // name.
    EXPECT_EQ(basMakeAddress::AddChildren(dr, list, true, "X", true, false, false, false, false),
              "X & Cy, Al, Eve, Bea and Ida");
}

} // namespace
