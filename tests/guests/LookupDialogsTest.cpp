/*
 * Drives the household and member entry screens through the EntryTest fixture and checks what the
 * user sees and what reaches the store. The areas covered are new-city and new-ZIP prompts, state,
 * ZIP, prefix and relationship checks, international addresses, the member grid, deletes, awkward
 * text and the state list window. Each test seeds households and members, opens the screen, and
 * queues the answers for message boxes and input boxes before the click or tab that raises them,
 * since they are used in the order the prompts appear. Message texts, titles and prompts recorded
 * by msgs are then compared with the rows read back by value().
 */
#include "EntryFixture.h"

#include "guests/frmStates.h"
#include "platform/ui/MaskedEdit.h"

#include <QCheckBox>
#include <QStyle>

namespace
{

using ui::Answer;

TEST_F(EntryTest, NewCityDialogAsksCapitalisesAndRefusesBadStatesAndZips)
{
    const auto h = addHousehold(QStringLiteral("Mover"));
    open();
    clickHousehold(QStringLiteral("Mover"));
    // Queued answers are used in order: the first Yes accepts adding the city and the second
    // accepts capitalising it.
    msgs->answer(Answer::Yes); // add it?
    msgs->answer(Answer::Yes); // capitalise?
    // "W" is too short and "Wash" too long, so each raises an Invalid State message; "wa" passes
    // and is kept upper-cased as WA.
    for (const char *answer : {"W", "Wash", "wa"})
        msgs->answerInput(QString::fromLatin1(answer));
    // "1234" fails on length (four digits); "abcde" has five characters but fails as non-numeric;
    // "02134" is accepted.
    for (const char *answer : {"1234", "abcde", "02134"})
        msgs->answerInput(QString::fromLatin1(answer));
    typeInto(screen->household->cboCity, QStringLiteral("tacoma"));
    tab();
    // Six messages are two questions, two state refusals and two ZIP refusals; input-box prompts
    // are recorded apart, in asked.
    ASSERT_EQ(msgs->shown.size(), 6u) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("tacoma is not in the list.\r\nWould you like to add it?"));
    EXPECT_EQ(msgs->shown[0].title, QStringLiteral("New City"));
    EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Information);
    EXPECT_EQ(msgs->shown[1].text,
              QStringLiteral("tacoma is not capitalized. Would you like the first letter changed to a capital?"));
    // Each refusal says how to go on without a valid answer.
    const QString wayOn = QStringLiteral("\r\nPress Cancel to go on without adding tacoma to the list; for an address "
                                         "abroad, then tick International.");
    EXPECT_EQ(msgs->shown[2].text, QStringLiteral("You must enter a two letter abbreviation for tacoma's state") + wayOn);
    EXPECT_EQ(msgs->shown[3].title, QStringLiteral("Invalid State"));
    EXPECT_EQ(msgs->shown[4].text, QStringLiteral("You can only enter a 5 digit or a 10 digit (zip + 4) zip code") + wayOn);
    EXPECT_EQ(msgs->shown[5].text, QStringLiteral("You can only enter a numeric number for tacoma's zip") + wayOn);
    EXPECT_EQ(msgs->shown[5].title, QStringLiteral("Invalid Zip"));
    // asked holds the three state prompts first, so the fourth entry is the first ZIP prompt.
    ASSERT_GE(msgs->asked.size(), 4u);
    EXPECT_EQ(msgs->asked[0].prompt, QStringLiteral("What state is tacoma in?"));
    EXPECT_EQ(msgs->asked[0].defaultText, QStringLiteral("WA")) << "the most common state";
    EXPECT_EQ(msgs->asked[3].prompt, QStringLiteral("What is tacoma's zip?"));
    // COLLATE BINARY forces a case-sensitive match whatever the column's collation, so this proves
    // the row was stored as capitalised "Tacoma", not as typed.
    EXPECT_EQ(value(QStringLiteral("SELECT State || '/' || Zip FROM tlkpCityStateZip WHERE City = 'Tacoma' COLLATE BINARY"))
                  .toString(),
              QStringLiteral("WA/02134"));
    EXPECT_EQ(screen->household->cboCity->Text(), QStringLiteral("Tacoma"));
    EXPECT_NE(screen->household->cboCity->ListIndex(), -1);
    EXPECT_EQ(screen->household->txtState->text(), QStringLiteral("WA"));
    EXPECT_EQ(screen->household->cboZip->Text(), QStringLiteral("02134")) << "the leading zero stays";
    EXPECT_EQ(focused(), screen->household->txtPhone) << "on past the state and ZIP the questions answered";

    // Saved, the household keeps the new city.
    click(screen->imgSave[0]);
    // HomeCity and HomeZip are joined, so "Tacoma" plus "02134" gives the expected text.
    EXPECT_EQ(value(QStringLiteral("SELECT HomeCity || HomeZip FROM tblHouseHold WHERE HouseHoldID = ?"), {h}).toString(),
              QStringLiteral("Tacoma02134"));
}

