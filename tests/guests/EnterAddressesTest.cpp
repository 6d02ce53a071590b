/*
 * Drives the household-and-member entry screen through the EntryTest fixture: every test seeds
 * rows with addHousehold and addMember, calls open(), then clicks, types and tabs as a user would,
 * and checks both the widgets and the rows read back with value(). The save pictures in imgSave
 * show only while there are unsaved edits, so their visibility is the dirty mark: index 0 for the
 * household and 1 for the member. Index 4 starts a new household, 5 adds a member, and 2 and 3
 * discard household and member edits. Messages land in msgs->shown, so tests clear it before an
 * action whose messages they count.
 */
#include "platform/ui/MessageService.h"
#include "EntryFixture.h"

#include "platform/ui/Colors.h"
#include "platform/ui/MaskedEdit.h"
#include "store/basErrors.h"
#include "shell/TipsBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace
{

TEST_F(EntryTest, NewHouseholdWithEmptyNameAndSpelledOutStreetThenItsFirstMember)
{
    // A fresh screen has no household loaded, so the name field is disabled, and only the
    // add-household picture is offered.
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Vowlist - Enter Addresses"));
    EXPECT_FALSE(screen->household->txtHouseholdName->isEnabled());
    EXPECT_FALSE(screen->imgSave[0]->isVisible());
    ASSERT_TRUE(screen->imgSave[4]->isVisible());

    // Starting a new household enables the household fields and focuses the name, while the member
    // fields stay disabled until the household has an ID.
    click(screen->imgSave[4]);
    EXPECT_TRUE(screen->household->txtHouseholdName->hasFocus());
    EXPECT_FALSE(screen->member->cboPrefix->isEnabled()) << "no member before the household is saved";
    click(screen->household->chkSpellOutStreets);
    typeInto(screen->household->txtAddress, QStringLiteral("400 n. elm ave."));
    EXPECT_TRUE(screen->imgSave[0]->isVisible()) << "typing marks the household";
    // The spell-out rule runs when the address field is left, not while typing, so a tab is needed
    // before the expanded text can be compared.
    tab();
    EXPECT_EQ(screen->household->txtAddress->text(), QStringLiteral("400 North Elm Avenue"));

    click(screen->imgSave[0]);
    // toInt gives 0 for empty or non-numeric text, so a positive ID proves that the save assigned
    // one.
    const std::int32_t id = screen->txtHouseholdID->text().toInt();
    ASSERT_GT(id, 0);
    // The name was left empty, and both the field and the stored row show that the save filled it
    // with "Unknown".
    EXPECT_EQ(screen->household->txtHouseholdName->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(value(QStringLiteral("SELECT HouseHoldName FROM tblHouseHold WHERE HouseHoldID = ?"), {id}).toString(),
              QStringLiteral("Unknown"));
    EXPECT_EQ(value(QStringLiteral("SELECT HomeStreetAddress FROM tblHouseHold WHERE HouseHoldID = ?"), {id}).toString(),
              QStringLiteral("400 North Elm Avenue"));
    EXPECT_FALSE(screen->imgSave[0]->isVisible());
    // Once the household exists, the add-member picture appears and focus moves into the member
    // fields, ready for the first member.
    EXPECT_TRUE(screen->imgSave[5]->isVisible());
    EXPECT_TRUE(screen->member->cboPrefix->hasFocus());
    EXPECT_FALSE(screen->list->lstHouseholds->findItems(QStringLiteral("Unknown"), Qt::MatchExactly).isEmpty());

    // The member, ending on the relationship: leaving it saves the member.
    typeInto(screen->member->cboPrefix, QStringLiteral("Mr."));
    EXPECT_EQ(screen->member->txtLastName->text(), QStringLiteral("Unknown")) << "the prefix brings the household name";
    typeInto(screen->member->txtFirstName, QStringLiteral("john"));
    tab();
    // Leaving the first name capitalises it and copies it into the empty nickname.
    EXPECT_EQ(screen->member->txtFirstName->text(), QStringLiteral("John"));
    EXPECT_EQ(screen->member->txtNickName->text(), QStringLiteral("John"));
    typeInto(screen->member->txtSex, QStringLiteral("m"));
    typeInto(screen->member->cboRelationship, QStringLiteral("Head of House"));
    tab();
    // Any stray message texts are joined with '|' into the failure output so the cause is visible.
    EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    // "Head of House" is stored as relationship code 5, and the sex as upper-case 'M', so this
    // count checks the conversions as well as the insert.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ? AND Sex = 'M' AND "
                                   "Relationship = 5 AND FirstName = 'John'"),
                    {id})
                  .toInt(),
              1);
    // After the member save the fields are cleared, both member save marks are gone, and focus
    // returns to the prefix for the next entry.
    EXPECT_TRUE(screen->member->txtFirstName->text().isEmpty()) << "ready for the next member";
    EXPECT_FALSE(screen->imgSave[1]->isVisible());
    EXPECT_FALSE(screen->imgSave[3]->isVisible());
    EXPECT_TRUE(screen->member->cboPrefix->hasFocus());
    ASSERT_EQ(screen->member->grdMembers->Rows(), 1);
    // Column 6 of the grid shows the relationship as the single letter "H".
    EXPECT_EQ(screen->member->grdMembers->TextMatrix(0, 6), QStringLiteral("H"));
}

} // namespace

