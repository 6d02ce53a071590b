// The entry screen's delete questions: Return answers them as their default, No, so a
// household or a member stays; Yes deletes.
#include "EntryFixture.h"

namespace
{

// Each delete picture is clicked with Return scripted as the answer, so the box's default button
// decides. The question, its Yes/No buttons and its No default are checked, and both rows must
// still be there; Yes is scripted only after the loop.
TEST_F(EntryTest, ReturnOnADeleteQuestionKeepsTheHouseholdOrMember)
{
    const std::int32_t h = addHousehold(QStringLiteral("Garcia"));
    const std::int32_t ana = addMember(h, QStringLiteral("Ana"));
    addMember(h, QStringLiteral("Luis"));
    open();
    // Each call runs its query again, so every check reads the data as it stands after that click.
    auto members = [&] { return value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ?"), {h}).toInt(); };
    auto households = [&] { return value(QStringLiteral("SELECT count(*) FROM tblHouseHold WHERE HouseHoldID = ?"), {h}).toInt(); };
    struct Case {
        const char *name;
        int picture;
        QString question;
    };
    // The picture number is also the imgDelete index: 0 is the household's delete and 1 the
    // member's. addMember stores every member with the last name Smith, so the member question
    // names "Ana Smith".
    const Case cases[] = {
        {"member", 1, QStringLiteral("Are you sure you want to delete Ana Smith from the Garcia household?")},
        {"household", 0, QStringLiteral("Are you sure you want to delete the Garcia household and all of its members?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clicking the household at the start of each case brings the screen back to Garcia before
        // the member row is chosen.
        clickHousehold(QStringLiteral("Garcia"));
        if (c.picture == 1)
            clickGridRow(0);
        // Cleared so that the size check counts only the boxes this click brings up.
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
    // Yes is scripted before each delete that must happen: Ana in grid row 0 goes first, then the
    // household with Luis still in it.
    msgs->answer(ui::Answer::Yes);
    clickGridRow(0);
    click(screen->imgDelete[1]);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE MemberID = ?"), {ana}).toInt(), 0);
    msgs->answer(ui::Answer::Yes);
    click(screen->imgDelete[0]);
    EXPECT_EQ(households(), 0);
}

} // namespace

namespace
{

// A household or member typed and not saved, left for another record on the screen: another
// household or member chosen, a new one started, or another member deleted. The edit is stored
// first, as at the screen's ways out.
TEST_F(EntryTest, AnEditLeftForAnotherRecordOnTheScreenIsStoredFirst)
{
    const std::int32_t h = addHousehold(QStringLiteral("Garcia"));
    const std::int32_t ana = addMember(h, QStringLiteral("Ana"));
    addMember(h, QStringLiteral("Luis"));
    addHousehold(QStringLiteral("Ortiz"));
    open();
    enum What { Household, Member };
    struct Case {
        const char *name;
        What what;
        std::function<void()> way;
    };
    const Case cases[] = {
        {"household, another household", Household, [&] { clickHousehold(QStringLiteral("Ortiz")); }},
        {"household, Add New Household", Household, [&] { click(screen->imgSave[4]); }},
        {"household, Add New Member", Household, [&] { click(screen->imgSave[5]); }},
        {"household, a member chosen", Household, [&] { clickGridRow(1); }},
        {"member, another member", Member, [&] { clickGridRow(1); }},
        {"member, another household", Member, [&] { clickHousehold(QStringLiteral("Ortiz")); }},
        {"member, Add New Member", Member, [&] { click(screen->imgSave[5]); }},
        {"member, Add New Household", Member, [&] { click(screen->imgSave[4]); }},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clickHousehold(QStringLiteral("Garcia"));
        // ++n gives each case its own text, "Apt 1" to "Apt 8", so a value stored by an earlier
        // case cannot pass a later check.
        const QString typed = QStringLiteral("Apt %1").arg(++n);
        if (c.what == Household) {
            typeInto(screen->household->txtAddress2, typed);
        } else {
            // The member edit goes to Ana in grid row 0, whose NickName is the value read back
            // below.
            clickGridRow(0);
            typeInto(screen->member->txtNickName, typed);
        }
        msgs->shown.clear();
        c.way();
        // No box may come up on the way out; on a failure the first box's text is printed.
        EXPECT_TRUE(msgs->shown.empty()) << (msgs->shown.empty() ? "" : msgs->shown[0].text.toStdString());
        const QString stored =
            c.what == Household
                ? value(QStringLiteral("SELECT ifnull(AddressLine2, '') FROM tblHouseHold WHERE HouseHoldID = ?"), {h}).toString()
                : value(QStringLiteral("SELECT NickName FROM tblMember WHERE MemberID = ?"), {ana}).toString();
        EXPECT_EQ(stored, typed);
    }

    // A member deleted while the household is typed in: the household's edit is kept too.
    clickHousehold(QStringLiteral("Garcia"));
    typeInto(screen->household->txtAddress2, QStringLiteral("Suite 5"));
    // Row 1 is Luis; once he is deleted only Ana is left, hence the count of 1.
    clickGridRow(1);
    msgs->shown.clear();
    msgs->answer(ui::Answer::Yes);
    click(screen->imgDelete[1]);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ?"), {h}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ifnull(AddressLine2, '') FROM tblHouseHold WHERE HouseHoldID = ?"), {h}).toString(),
              QStringLiteral("Suite 5"));
}

} // namespace