// No, or Cancel at the state or the ZIP, keeps the city as typed for the household without
// adding it to the look-ups, and the user goes on: nothing is asked again at the save.
TEST_F(EntryTest, NoOrCancelInTheNewCityDialogKeepsTheCityUnlistedAndGoesOn)
{
    const auto h = addHousehold(QStringLiteral("Stayer"));
    open();
    clickHousehold(QStringLiteral("Stayer"));
    struct Case {
        const char *city;
        std::vector<Answer> answers;
        QStringList inputs;
    };
    // Bend stops at the first question, so no input is asked; an empty QString is the Cancel
    // answer for an input box.
    const Case cases[] = {
        {"Bend", {Answer::No}, {}},                                 // not added
        {"Burns", {Answer::Yes}, {QString()}},                      // Cancel in the state box
        {"Sisters", {Answer::Yes}, {QStringLiteral("OR"), QString()}}, // Cancel in the ZIP box
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.city);
        const QString city = QString::fromLatin1(c.city);
        // Clearing per case makes the message count at the save cover only this city.
        msgs->shown.clear();
        for (Answer a : c.answers)
            msgs->answer(a);
        for (const QString &i : c.inputs)
            msgs->answerInput(i);
        typeInto(screen->household->cboCity, city);
        tab();
        EXPECT_EQ(focused(), screen->household->txtPhone);
        EXPECT_EQ(screen->household->cboCity->Text(), city);
        // Even in the Sisters case, where OR was answered, a cancelled ZIP leaves the state box as
        // it was.
        EXPECT_EQ(screen->household->txtState->text(), QStringLiteral("WA")) << "the state it had";
        // A zero count ties the queued answers to the prompts that each case actually raised.
        EXPECT_EQ(msgs->unanswered, 0);
        click(screen->imgSave[0]);
        // The one message is the add-it question from the tab; these cities are already
        // capitalised, so no second question appears, and the save adds none.
        EXPECT_EQ(msgs->shown.size(), 1u) << shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT HomeCity || '|' || HomeState FROM tblHouseHold WHERE HouseHoldID = ?"), {h})
                      .toString(),
                  city + QStringLiteral("|WA"));
        // No look-up row is written, even where a state was answered before the Cancel.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tlkpCityStateZip WHERE City = ?"), {city}).toInt(), 0);
    }
}