namespace
{

// Looks up the tip text for a Latin-1 key, the same way the screen is expected to find it for the
// focused or hovered control.
QString tipOf(const char *key)
{
    return basErrors::GetTip(QString::fromLatin1(key));
}

// Walks through every entry field in tab order, one click each, and checks the entering colours,
// the bold caption and the tip.
TEST_F(EntryTest, EveryFieldShowsFocusColoursBoldLabelAndTip)
{
    // A member is seeded so the member fields are enabled once the household is clicked.
    const auto h = addHousehold(QStringLiteral("Styled"));
    addMember(h, QStringLiteral("Al"));
    open();
    clickHousehold(QStringLiteral("Styled"));
    struct Case {
        QWidget *field;
        QLabel *label;
        const char *tip;
    };
    // City, state and zip share one caption, so lblCityStateZip appears in three cases.
    const Case cases[] = {{screen->household->txtHouseholdName, screen->household->lblHouseholdName, "HouseholdName"},
                          {screen->household->txtAddress, screen->household->lblAddress, "Address"},
                          {screen->household->txtAddress2, screen->household->lblAddress2, "Address2"},
                          {screen->household->cboCity, screen->household->lblCityStateZip, "City"},
                          {screen->household->txtState, screen->household->lblCityStateZip, "State"},
                          {screen->household->cboZip, screen->household->lblCityStateZip, "Zip"},
                          {screen->household->txtPhone, screen->household->lblPhone, "Phone"},
                          {screen->member->cboPrefix, screen->member->lblPrefix, "Prefix"},
                          {screen->member->txtFirstName, screen->member->lblFirstName, "FirstName"},
                          {screen->member->txtNickName, screen->member->lblNickName, "NickName"},
                          {screen->member->txtLastName, screen->member->lblLastName, "LastName"},
                          {screen->member->txtSex, screen->member->lblSex, "Sex"},
                          {screen->member->cboRelationship, screen->member->lblRelationShip, "Relationship"}};
    // Both colours are parsed from the global colour settings, so the test follows whatever scheme
    // is configured.
    const QColor enterBack = *ui::colorFromText(basGlobal::EnterBackColor);
    const QColor exitBack = *ui::colorFromText(basGlobal::ExitBackColor);
    // For a DropDown the visible colours live on the inner combo box's line edit, not on the
    // wrapper, so the colour helpers look there.
    auto backOf = [](QWidget *w) {
        if (auto *box = qobject_cast<ui::DropDown *>(w))
            return ui::backColor(box->comboBox()->lineEdit());
        return ui::backColor(w);
    };
    auto foreOf = [](QWidget *w) {
        if (auto *box = qobject_cast<ui::DropDown *>(w))
            return ui::foreColor(box->comboBox()->lineEdit());
        return ui::foreColor(w);
    };
    QWidget *previous = nullptr;
    for (const Case &c : cases) {
        QWidget *target = c.field;
        // Clicking the DropDown's line edit is what a user does, yet focused() must still report
        // the wrapper itself.
        if (auto *box = qobject_cast<ui::DropDown *>(c.field))
            target = box->comboBox()->lineEdit();
        click(target);
        ASSERT_EQ(focused(), c.field) << c.tip;
        EXPECT_EQ(backOf(c.field), enterBack) << c.tip;
        EXPECT_EQ(foreOf(c.field), *ui::colorFromText(basGlobal::EnterForeColor)) << c.tip;
        EXPECT_TRUE(c.label->font().bold()) << c.tip;
        // An empty tip would make the next check pass trivially, so each key is first required to
        // have text.
        EXPECT_FALSE(tipOf(c.tip).isEmpty()) << c.tip;
        EXPECT_EQ(screen->txtTips->text(), tipOf(c.tip)) << c.tip;
        // The field left by this click must already be back to the exit background; the first case
        // has no predecessor to check.
        if (previous) {
            EXPECT_EQ(backOf(previous), exitBack) << "left before " << c.tip;
        }
        previous = c.field;
    }
    // After the loop only the last field, cboRelationship, holds focus, so every other caption
    // must be plain again.
    for (const Case &c : cases) {
        if (c.field != previous && c.label != screen->member->lblRelationShip) {
            EXPECT_FALSE(c.label->font().bold()) << c.tip;
        }
    }

    // Moving along the city line keeps its shared label bold; the phone takes it over.
    click(screen->household->cboCity->comboBox()->lineEdit());
    // Two tabs go city → state → zip, and the shared caption stays bold at each step because focus
    // never leaves its row.
    for (int i = 0; i < 2; ++i) {
        tab();
        EXPECT_TRUE(screen->household->lblCityStateZip->font().bold());
    }
    EXPECT_EQ(focused(), screen->household->cboZip);
    tab();
    EXPECT_EQ(focused(), screen->household->txtPhone);
    // Moving on to the phone hands the bold style from the shared caption to the phone caption.
    EXPECT_FALSE(screen->household->lblCityStateZip->font().bold());
    EXPECT_TRUE(screen->household->lblPhone->font().bold());

    // Other controls' tips, on focus and on mouse movement.
    click(screen->list->lstHouseholds->viewport(), QPoint(5, 300));
    EXPECT_EQ(screen->txtTips->text(), tipOf("HouseholdList"));
    // Tips also follow the mouse: each move targets a point 3 pixels inside a control, translated
    // into window coordinates.
    QTest::mouseMove(screen->windowHandle(), screen->imgSave[4]->mapTo(screen, QPoint(3, 3)));
    EXPECT_EQ(screen->txtTips->text(), tipOf("cmdAddNewHousehold"));
    QTest::mouseMove(screen->windowHandle(), screen->household->chkInternational->mapTo(screen, QPoint(3, 3)));
    EXPECT_EQ(screen->txtTips->text(), tipOf("International"));
    // A point at the bottom centre of the window is taken to be over the background, which has its
    // own tip.
    QTest::mouseMove(screen->windowHandle(), QPoint(screen->width() / 2, screen->height() - 3));
    EXPECT_EQ(screen->txtTips->text(), tipOf("EnterAddressesBackGround"));
}

// Fills the member fields with exactly one required value missing per case and checks which
// message the member save gives and where it puts focus.
TEST_F(EntryTest, MemberChecksRefuseInTheirOrderAndKeepWhatWasTyped)
{
    const auto h = addHousehold(QStringLiteral("Checks"));
    open();
    clickHousehold(QStringLiteral("Checks"));
    struct Case {
        const char *prefix, *first, *last, *sex, *relationship;
        const char *title, *text;
        QWidget *focus;
    };
    // The second case leaves both first name and sex empty and expects the first-name message,
    // which shows that first name is checked before sex.
    const Case cases[] = {
        {"", "Al", "Smith", "M", "Son", "Prefix needed", "You must enter a prefix from the list", screen->member->cboPrefix},
        {"Mr.", "", "Smith", "", "Son", "First name needed", "You must enter a first name", screen->member->txtFirstName},
        {"Mr.", "Al", "", "M", "Son", "Last name needed", "You must enter a last name", screen->member->txtLastName},
        {"Mr.", "Al", "Smith", "M", "", "Relationship needed", "You must enter a Relationship from the list",
         screen->member->cboRelationship},
        {"Mr.", "Al", "Smith", "", "Son", "Member's sex needed", "You must enter a M or F", screen->member->txtSex},
    };
    for (const Case &c : cases) {
        // Cleared on each pass so the size check counts only this click's message.
        msgs->shown.clear();
        screen->member->cboPrefix->setText(QString::fromLatin1(c.prefix));
        screen->member->txtFirstName->setText(QString::fromLatin1(c.first));
        screen->member->txtLastName->setText(QString::fromLatin1(c.last));
        screen->member->txtSex->setText(QString::fromLatin1(c.sex));
        // setText bypasses the keyboard, yet the save mark must still be visible, which shows that
        // these edits also mark the member.
        screen->member->cboRelationship->setText(QString::fromLatin1(c.relationship));
        ASSERT_TRUE(screen->imgSave[1]->isVisible()) << c.text;
        click(screen->imgSave[1]);
        ASSERT_EQ(msgs->shown.size(), 1u) << c.text;
        EXPECT_EQ(msgs->shown[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(msgs->shown[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(focused(), c.focus) << c.text;
        EXPECT_TRUE(screen->imgSave[1]->isVisible()) << "the typed member stays marked";
        // A refused save keeps every typed value; the first name stands in as the sample.
        EXPECT_EQ(screen->member->txtFirstName->text(), QString::fromLatin1(c.first));
    }
    // None of the five refused saves wrote a row.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ?"), {h}).toInt(), 0);

    // The save picture leaves the sex field first: its rule refuses, then tidies the code.
    screen->member->cboPrefix->setText(QStringLiteral("Mr."));
    screen->member->txtFirstName->setText(QStringLiteral("Al"));
    screen->member->txtLastName->setText(QStringLiteral("Smith"));
    screen->member->cboRelationship->setText(QStringLiteral("Son"));
    msgs->shown.clear();
    // "x" gets the sex field's own message ("...in the Sex field"), distinct from the save's
    // empty-sex message above.
    screen->member->txtSex->setText(QStringLiteral("x"));
    click(screen->imgSave[1]);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("You must enter M or F in the Sex field"));
    screen->member->txtSex->setText(QStringLiteral("m"));
    click(screen->imgSave[1]);
    // The retry with "m" adds no message, so the count stays at the one from the refused "x".
    EXPECT_EQ(msgs->shown.size(), 1u);
    // The row stores "M" upper-cased, the nickname copied from "Al", and "Son" as relationship
    // code 3, concatenated to "MAl3".
    EXPECT_EQ(value(QStringLiteral("SELECT Sex || NickName || Relationship FROM tblMember WHERE HouseholdID = ?"), {h})
                  .toString(),
              QStringLiteral("MAl3"));
    EXPECT_FALSE(screen->imgSave[1]->isVisible());
}

// A value refused as its field is left blocks the click that caused the leaving, so the screen
// stays on the same household.
TEST_F(EntryTest, ARefusedValueKeepsTheFocusAndTheHousehold)
{
    const auto first = addHousehold(QStringLiteral("First"));
    addHousehold(QStringLiteral("Second"));
    open();
    clickHousehold(QStringLiteral("First"));
    typeInto(screen->member->txtSex, QStringLiteral("x"));
    // Clicking another household makes the sex field lose focus, which runs its check before the
    // household switch can happen.
    clickHousehold(QStringLiteral("Second"));
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("You must enter M or F in the Sex field"));
    EXPECT_EQ(msgs->shown[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(focused(), screen->member->txtSex);
    EXPECT_EQ(screen->txtHouseholdID->text().toInt(), first);
    EXPECT_EQ(screen->household->txtHouseholdName->text(), QStringLiteral("First"));

    // The refused member typed so far stays when a click would move to another household.
    typeInto(screen->member->txtSex, QStringLiteral("f"));
    // With "f" accepted and upper-cased, the next switch is blocked only by the member save that
    // runs before it.
    tab();
    EXPECT_EQ(screen->member->txtSex->text(), QStringLiteral("F"));
    msgs->shown.clear();
    // The pending member has no prefix, so the automatic member save refuses and the switch is
    // cancelled.
    clickHousehold(QStringLiteral("Second"));
    ASSERT_EQ(msgs->shown.size(), 1u) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("You must enter a prefix from the list"));
    EXPECT_EQ(screen->txtHouseholdID->text().toInt(), first);
    EXPECT_EQ(screen->member->txtSex->text(), QStringLiteral("F"));
    EXPECT_TRUE(screen->imgSave[1]->isVisible());
    EXPECT_EQ(focused(), screen->member->cboPrefix);
    // The list selection is also put back on "First", so list and fields agree.
    EXPECT_EQ(screen->list->lstHouseholds->selectedItems().value(0)->text(), QStringLiteral("First"));

    // A picture takes no focus: cancelling the member runs no check of the field being typed.
    typeInto(screen->member->txtSex, QStringLiteral("q"));
    msgs->shown.clear();
    click(screen->imgSave[3]);
    EXPECT_TRUE(msgs->shown.empty());
    EXPECT_TRUE(screen->member->txtSex->text().isEmpty());
    EXPECT_FALSE(screen->imgSave[1]->isVisible());
}

// The sample household refuses every add, edit and delete; the test compares all household and
// member rows before and after to show that nothing was written.
TEST_F(EntryTest, TheSampleHouseholdsGuardsChangeNothing)
{
    open();
    clickHousehold(QStringLiteral("Sample, John and Mary"));
    // Concatenates every household name and address and every member ID and first name, so any
    // write changes the string.
    auto snapshot = [this] {
        return value(QStringLiteral("SELECT group_concat(HouseHoldName || HomeStreetAddress, '|') FROM tblHouseHold"))
                   .toString() +
               value(QStringLiteral("SELECT group_concat(MemberID || FirstName, '|') FROM tblMember")).toString();
    };
    const QString before = snapshot();
    // The add-member and delete pictures stand ready; save pictures show once something is typed.
    click(screen->imgSave[5]);
    click(screen->imgDelete[0]);
    clickGridRow(0);
    typeInto(screen->member->txtNickName, QStringLiteral("Johnny"));
    click(screen->imgSave[1]);
    click(screen->imgDelete[1]);
    click(screen->imgSave[3]);
    typeInto(screen->household->txtAddress, QStringLiteral("9 Other Road"));
    click(screen->imgSave[0]);
    // Five refusals are expected, in the order the actions were clicked, each with the application
    // title and the exclamation icon.
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("You can not add members to this household."),
                                         QStringLiteral("You can not delete this household from the list"),
                                         QStringLiteral("You can not change this household"),
                                         QStringLiteral("You can not delete this person from the database"),
                                         QStringLiteral("You can not Edit this household.")}));
    for (const auto &m : msgs->shown) {
        EXPECT_EQ(m.title, ui::ApplicationTitle()) << "the application title";
        EXPECT_EQ(m.icon, ui::Icon::Exclamation);
    }
    EXPECT_EQ(snapshot(), before);
    // A refusal must not leave the screen flagged busy, otherwise later events would be ignored.
    EXPECT_FALSE(screen->blnBusy);
    EXPECT_TRUE(screen->imgSave[0]->isVisible()) << "a refused save leaves the marks as they were";
    // Cancelling the household restores the sample's stored address and drops the typed one, again
    // without a write.
    click(screen->imgSave[2]);
    EXPECT_EQ(screen->household->txtAddress->text(), QStringLiteral("123 Main Street"));
    EXPECT_EQ(snapshot(), before);
}

} // namespace

