/*
 * Tests the spelling-out of street words, the tab indentation of address lines, and
 * MailListHasMembers against the data file of a temporary program folder.
 */
#include "AddressData.h"

#include "address/basAddress.h"
#include "address/basMakeAddress.h"
#include "store/basUtilities.h"

#include <gtest/gtest.h>

using namespace AddressData;

namespace
{

TEST(SpellOutStreet, CapitalisesAndSpellsOutWords)
{
    // Besides the spelled-out words, these rows fix inputs that stay partly or wholly as given:
    // text with a comma, a word joined by a tab, "N.W" without its final period, an all-capital
    // word, and a non-ASCII ligature.
    const std::pair<const char *, const char *> cases[] = {
        {"12 main st", "12 Main Street"},
        {"400 n. elm ave.", "400 North Elm Avenue"},
        {"MAIN", "MAIN"},
        {"St. James Pl", "Street James Place"},
        {"1 Oak Ave, Apt 2", "1 Oak Ave, Apt 2"},
        {"5 N.W 3rd", "5 N.W 3rd"},
        {"5 n.w. 3rd", "5 Northwest 3rd"},
        {"  12  elm  ", "  12  Elm  "},
        {" e", " East"},
        {"unit b", "Unit B"},
        {"e", "East"},
        {"", ""},
        {" ", " "},
        {"9\tmain st", "9\tmain Street"},
        {"o'hare blvd.", "O'hare Boulevard"},
        {"élan hwy", "Élan Highway"},
        {"ﬆ 1", "ﬆ 1"}, // no letter outside ASCII turns into an abbreviation
        {"ne NE n.e. se S.E. sw s.w. w W. s S. e. nw",
         "Northeast Northeast Northeast Southeast Southeast Southwest "
         "Southwest West West South South East Northwest"},
        {"cir CIR. ct ct. ctr CTR. dr dr. ln LN. pkwy pkwy. pl PL. plz plz. rd RD. sq sq. blvd BLVD hwy HWY. "
         "ave AVE",
         "Circle Circle Court Court Center Center Drive Drive Lane Lane Parkway Parkway Place Place Plaza "
         "Plaza Road "
         "Road Square Square Boulevard Boulevard Highway Highway Avenue Avenue"},
        {"streets avenue stt", "Streets Avenue Stt"},
    };
    // SCOPED_TRACE adds the input to any failure, so the failing row is named.
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(basAddress::SpellOutStreet(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
    // The single-word form ignores case and a trailing period ("sT." gives Street) and leaves
    // other words unchanged.
    EXPECT_EQ(basAddress::SpellOutStreetWord("st"), "Street");
    EXPECT_EQ(basAddress::SpellOutStreetWord("Main"), "Main");
    EXPECT_EQ(basAddress::SpellOutStreetWord("sT."), "Street");
    EXPECT_EQ(basAddress::SpellOutStreetWord(""), "");
}

TEST(IndentAddressLines, PutsATabAfterEveryLineFeed)
{
    using basMakeAddress::IndentAddressLines;
    EXPECT_EQ(IndentAddressLines(""), "");
    EXPECT_EQ(IndentAddressLines("One"), "\tOne");
    EXPECT_EQ(IndentAddressLines("a\r\nb"), "\ta\r\n\tb");
    EXPECT_EQ(IndentAddressLines("a\r\n"), "\ta\r\n\t");
    // Only a line feed gets a tab after it; the lone carriage return before c does not.
    EXPECT_EQ(IndentAddressLines("a\nb\rc"), "\ta\n\tb\rc");
}

TEST(MailListHasMembers, CountsMemberRowsOnly)
{
    // The folder's data file already holds list 14 with members and no list 999999, as the last
    // two checks expect.
    TempAppFolder folder;
    std::int32_t list = AddList();
    std::int32_t other = AddList("Other");
    std::int32_t h = AddHousehold({"1 Main St", "", "Town", "WA", "98000", ""});
    std::int32_t m = AddMember(h, "Mr.", "Al", "Al", "Poe", "M", Head);
    EXPECT_FALSE(basAddress::MailListHasMembers(list));
    PutOnList(list, h, {});
    // A household row on the list without any member rows still counts as empty.
    EXPECT_FALSE(basAddress::MailListHasMembers(list)); // a household row without members
    // Members put on another list do not count for this one.
    PutOnList(other, h, {m});
    EXPECT_FALSE(basAddress::MailListHasMembers(list));
    EXPECT_TRUE(basAddress::MailListHasMembers(other));
    EXPECT_TRUE(basAddress::MailListHasMembers(14));
    EXPECT_FALSE(basAddress::MailListHasMembers(999999));
}

TEST(MailListHasMembers, FailuresGoToTheCaller)
{
    // With no data file, opening the connection throws, and MailListHasMembers passes the
    // db::Error on instead of answering false.
    TempAppFolder folder(TempAppFolder::Data::None);
    EXPECT_THROW(basAddress::MailListHasMembers(14), db::Error);
}

} // namespace