TEST_F(EntryTest, TheZipBoxRefusesBadZipsAndKnowsZipsOfTheCityWhateverItsCase)
{
    // The city is stored upper-cased; the box shows the look-up row's spelling instead.
    addHousehold(QStringLiteral("Zipper"), QStringLiteral("1 Elm"), QStringLiteral("SEATTLE"), QStringLiteral("WA"),
                 QStringLiteral("98101"));
    open();
    clickHousehold(QStringLiteral("Zipper"));
    EXPECT_EQ(screen->household->cboCity->Text(), QStringLiteral("Seattle")) << "the stored city's row";
    // The first entry fails on length; the other four all have five characters, so they pass the
    // length check and are refused only as non-numeric (exponent, sign, leading space, separator).
    const std::pair<const char *, const char *> refused[] = {
        {"1234", "You can only enter a 5 digit or a 10 digit (zip + 4) zip code"},
        {"1.2e3", "You can only enter a numeric number for Seattle's zip"},
        {"-1234", "You can only enter a numeric number for Seattle's zip"},
        {" 1234", "You can only enter a numeric number for Seattle's zip"},
        {"12,34", "You can only enter a numeric number for Seattle's zip"},
    };
    for (const auto &r : refused) {
        msgs->shown.clear();
        typeInto(screen->household->cboZip, QString::fromLatin1(r.first));
        tab();
        ASSERT_EQ(msgs->shown.size(), 1u) << r.first;
        // The ZIP box's own refusal names different ways on than the new-city dialog: empty the
        // box, tick International, or Cancel.
        EXPECT_EQ(msgs->shown[0].text, QString::fromLatin1(r.second) +
                                           QStringLiteral("\r\nEmpty the box to go on without a zip; for an address "
                                                          "abroad, tick International; press Cancel to drop the "
                                                          "household's changes."));
        EXPECT_EQ(msgs->shown[0].title, QStringLiteral("Invalid Zip"));
        // After a refusal, focus stays in the ZIP box rather than moving on.
        EXPECT_EQ(focused(), screen->household->cboZip) << r.first;
    }

    // A city typed in other letters still knows its ZIP codes.
    store().execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES ('Seattle', 'WA', '98199')"));
    // The city is set in mixed case so that finding 98199 without a message proves the city-to-ZIP
    // match ignores case.
    screen->household->cboCity->setText(QStringLiteral("sEaTtLe"));
    msgs->shown.clear();
    typeInto(screen->household->cboZip, QStringLiteral("98199"));
    tab();
    EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(focused(), screen->household->txtPhone);

    // An unknown ZIP is offered for the city; Yes adds it to the table and the list.
    msgs->answer(Answer::Yes);
    // "98188-0001" has ten characters (zip + 4), so it passes the length check and reaches the add
    // question.
    typeInto(screen->household->cboZip, QStringLiteral("98188-0001"));
    tab();
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("Zip code 98188-0001 for sEaTtLe is not in the list.\r\n"
                                                  "Would you like to add it?"));
    // The new row takes the state already on screen, WA.
    EXPECT_EQ(value(QStringLiteral("SELECT State FROM tlkpCityStateZip WHERE Zip = '98188-0001'")).toString(),
              QStringLiteral("WA"));
    // A result other than -1 shows the new ZIP was also added to the box's list.
    EXPECT_NE(screen->household->cboZip->Search(-1, 1, QStringLiteral("98188-0001")), -1);

    // No keeps the ZIP typed for the household, unlisted, and the user goes on.
    msgs->shown.clear();
    // No answers the add question; the single message shown is that question.
    msgs->answer(Answer::No);
    typeInto(screen->household->cboZip, QStringLiteral("98177"));
    tab();
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(focused(), screen->household->txtPhone);
    EXPECT_EQ(screen->household->cboZip->Text(), QStringLiteral("98177"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tlkpCityStateZip WHERE Zip = '98177'")).toInt(), 0);
}

TEST_F(EntryTest, StoredValuesWithoutARowAreShownAndKeptBySave)
{
    // The city "Sea" has no look-up row, and the four-digit ZIP "9810" would be refused if typed,
    // yet both must load and save unchanged.
    const auto h = addHousehold(QStringLiteral("Odd"), QStringLiteral("1 Elm"), QStringLiteral("Sea"),
                                QStringLiteral("WA"), QStringLiteral("9810"));
    store().execute(QStringLiteral("UPDATE tblHouseHold SET HomePhone = '206-555-0100' WHERE HouseHoldID = ?"), {h});
    open();
    clickHousehold(QStringLiteral("Odd"));
    EXPECT_EQ(screen->household->cboCity->Text(), QStringLiteral("Sea")) << "not the first city beginning with it";
    EXPECT_EQ(screen->household->cboZip->Text(), QStringLiteral("9810"));
    EXPECT_EQ(screen->household->txtPhone->displayText(), QStringLiteral("206-555-0100"));
    // An edit elsewhere makes the household savable, so the save rewrites the row, including the
    // odd values.
    typeInto(screen->household->txtAddress2, QStringLiteral("Apt 2"));
    click(screen->imgSave[0]);
    EXPECT_EQ(value(QStringLiteral("SELECT HomeCity || '|' || HomeZip || '|' || HomePhone || '|' || AddressLine2"
                                   " FROM tblHouseHold WHERE HouseHoldID = ?"),
                    {h})
                  .toString(),
              QStringLiteral("Sea|9810|206-555-0100|Apt 2"));

    // Passing through the city box without changing it keeps state and ZIP.
    click(screen->household->cboCity->comboBox()->lineEdit());
    tab();
    EXPECT_EQ(screen->household->txtState->text(), QStringLiteral("WA"));
    EXPECT_EQ(screen->household->cboZip->Text(), QStringLiteral("9810"));
    // A city chosen anew brings its state and lowest ZIP.
    typeInto(screen->household->cboCity, QStringLiteral("Portland"));
    tab();
    EXPECT_EQ(screen->household->txtState->text(), QStringLiteral("ME"));
    EXPECT_EQ(screen->household->cboZip->Text(), QStringLiteral("04101"));
}

TEST_F(EntryTest, InternationalHouseholdRoundTripKeepsItsPhone)
{
    const auto h = addHousehold(QStringLiteral("Abroad"));
    addHousehold(QStringLiteral("Other"));
    open();
    clickHousehold(QStringLiteral("Abroad"));
    // Ticking swaps the domestic city and phone boxes for the international line and phone, yet
    // the hidden save button shows nothing is marked changed.
    click(screen->household->chkInternational);
    EXPECT_FALSE(screen->imgSave[0]->isVisible()) << "ticking alone changes nothing";
    EXPECT_TRUE(screen->household->txtInternational->isVisible());
    EXPECT_FALSE(screen->household->cboCity->isVisible());
    EXPECT_FALSE(screen->household->txtPhone->isVisible());
    typeInto(screen->household->txtInternational, QStringLiteral("London SW1A 2AA, United Kingdom"));
    typeInto(screen->household->txtPhoneInternational, QStringLiteral("+44 20 7946 0958"));
    click(screen->imgSave[0]);
    EXPECT_EQ(value(QStringLiteral("SELECT HomePhone || '|' || International FROM tblHouseHold WHERE HouseHoldID = ?"),
                    {h})
                  .toString(),
              QStringLiteral("+44 20 7946 0958|London SW1A 2AA, United Kingdom"));

    // Moving to a domestic household and back checks that the box is set from each household's
    // stored data, not left over.
    clickHousehold(QStringLiteral("Other"));
    EXPECT_FALSE(screen->household->chkInternational->isChecked());
    clickHousehold(QStringLiteral("Abroad"));
    EXPECT_TRUE(screen->household->chkInternational->isChecked());
    EXPECT_EQ(screen->household->txtPhoneInternational->text(), QStringLiteral("+44 20 7946 0958"));
    EXPECT_EQ(screen->household->txtPhone->Text(), QStringLiteral("+44 20 7946 0958")) << "shown as stored, not masked";
    EXPECT_FALSE(screen->imgSave[0]->isVisible()) << "loading marks nothing";
    // An ordinary edit and save must keep the international phone instead of blanking it through
    // the domestic phone box.
    typeInto(screen->household->txtAddress, QStringLiteral("10 Downing Street"));
    click(screen->imgSave[0]);
    EXPECT_EQ(value(QStringLiteral("SELECT HomePhone FROM tblHouseHold WHERE HouseHoldID = ?"), {h}).toString(),
              QStringLiteral("+44 20 7946 0958"));

    // Unticking empties the line and marks the household: saved, it is domestic again. Its
    // phone, which does not fit the domestic box, is shown there as stored and kept, unsaid.
    msgs->shown.clear();
    // Unticking empties the international line and shows the save button, so the household is
    // marked changed.
    click(screen->household->chkInternational);
    EXPECT_TRUE(screen->household->txtInternational->text().isEmpty());
    EXPECT_TRUE(screen->imgSave[0]->isVisible());
    EXPECT_EQ(screen->household->txtPhone->Text(), QStringLiteral("+44 20 7946 0958"));
    click(screen->imgSave[0]);
    EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    // ifnull lets the check pass whether the cleared International column holds NULL or an empty
    // string.
    EXPECT_EQ(value(QStringLiteral("SELECT ifnull(International, '') || '|' || HomePhone FROM tblHouseHold WHERE HouseHoldID = ?"), {h})
                  .toString(),
              QStringLiteral("|+44 20 7946 0958"));
}

TEST_F(EntryTest, GridShowsLettersWidthsAndMembersWithoutPrefix)
{
    const auto eight = addHousehold(QStringLiteral("Eight"));
    // After loading, these relationships give the letters in the same order: both 5s show H, 4s
    // show D, 3s show S, and 1 and 2 both show O.
    const int relationships[] = {5, 5, 4, 3, 1, 2, 4, 3};
    for (int r : relationships)
        addMember(eight, QStringLiteral("M%1").arg(r), r);
    const auto nine = addHousehold(QStringLiteral("Nine"));
    for (int i = 0; i < 8; ++i)
        addMember(nine, QStringLiteral("N%1").arg(i));
    // An empty prefix leaves PrefixID NULL, which the grid must show as a blank prefix cell, not
    // skip.
    addMember(nine, QStringLiteral("NoPrefix"), 3, QString());
    open();
    // Column 4's width depends on the rows loaded: 1550 with none, 2262 with eight, 2055 with
    // nine; column 0 stays hidden at zero width.
    EXPECT_EQ(screen->member->grdMembers->ColWidth(4), 1550);
    EXPECT_EQ(screen->member->grdMembers->ColWidth(0), 0);
    clickHousehold(QStringLiteral("Eight"));
    ASSERT_EQ(screen->member->grdMembers->Rows(), 8);
    EXPECT_EQ(screen->member->grdMembers->ColWidth(4), 2262);
    QStringList letters;
    for (int r = 0; r < 8; ++r)
        letters << screen->member->grdMembers->TextMatrix(r, 6);
    EXPECT_EQ(letters.join(QString()), QStringLiteral("HHDSOODS"));
    clickHousehold(QStringLiteral("Nine"));
    ASSERT_EQ(screen->member->grdMembers->Rows(), 9);
    EXPECT_EQ(screen->member->grdMembers->ColWidth(4), 2055);
    EXPECT_EQ(screen->member->grdMembers->TextMatrix(8, 2), QStringLiteral("NoPrefix"));
    EXPECT_TRUE(screen->member->grdMembers->TextMatrix(8, 1).isEmpty());

    // The member without prefix can be mended on screen.
    clickGridRow(8);
    EXPECT_EQ(screen->member->txtFirstName->text(), QStringLiteral("NoPrefix"));
    EXPECT_TRUE(screen->imgDelete[1]->isVisible());
    typeInto(screen->member->cboPrefix, QStringLiteral("Mr."));
    click(screen->imgSave[1]);
    EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    // Exactly one NoPrefix member now has a PrefixID, so the save updated the existing row rather
    // than adding one.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE FirstName = 'NoPrefix' AND PrefixID IS NOT NULL"))
                  .toInt(),
              1);
}