namespace
{

// Checks that leaving the screen by a navigation picture or by the window's close saves the
// pending household edit.
TEST_F(EntryTest, NavigatingAwayAndClosingSavePendingEditsAndTheCloseBringsTheMenuBack)
{
    addHousehold(QStringLiteral("Pending"));
    open();
    clickHousehold(QStringLiteral("Pending"));
    auto line2 = [this] {
        return value(QStringLiteral("SELECT ifnull(AddressLine2, '') FROM tblHouseHold WHERE HouseHoldName = 'Pending'"))
            .toString();
    };
    // A navigation picture is a way out: the edit is saved as before a move.
    typeInto(screen->household->txtAddress2, QStringLiteral("Apt 9"));
    // The navigation picture is found by object name because it has no member field on the screen.
    click(screen->findChild<QWidget *>(QStringLiteral("picButton(4)")));
    auto &sm = ui::ScreenManager::instance();
    // After navigation the screen is only hidden: the manager still holds it, and showing it again
    // brings back the saved text with no dirty mark.
    ASSERT_TRUE(sm.find(QStringLiteral("EnterAddresses")));
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(line2(), QStringLiteral("Apt 9"));
    sm.show(QStringLiteral("EnterAddresses"));
    EXPECT_EQ(screen->household->txtAddress2->text(), QStringLiteral("Apt 9"));
    EXPECT_FALSE(screen->imgSave[0]->isVisible());

    // The window system's close is the close button: the edit saved, unloaded, menu shown.
    typeInto(screen->household->txtAddress2, QStringLiteral("Apt 10"));
    // Closing removes the screen from the manager, which then finds nullptr, and brings the menu
    // back into view.
    screen->close();
    EXPECT_EQ(sm.find(QStringLiteral("EnterAddresses")), nullptr);
    ASSERT_NE(sm.find(QStringLiteral("Menu")), nullptr);
    EXPECT_TRUE(sm.find(QStringLiteral("Menu"))->isVisible());
    EXPECT_EQ(line2(), QStringLiteral("Apt 10"));
}

} // namespace

