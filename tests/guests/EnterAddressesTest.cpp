#include "EntryFixture.h"

#include "platform/ui/Colors.h"
#include "platform/ui/MaskedEdit.h"
#include "store/basErrors.h"
#include "shell/TipsBox.h"

#include <QCheckBox>
#include <QLabel>

namespace
{

TEST_F(EntryTest, NewHouseholdWithEmptyNameAndSpelledOutStreetThenItsFirstMember)
{
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Vowlist - Enter Addresses"));
    EXPECT_FALSE(screen->txtHouseholdName->isEnabled());
    EXPECT_FALSE(screen->imgSave[0]->isVisible());
    ASSERT_TRUE(screen->imgSave[4]->isVisible());

    click(screen->imgSave[4]);
    EXPECT_TRUE(screen->txtHouseholdName->hasFocus());
    EXPECT_FALSE(screen->cboPrefix->isEnabled()) << "no member before the household is saved";
    click(screen->chkSpellOutStreets);
    typeInto(screen->txtAddress, QStringLiteral("400 n. elm ave."));
    EXPECT_TRUE(screen->imgSave[0]->isVisible()) << "typing marks the household";
    tab();
    EXPECT_EQ(screen->txtAddress->text(), QStringLiteral("400 North Elm Avenue"));

    click(screen->imgSave[0]);
    const std::int32_t id = screen->txtHouseholdID->text().toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(screen->txtHouseholdName->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(value(QStringLiteral("SELECT HouseHoldName FROM tblHouseHold WHERE HouseHoldID = ?"), {id}).toString(),
              QStringLiteral("Unknown"));
    EXPECT_EQ(value(QStringLiteral("SELECT HomeStreetAddress FROM tblHouseHold WHERE HouseHoldID = ?"), {id}).toString(),
              QStringLiteral("400 North Elm Avenue"));
    EXPECT_FALSE(screen->imgSave[0]->isVisible());
    EXPECT_TRUE(screen->imgSave[5]->isVisible());
    EXPECT_TRUE(screen->cboPrefix->hasFocus());
    EXPECT_FALSE(screen->lstHouseholds->findItems(QStringLiteral("Unknown"), Qt::MatchExactly).isEmpty());

    // The member, ending on the relationship: leaving it saves the member.
    typeInto(screen->cboPrefix, QStringLiteral("Mr."));
    EXPECT_EQ(screen->txtLastName->text(), QStringLiteral("Unknown")) << "the prefix brings the household name";
    typeInto(screen->txtFirstName, QStringLiteral("john"));
    tab();
    EXPECT_EQ(screen->txtFirstName->text(), QStringLiteral("John"));
    EXPECT_EQ(screen->txtNickName->text(), QStringLiteral("John"));
    typeInto(screen->txtSex, QStringLiteral("m"));
    typeInto(screen->cboRelationship, QStringLiteral("Head of House"));
    tab();
    EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ? AND Sex = 'M' AND "
                                   "Relationship = 5 AND FirstName = 'John'"),
                    {id})
                  .toInt(),
              1);
    EXPECT_TRUE(screen->txtFirstName->text().isEmpty()) << "ready for the next member";
    EXPECT_TRUE(screen->cboPrefix->hasFocus());
    ASSERT_EQ(screen->grdMembers->Rows(), 1);
    EXPECT_EQ(screen->grdMembers->TextMatrix(0, 6), QStringLiteral("H"));
}

} // namespace