TEST_F(EntryTest, DeletesAskFirstAndTakeTheMembersAlong)
{
    const auto h = addHousehold(QStringLiteral("Leaving"));
    const auto m1 = addMember(h, QStringLiteral("Ann"));
    addMember(h, QStringLiteral("Ben"));
    // Mail-list rows for the household and for Ann check that the household delete reaches those
    // tables too.
    store().execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (14, ?)"), {h});
    store().execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (14, ?, ?)"),
                    {h, m1});
    open();
    clickHousehold(QStringLiteral("Leaving"));
    // Row 1 is Ben, the second member added.
    clickGridRow(1);
    // No must leave the member in place; the grid still has both rows.
    msgs->answer(Answer::No);
    click(screen->imgDelete[1]);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("Are you sure you want to delete Ben Smith from the Leaving household?"));
    EXPECT_EQ(msgs->shown[0].title, QStringLiteral("Delete Confirmation"));
    EXPECT_EQ(screen->member->grdMembers->Rows(), 2);
    msgs->answer(Answer::Yes);
    click(screen->imgDelete[1]);
    EXPECT_EQ(screen->member->grdMembers->Rows(), 1);
    // After the member delete, the member id box resets to "0", so no member is selected.
    EXPECT_EQ(screen->txtMemberID->text(), QStringLiteral("0"));

    msgs->answer(Answer::No);
    click(screen->imgDelete[0]);
    EXPECT_EQ(msgs->shown.back().text,
              QStringLiteral("Are you sure you want to delete the Leaving household and all of its members?"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblHouseHold WHERE HouseHoldID = ?"), {h}).toInt(), 1);
    msgs->answer(Answer::Yes);
    click(screen->imgDelete[0]);
    // SQLite matches column names regardless of case, so HouseholdID also finds tblHouseHold's
    // HouseHoldID.
    for (const char *table : {"tblHouseHold", "tblMember", "tblMailListHouseHold", "tblMailListMember"})
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM %1 WHERE HouseholdID = ?").arg(QLatin1String(table)), {h})
                      .toInt(),
                  0)
            << table;
    // After the household delete, the screen drops to no selection: id "0", an empty grid, a
    // hidden delete button, and no list entry.
    EXPECT_EQ(screen->txtHouseholdID->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->member->grdMembers->Rows(), 0);
    EXPECT_FALSE(screen->imgDelete[0]->isVisible());
    EXPECT_TRUE(screen->list->lstHouseholds->findItems(QStringLiteral("Leaving"), Qt::MatchExactly).isEmpty());
}