namespace
{

// Automatic saves, run on field exit or on another action, write a household or member only when
// it is marked as edited.
TEST_F(EntryTest, AutomaticSavesWriteOnlyWhatIsMarked)
{
    const auto h = addHousehold(QStringLiteral("Auto"));
    addHousehold(QStringLiteral("Empty"));
    open();
    clickHousehold(QStringLiteral("Empty"));
    // A click on an empty grid selects no member, so the member ID stays "0".
    click(screen->member->grdMembers->viewport(), QPoint(20, 20));
    EXPECT_EQ(screen->txtMemberID->text(), QStringLiteral("0")) << "a click in an empty grid";

    clickHousehold(QStringLiteral("Auto"));
    // Leaving the phone without an edit writes nothing; with one, the household is saved.
    store().execute(QStringLiteral("UPDATE tblHouseHold SET HomeStreetAddress = 'changed elsewhere' WHERE HouseHoldID = ?"),
                    {h});
    click(screen->household->txtPhone);
    // Leaving the phone with no edit writes nothing, so the outside change survives.
    tab();
    EXPECT_EQ(value(QStringLiteral("SELECT HomeStreetAddress FROM tblHouseHold WHERE HouseHoldID = ?"), {h}).toString(),
              QStringLiteral("changed elsewhere"));
    click(screen->household->txtPhone);
    // The phone uses an input mask; moving to its start lets the ten digits fill the mask from its
    // first slot, and the mask formats them as "(206) 555-0100".
    screen->household->txtPhone->home(false);
    EntryTest::typeKeys(QStringLiteral("2065550100"));
    tab();
    // The edited save writes every household field from the screen, so the outside address change
    // is replaced by the screen's value.
    EXPECT_EQ(value(QStringLiteral("SELECT HomePhone || '|' || HomeStreetAddress FROM tblHouseHold WHERE HouseHoldID = ?"),
                    {h})
                  .toString(),
              QStringLiteral("(206) 555-0100|1 Elm Street"));
    EXPECT_FALSE(screen->imgSave[0]->isVisible());

    // Leaving the relationship with all five member fields empty writes nothing and says nothing.
    click(screen->member->cboRelationship->comboBox()->lineEdit());
    typeInto(screen->member->txtNickName, QStringLiteral("Nick"));
    click(screen->member->cboRelationship->comboBox()->lineEdit());
    tab();
    EXPECT_TRUE(msgs->shown.empty());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ?"), {h}).toInt(), 0);

    // The add-household picture with only a member typed saves that member first.
    typeInto(screen->member->cboPrefix, QStringLiteral("Mrs."));
    typeInto(screen->member->txtFirstName, QStringLiteral("Eve"));
    typeInto(screen->member->txtSex, QStringLiteral("F"));
    typeInto(screen->member->cboRelationship, QStringLiteral("Daughter"));
    click(screen->imgSave[4]);
    EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    // The saved member has last name "Auto" and "Daughter" stored as code 4.
    EXPECT_EQ(value(QStringLiteral("SELECT LastName || Relationship FROM tblMember WHERE HouseholdID = ?"), {h}).toString(),
              QStringLiteral("Auto4"));
    // The member is saved before the new household starts: ID "0", an empty name, no list
    // selection and no dirty mark yet.
    EXPECT_EQ(screen->txtHouseholdID->text(), QStringLiteral("0"));
    EXPECT_TRUE(screen->household->txtHouseholdName->text().isEmpty());
    EXPECT_TRUE(screen->list->lstHouseholds->selectedItems().isEmpty());
    EXPECT_FALSE(screen->imgSave[0]->isVisible());
    EntryTest::typeKeys(QStringLiteral("N"));
    EXPECT_TRUE(screen->imgSave[0]->isVisible()) << "the first keystroke marks the new household";
}

} // namespace

