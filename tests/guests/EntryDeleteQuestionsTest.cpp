// The entry screen's delete questions: Return answers them as their default, No, so a
// household or a member stays; Yes deletes.
#include "EntryFixture.h"

namespace
{

TEST_F(EntryTest, ReturnOnADeleteQuestionKeepsTheHouseholdOrMember)
{
    const std::int32_t h = addHousehold(QStringLiteral("Garcia"));
    const std::int32_t ana = addMember(h, QStringLiteral("Ana"));
    addMember(h, QStringLiteral("Luis"));
    open();
    auto members = [&] { return value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ?"), {h}).toInt(); };
    auto households = [&] { return value(QStringLiteral("SELECT count(*) FROM tblHouseHold WHERE HouseHoldID = ?"), {h}).toInt(); };
    struct Case {
        const char *name;
        int picture;
        QString question;
    };
    const Case cases[] = {
        {"member", 1, QStringLiteral("Are you sure you want to delete Ana Smith from the Garcia household?")},
        {"household", 0, QStringLiteral("Are you sure you want to delete the Garcia household and all of its members?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clickHousehold(QStringLiteral("Garcia"));
        if (c.picture == 1)
            clickGridRow(0);
        msgs->shown.clear();
        msgs->pressReturn();
        click(screen->imgDelete[std::size_t(c.picture)]);
        ASSERT_EQ(msgs->shown.size(), 1u);
        EXPECT_EQ(msgs->shown[0].text, c.question);
        EXPECT_EQ(msgs->shown[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(msgs->shown[0].defaultButton, ui::Answer::No);
        EXPECT_EQ(households(), 1);
        EXPECT_EQ(members(), 2);
    }
    msgs->answer(ui::Answer::Yes);
    clickGridRow(0);
    click(screen->imgDelete[1]);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE MemberID = ?"), {ana}).toInt(), 0);
    msgs->answer(ui::Answer::Yes);
    click(screen->imgDelete[0]);
    EXPECT_EQ(households(), 0);
}

} // namespace