TEST_F(EntryTest, AwkwardTextsAreStoredAndShownAsTyped)
{
    // Quotes, SQL-like text, words that match column names, non-ASCII letters and a
    // 10000-character string must all be stored and shown as typed.
    const QString texts[] = {QStringLiteral("O'Brien \"Bud\""), QStringLiteral("'); DROP TABLE tblMember;--"),
                             QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zoë Ångström"),
                             QString(10000, QLatin1Char('W'))};
    const auto h = addHousehold(QStringLiteral("Two\r\nLines"), QStringLiteral("A\r\nB"));
    open();
    for (const QString &t : texts) {
        click(screen->imgSave[4]);
        typeInto(screen->household->txtHouseholdName, t);
        typeInto(screen->household->txtAddress, t);
        click(screen->imgSave[0]);
        ASSERT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
        // Each pass reads the id back from the screen after its save, so the checks follow
        // whichever row that save wrote.
        const auto id = screen->txtHouseholdID->text().toInt();
        EXPECT_EQ(value(QStringLiteral("SELECT HouseHoldName FROM tblHouseHold WHERE HouseHoldID = ?"), {id}).toString(),
                  t);
        EXPECT_EQ(value(QStringLiteral("SELECT HomeStreetAddress FROM tblHouseHold WHERE HouseHoldID = ?"), {id})
                      .toString(),
                  t);
        EXPECT_EQ(screen->household->txtHouseholdName->text(), t);
    }
    // The table still existing shows the SQL-like text was stored as data.
    EXPECT_TRUE(store().tableExists(QStringLiteral("tblMember")));
    // A stored CR LF comes back unchanged through load and save.
    clickHousehold(QStringLiteral("Two\r\nLines"));
    typeInto(screen->household->txtAddress2, QStringLiteral("x"));
    click(screen->imgSave[0]);
    EXPECT_EQ(value(QStringLiteral("SELECT HouseHoldName || '|' || HomeStreetAddress FROM tblHouseHold WHERE HouseHoldID = ?"),
                    {h})
                  .toString(),
              QStringLiteral("Two\r\nLines|A\r\nB"));
}