namespace
{

// After a member save, focus is moved into the prefix by the screen itself; it must be styled and
// checked exactly as if the user had chosen it.
TEST_F(EntryTest, ThePrefixTheMemberSaveMovesToChecksAndStylesAsIfChosen)
{
    const auto h = addHousehold(QStringLiteral("Relations"));
    open();
    clickHousehold(QStringLiteral("Relations"));
    typeInto(screen->member->cboPrefix, QStringLiteral("Mr."));
    typeInto(screen->member->txtFirstName, QStringLiteral("Al"));
    typeInto(screen->member->txtSex, QStringLiteral("M"));
    typeInto(screen->member->cboRelationship, QStringLiteral("Son"));
    tab();
    ASSERT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ?"), {h}).toInt(), 1);
    // The bold caption moves from relationship to prefix, and the tip follows, as on a user's
    // focus change.
    ASSERT_EQ(focused(), screen->member->cboPrefix);
    EXPECT_TRUE(screen->member->lblPrefix->font().bold());
    EXPECT_FALSE(screen->member->lblRelationShip->font().bold());
    EXPECT_EQ(screen->txtTips->text().toStdString(), basErrors::GetTip(QStringLiteral("Prefix")).toStdString());

    // What is typed there now is checked when it is left.
    typeKeys(QStringLiteral("Zzz"));
    tab();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("You must enter a prefix from the list or press Cancel.")});
    EXPECT_EQ(focused(), screen->member->cboPrefix);
    // The refused prefix is cleared and focus stays there for another try.
    EXPECT_TRUE(screen->member->cboPrefix->Text().isEmpty());
    typeKeys(QStringLiteral("Mrs."));
    tab();
    EXPECT_EQ(focused(), screen->member->txtFirstName);
    EXPECT_FALSE(screen->member->lblPrefix->font().bold());
    EXPECT_TRUE(screen->member->lblFirstName->font().bold());
}

} // namespace

