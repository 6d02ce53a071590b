#include "GuestsFixture.h"

#include "guests/basMailLists.h"

using namespace gueststest;
using AddressData::Head;

namespace
{

class Membership : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>();
        AddressData::FastWrites();
    }
    std::unique_ptr<TempAppFolder> folder;
};

QStringList awkwardTexts()
{
    return {QStringLiteral("O'Brien \"Bud\""), QStringLiteral("'); DROP TABLE tblMember;--"),
            QStringLiteral("two\r\nlines"), QStringLiteral("Zoë Müller-Łukasiewicz ☺"), QString(10000, QLatin1Char('x')),
            QStringLiteral("%_\\*")};
}

TEST_F(Membership, AwkwardTextsRoundTripAndChangeNoStatement)
{
    const long long members = count("SELECT count(*) FROM tblMember");
    for (const QString &text : awkwardTexts()) {
        const std::int32_t id = basMailLists::SaveList(0, {text, text, text});
        const auto stored = basMailLists::LoadList(id);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->name, text);
        EXPECT_EQ(stored->owner, text);
        EXPECT_EQ(stored->description, text);
        // A household of that name shows under its own name, and a filter of such initials is
        // only text.
        const std::int32_t h = household(text, {{"Al", Head}});
        basMailLists::CopyListMembers(id);
        bool found = false;
        for (const auto &row : basMailLists::HouseholdsNotOnList(std::nullopt))
            found = found || (row.id == h && row.name == text);
        EXPECT_TRUE(found);
        const QString initial = text.left(1);
        bool kept = false;
        for (const auto &row : basMailLists::HouseholdsNotOnList(QStringList{initial})) {
            EXPECT_TRUE(row.name.startsWith(initial, Qt::CaseInsensitive)) << row.name.left(20).toStdString();
            kept = kept || row.id == h;
        }
        EXPECT_TRUE(kept) << initial.toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM tblMember"), members + awkwardTexts().size());
    EXPECT_EQ(count("SELECT count(*) FROM tblMailList"), 1 + awkwardTexts().size());
}

TEST_F(Membership, BothTreesListNamesAsTheyRead)
{
    const QStringList households{QStringLiteral("abbott"), QStringLiteral("Åberg"), QStringLiteral("Östberg"),
                                 QStringLiteral("Zeller")};
    for (const char *name : {"Zeller", "Östberg", "abbott", "Åberg"})
        household(QString::fromUtf8(name), {{"Zoë", Head}, {"Åsa", Head}, {"anna", Head}});
    const auto names = [&](const std::vector<basMailLists::HouseholdRow> &rows) {
        QStringList n;
        for (const auto &r : rows)
            if (households.contains(r.name))
                n << r.name;
        return n;
    };
    const auto firstNames = [](const std::vector<basMailLists::MemberRow> &rows, std::int32_t household) {
        QStringList n;
        for (const auto &r : rows)
            if (r.household == household)
                n << r.firstName;
        return n;
    };
    const QStringList members{QStringLiteral("anna"), QStringLiteral("Åsa"), QStringLiteral("Zoë")};
    const std::int32_t list = AddressData::AddList("Reading");
    basMailLists::CopyListMembers(list);
    const auto left = basMailLists::HouseholdsNotOnList(std::nullopt);
    EXPECT_EQ(names(left), households);
    // The name groups take a name under the letter it reads as.
    EXPECT_EQ(names(basMailLists::HouseholdsNotOnList(basMailLists::FilterInitials(1))),
              (QStringList{QStringLiteral("abbott"), QStringLiteral("Åberg")}));
    EXPECT_EQ(names(basMailLists::HouseholdsNotOnList(basMailLists::FilterInitials(5))),
              QStringList{QStringLiteral("Östberg")});
    EXPECT_EQ(names(basMailLists::HouseholdsNotOnList(basMailLists::FilterInitials(9))),
              QStringList{QStringLiteral("Zeller")});
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(firstNames(basMailLists::MembersNotOnList(), left.front().id), members);
    basMailLists::AddAll(list);
    const auto right = basMailLists::HouseholdsOnList(list);
    EXPECT_EQ(names(right), households);
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(firstNames(basMailLists::MembersOnList(list), right.front().id), members);
}

TEST_F(Membership, AListNotSavedYetTakesNoRowAndRaisesNothing)
{
    std::vector<std::int32_t> ids;
    const std::int32_t h = household("Smith", {{"John", Head}}, &ids);
    const long long households = count("SELECT count(*) FROM tblMailListHouseHold");
    const long long members = count("SELECT count(*) FROM tblMailListMember");
    EXPECT_TRUE(basMailLists::AddToMailListHousehold(0, h, true));
    EXPECT_TRUE(basMailLists::AddToMailListMember(0, h, 0, true));
    EXPECT_TRUE(basMailLists::AddToMailListMember(0, h, ids[0], true));
    EXPECT_NO_THROW(basMailLists::AddAll(0));
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold"), households);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListMember"), members);
    EXPECT_EQ(count("SELECT count(*) FROM tblErrorLog"), 0);
}

TEST_F(Membership, AMemberNeverGoesOnWithoutItsHouseholdRowAndTheCleanUpCoversEveryList)
{
    std::vector<std::int32_t> ids;
    const std::int32_t h = household("Smith", {{"John", Head}, {"Mary", Head}}, &ids);
    const std::int32_t a = AddressData::AddList("A");
    const std::int32_t b = AddressData::AddList("B");
    // A member alone writes nothing while the household is not on the list.
    EXPECT_TRUE(basMailLists::AddToMailListMember(a, h, ids[0], true));
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListMember WHERE MailListID = ?", {a}), 0);
    // Adding twice keeps the rows single.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(basMailLists::AddToMailListHousehold(a, h, true));
        EXPECT_TRUE(basMailLists::AddToMailListMember(a, h, ids[0], true));
    }
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = ?", {a}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListMember WHERE MailListID = ?", {a}), 1);
    // List b holds the household without members: the clean-up after a removal on list a takes it.
    EXPECT_TRUE(basMailLists::AddToMailListHousehold(b, h, true));
    EXPECT_TRUE(basMailLists::AddToMailListMember(a, h, ids[0], false));
    EXPECT_TRUE(basMailLists::DeleteOrphneListHouseHolds());
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID IN (?, ?)", {a, b}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = 14"), 1);
}

TEST_F(Membership, AFailingStatementIsLoggedUnderItsRoutineAndAnswersFalse)
{
    data().execute(QStringLiteral("DROP TABLE tblMailListMember"));
    basMailLists::Failure failure;
    EXPECT_FALSE(basMailLists::AddToMailListMember(14, 162, 329, false, &failure));
    EXPECT_FALSE(failure.description.isEmpty());
    EXPECT_FALSE(basMailLists::DeleteOrphneListHouseHolds());
    EXPECT_EQ(count("SELECT count(*) FROM tblErrorLog WHERE Form = 'MailLists' AND Routine = 'AddToMailListMember'"),
              1);
    EXPECT_EQ(
        count("SELECT count(*) FROM tblErrorLog WHERE Form = 'MailLists' AND Routine = 'DeleteOrphaneListHouseHolds'"),
        1);
}

} // namespace