TEST_F(EntryTest, StateListOpensOnceWithCodesAndNames)
{
    const auto h = addHousehold(QStringLiteral("States"));
    Q_UNUSED(h);
    open();
    clickHousehold(QStringLiteral("States"));
    doubleClick(screen->household->txtState);
    // The state list opens as a separate screen, so the test finds it through ScreenManager by
    // object name.
    auto *states = dynamic_cast<frmStates *>(ui::ScreenManager::instance().find(QStringLiteral("frmStates")));
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->windowTitle(), QStringLiteral("State Abbreviations"));
    ASSERT_GT(states->lstStates->Rows(), 40);
    EXPECT_EQ(states->lstStates->Cols(), 2);
    bool foundWa = false;
    // Each row with WA in the code column sets the flag, so the last such row decides it.
    for (int r = 0; r < states->lstStates->Rows(); ++r)
        if (states->lstStates->TextMatrix(r, 0) == QLatin1String("WA"))
            foundWa = !states->lstStates->TextMatrix(r, 1).isEmpty();
    EXPECT_TRUE(foundWa) << "the name beside the code";
    EXPECT_GT(states->lstStates->columnWidth(1), 0);
    // Every code and name reads whole, in a list that stays within the window.
    EXPECT_TRUE(states->rect().contains(states->lstStates->geometry()));
    const QFontMetrics fm(states->lstStates->font());
    // The allowance counts the style's focus-frame margin plus one pixel on each side of a cell's
    // text.
    const int margin = 2 * (states->lstStates->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int r = 0; r < states->lstStates->Rows(); ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_LE(fm.horizontalAdvance(states->lstStates->TextMatrix(r, c)) + margin,
                      states->lstStates->columnWidth(c))
                << states->lstStates->TextMatrix(r, c).toStdString();
    // Both columns together fit the viewport, so no code or name needs horizontal scrolling.
    EXPECT_LE(states->lstStates->columnWidth(0) + states->lstStates->columnWidth(1),
              states->lstStates->viewport()->width());
    // A second double-click while the list is open must reuse the window; the count of loaded
    // frmStates screens must stay at one.
    doubleClick(screen->household->txtState);
    int windows = 0;
    for (ui::Form *f : ui::ScreenManager::instance().loadedScreens())
        windows += f->objectName() == QLatin1String("frmStates");
    EXPECT_EQ(windows, 1);

    // After unloading and emptying tlkpState, a fresh open shows zero rows, so the list is filled
    // from the table on each load.
    ui::ScreenManager::instance().unload(states);
    store().execute(QStringLiteral("DELETE FROM tlkpState"));
    doubleClick(screen->household->txtState);
    states = dynamic_cast<frmStates *>(ui::ScreenManager::instance().find(QStringLiteral("frmStates")));
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->lstStates->Rows(), 0);
}

} // namespace