namespace
{

// The grid selection tracks the member shown in the fields and is cleared when another household
// loads.
TEST_F(EntryTest, FocusAndTheGridsMarkFollowWhatTheScreenShows)
{
    const auto first = addHousehold(QStringLiteral("First"));
    addMember(first, QStringLiteral("Ann"));
    addMember(first, QStringLiteral("Bob"));
    const auto second = addHousehold(QStringLiteral("Second"));
    addMember(second, QStringLiteral("Cy"));
    addMember(second, QStringLiteral("Di"));
    open();
    ui::RecordGrid *grid = screen->member->grdMembers;

    // The grid marks the member in the fields, and nothing of another household.
    clickHousehold(QStringLiteral("First"));
    // Loading a household fills the grid but shows no member, so nothing is selected.
    EXPECT_TRUE(grid->selectedItems().isEmpty()) << "no member is shown yet";
    clickGridRow(1);
    EXPECT_EQ(screen->member->txtFirstName->text(), QStringLiteral("Bob"));
    EXPECT_EQ(grid->currentRow(), 1);
    clickHousehold(QStringLiteral("Second"));
    EXPECT_TRUE(grid->selectedItems().isEmpty());
    // Row() of -1 means no current row is left over from the first household.
    EXPECT_EQ(grid->Row(), -1);
    clickGridRow(1);
    EXPECT_EQ(screen->member->txtFirstName->text(), QStringLiteral("Di"));
    EXPECT_EQ(grid->currentRow(), 1);

    // Tab out of a new household's phone: its save opens the member fields, and the focus
    // goes on into them.
    click(screen->imgSave[4]);
    typeKeys(QStringLiteral("Third"));
    click(screen->household->txtPhone);
    screen->household->txtPhone->home(false);
    typeKeys(QStringLiteral("2065550100"));
    tab();
    ASSERT_GT(screen->txtHouseholdID->text().toInt(), 0) << "the phone's leaving saved the household";
    EXPECT_EQ(focused(), screen->member->cboPrefix);
    EXPECT_TRUE(screen->member->lblPrefix->font().bold());
    // Left by a click, the phone leaves the focus where the click put it.
    click(screen->imgSave[4]);
    typeKeys(QStringLiteral("Fourth"));
    click(screen->household->txtPhone);
    // When a click leaves the phone, the save still runs but must not steal focus from where the
    // click put it.
    click(grid->viewport());
    ASSERT_GT(screen->txtHouseholdID->text().toInt(), 0);
    EXPECT_EQ(focused(), grid);
}

} // namespace