namespace
{

TEST_F(EntryTest, PrefixAndRelationshipTakeOnlyRowsOfTheirLists)
{
    addHousehold(QStringLiteral("Lists"));
    open();
    clickHousehold(QStringLiteral("Lists"));
    struct Case {
        ui::DropDown *box;
        const char *typed;
        const char *title, *text;
        const char *left; // the box's text after the message
    };
    // After a refusal, the prefix box is emptied while the relationship box keeps "Cousin"; left
    // holds each box's expected text.
    const Case cases[] = {
        {screen->member->cboPrefix, "Sir", "Invalid Prefix", "You must enter a prefix from the list or press Cancel.", ""},
        {screen->member->cboRelationship, "Cousin", "Invalid Relationship",
         "You must enter a Relationship from the list or press Cancel", "Cousin"},
    };
    for (const Case &c : cases) {
        msgs->shown.clear();
        typeInto(c.box, QString::fromLatin1(c.typed));
        // Moving focus to the first name is what makes the box check its text.
        click(screen->member->txtFirstName);
        ASSERT_EQ(msgs->shown.size(), 1u) << c.typed;
        EXPECT_EQ(msgs->shown[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(msgs->shown[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(focused(), c.box) << c.typed;
        EXPECT_EQ(c.box->Text(), QString::fromLatin1(c.left));
        // A row of the list, typed in other letters, passes.
        msgs->shown.clear();
        // Lower-case "mrs." and "son" must match their list rows whatever the case.
        typeInto(c.box, c.box == screen->member->cboPrefix ? QStringLiteral("mrs.") : QStringLiteral("son"));
        click(screen->member->txtFirstName);
        // (Leaving the relationship also saves the member, whose missing first name is refused.)
        for (const auto &m : msgs->shown)
            EXPECT_NE(m.title, QString::fromLatin1(c.title)) << c.typed;
        EXPECT_EQ(focused(), screen->member->txtFirstName);
        // A ListIndex other than -1 shows the typed text was matched to a row of the list.
        EXPECT_NE(c.box->ListIndex(), -1);
    }
}

} // namespace