namespace
{

// The contrast of two colours as the eye reads it: 1 for equal colours, 21 for black on white.
double contrast(const QColor &a, const QColor &b)
{
    // Each 0–1 channel is linearised with the sRGB curve and weighted into relative luminance;
    // black gives 0 and white 1, so black on white is (1 + 0.05) / (0 + 0.05) = 21.
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The ratio does not depend on argument order because the lighter luminance is always the
    // numerator.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A widget's rectangle in its window's coordinates, so widgets with different parents can be
// compared.
QRect inWindow(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

TEST_F(EntryTest, BoldCaptionsAndTickBoxesReadWholeOnTheirBackground)
{
    // The shipped scheme, for this test only.
    struct Scheme {
        // Saves the current scheme colours; the destructor restores them even when an ASSERT ends
        // the test early, so later tests see the original settings.
        QString light = basGlobal::LightColor, dark = basGlobal::DarkColor;
        ~Scheme() { basGlobal::LightColor = light, basGlobal::DarkColor = dark; }
    } saved;
    basGlobal::LightColor = QStringLiteral("&HE9D6CD");
    basGlobal::DarkColor = QStringLiteral("8606523");
    addHousehold(QStringLiteral("Looks"));
    open();
    clickHousehold(QStringLiteral("Looks"));
    ASSERT_TRUE(screen->imgDelete[0]->isVisible());
    // The controls of the window that a caption or a tick box must leave alone.
    QList<QWidget *> controls;
    // Collects the visible controls placed directly on the screen or on an entry panel, leaving
    // out the panels and background pictures that captions are expected to overlap.
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        const bool placed = w->parentWidget() == screen || qobject_cast<EntryPanel *>(w->parentWidget());
        if (placed && w->isVisible() && !qobject_cast<EntryPanel *>(w) && w != screen->imgBackGround0 &&
            w != screen->household->HouseHoldBack && w != screen->member->MemberBack)
            controls << w;
    }

    const std::pair<QWidget *, QLabel *> fields[] = {
        {screen->household->txtHouseholdName, screen->household->lblHouseholdName},
        {screen->household->txtAddress, screen->household->lblAddress},
        {screen->household->txtAddress2, screen->household->lblAddress2},
        {screen->household->cboCity, screen->household->lblCityStateZip},
        {screen->household->txtPhone, screen->household->lblPhone},
        {screen->member->cboPrefix, screen->member->lblPrefix},
        {screen->member->txtFirstName, screen->member->lblFirstName},
        {screen->member->txtNickName, screen->member->lblNickName},
        {screen->member->txtLastName, screen->member->lblLastName},
        {screen->member->txtSex, screen->member->lblSex},
        {screen->member->cboRelationship, screen->member->lblRelationShip}};
    // A caption fits when its text is no wider and no taller than the label's contents; for
    // example an advance of 80 pixels in a 78-pixel label fails.
    auto fits = [](const QLabel *label) {
        const QFontMetrics fm(label->font());
        return fm.horizontalAdvance(label->text()) <= label->contentsRect().width() &&
               fm.height() <= label->contentsRect().height();
    };
    for (const auto &[field, label] : fields) {
        QWidget *target = field;
        if (auto *box = qobject_cast<ui::DropDown *>(field))
            target = box->comboBox()->lineEdit();
        click(target);
        // Focusing the field makes its caption bold, and bold text is wider, so fit is checked in
        // that state.
        ASSERT_TRUE(label->font().bold()) << label->text().toStdString();
        EXPECT_TRUE(fits(label)) << label->text().toStdString() << " in bold";
        // A caption grown into the room beside it covers nothing on its row.
        const QRect r = inWindow(label);
        for (QWidget *w : controls) {
            const QRect o = inWindow(w);
            // Only controls whose vertical centre lies on the caption's row are checked, so a
            // caption grown sideways must not cover its neighbours on that row.
            if (w != label && o.center().y() >= r.top() && o.center().y() <= r.bottom()) {
                EXPECT_FALSE(r.intersects(o)) << label->text().toStdString() << " over " << w->objectName().toStdString();
            }
        }
    }
    // Focus moves to the list, so every caption is plain again and must still fit.
    click(screen->list->lstHouseholds->viewport(), QPoint(5, 300));
    for (const auto &[field, label] : fields) {
        EXPECT_FALSE(label->font().bold());
        EXPECT_TRUE(fits(label)) << label->text().toStdString();
    }

    // The tick boxes: inside the frame the background draws round the window, clear of every
    // control, their captions whole, caption and square each plain against the dark back.
    constexpr int kFrame = 8;
    for (QCheckBox *box : {screen->household->chkInternational, screen->household->chkSpellOutStreets}) {
        const std::string name = box->text().toStdString();
        const QRect r = inWindow(box);
        EXPECT_TRUE(screen->rect().adjusted(kFrame, kFrame, -kFrame, -kFrame).contains(r)) << name;
        for (QWidget *w : controls) {
            if (w != box) {
                EXPECT_FALSE(r.intersects(inWindow(w))) << name << " over " << w->objectName().toStdString();
            }
        }
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // The style's contents rectangle is the room it gives the caption text beside the square.
        const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QFontMetrics fm(box->font());
        EXPECT_LE(fm.horizontalAdvance(box->text()), text.width()) << name;
        EXPECT_LE(fm.height(), text.height()) << name;

        const QPalette p = box->palette();
        // 4.5 is the usual minimum contrast for body text.
        EXPECT_GE(contrast(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.5) << name;
        const QImage shown = box->grab().toImage();
        const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QColor inside = shown.pixelColor(square.center());
        // Sampled 3 pixels right of the square, on its centre row, to get the background beside
        // it; 3.0 is the usual minimum for non-text shapes.
        const QColor beside = shown.pixelColor(square.right() + 3, square.center().y());
        EXPECT_GE(contrast(inside, beside), 3.0) << name << ": the empty square";
    }
}

} // namespace
