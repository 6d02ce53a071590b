// The entry screen's questions and refusals as real boxes on a real display, answered by the
// keyboard: where the focus stands after them, what the file gets, and that every refusal
// leaves the user a way on.
#include "EntryDisplay.h"

#include <functional>

namespace
{

class EntryQuestionsOnDisplay : public BoxesOnDisplay
{
protected:
    QLineEdit *cityEdit() const { return screen->household->cboCity->comboBox()->lineEdit(); }
    QLineEdit *zipEdit() const { return screen->household->cboZip->comboBox()->lineEdit(); }
    int lookupRows(const QString &city)
    {
        return value(QStringLiteral("SELECT count(*) FROM tlkpCityStateZip WHERE City = ? COLLATE BINARY"), {city})
            .toInt();
    }
};

// Whatever is answered to the new city's questions (add it, capitalise, state, ZIP: Yes, No or
// Cancel at each, refused answers given again), for a new household, a stored one whose city is
// changed and a stored one whose city the look-ups lack, left by Tab, by a click into the boxes
// the questions answer or on the phone: the focus ends in the phone with nothing selected, so
// the number typed next is the phone's, and the state stored is one the user gave or had.
TEST_F(EntryQuestionsOnDisplay, EveryPathThroughTheNewCitysQuestionsEndsInThePhoneWithNothingSelected)
{
    enum Kind { New, Changed, PassedThrough };
    enum Way { Tab, ClickState, ClickZip, ClickPhone };
    struct Case {
        const char *name;
        Kind kind;
        Way way;
        const char *city; // typed; for a household passed through, the one it has
        std::vector<Answer> answers;
        bool added;
        const char *shownCity; // after, as stored
        const char *state;     // after, as stored
        const char *zip;
    };
    const QString wayOn = QStringLiteral("Press Cancel to go on without adding");
    const std::vector<Case> cases = {
        {"Yes, new", New, Tab, "Springfield", {yes(), typed("IL"), typed("62701")}, true, "Springfield", "IL", "62701"},
        {"Yes and capitalised, a click on the phone", New, ClickPhone, "decatur", {yes(), yes(), typed("IL"),
         typed("62521")}, true, "Decatur", "IL", "62521"},
        {"Yes, not capitalised", New, Tab, "joliet", {yes(), no(), typed("il"), typed("60431")}, true, "joliet", "IL",
         "60431"},
        {"No", New, Tab, "Aurora", {no()}, false, "Aurora", "", ""},
        {"Cancel at the state", New, Tab, "Elgin", {yes(), cancel()}, false, "Elgin", "", ""},
        {"a state and a ZIP refused, then given", New, Tab, "Naperville",
         {yes(), typed("Illinois"), ok(), typed("IL"), typed("6054"), ok(), typed("60540")}, true, "Naperville", "IL",
         "60540"},
        {"a ZIP abroad refused, then Cancel", New, Tab, "Toronto", {yes(), typed("ON"), typed("M5V 2T6"), ok(), cancel()},
         false, "Toronto", "", ""},
        {"Yes, a click into the state", New, ClickState, "Waukegan", {yes(), typed("IL"), typed("60085")}, true,
         "Waukegan", "IL", "60085"},
        {"Yes, stored", Changed, Tab, "Cicero", {yes(), typed("IL"), typed("60804")}, true, "Cicero", "IL", "60804"},
        {"No, stored", Changed, Tab, "Berwyn", {no()}, false, "Berwyn", "WI", "53001"},
        {"Cancel at the state, stored", Changed, Tab, "Skokie", {yes(), cancel()}, false, "Skokie", "WI", "53001"},
        {"Cancel at the ZIP, a click into the ZIP", Changed, ClickZip, "Evanston", {yes(), typed("IL"), cancel()},
         false, "Evanston", "WI", "53001"},
        {"Yes, passed through", PassedThrough, Tab, "Peoria", {yes(), typed("IL"), typed("61603")}, true, "Peoria",
         "IL", "61603"},
        {"No, passed through", PassedThrough, Tab, "Rockford", {no()}, false, "Rockford", "WI", "53001"},
        {"Cancel at the ZIP, passed through", PassedThrough, Tab, "Champaign", {yes(), typed("IL"), cancel()}, false,
         "Champaign", "WI", "53001"},
        {"No, passed through, a click into the state", PassedThrough, ClickState, "Moline", {no()}, false, "Moline",
         "WI", "53001"},
    };
    // Stored households in a state and ZIP of their own, their cities missing from the look-ups.
    std::vector<QString> names;
    for (const Case &c : cases) {
        names.push_back(QStringLiteral("Stored %1").arg(names.size()));
        if (c.kind != New)
            addHousehold(names.back(), QStringLiteral("1 Elm Street"),
                         c.kind == PassedThrough ? QString::fromLatin1(c.city) : QStringLiteral("Lakeside"),
                         QStringLiteral("WI"), QStringLiteral("53001"));
    }
    openActive();
    HouseholdPanel *house = screen->household;
    ui::MaskedEdit *phone = house->txtPhone;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case &c = cases[n];
        SCOPED_TRACE(c.name);
        said.clear();
        unanswered = 0;
        const QString city = QString::fromLatin1(c.city);
        if (c.kind == New) {
            beginHousehold();
            type(QStringLiteral("Newtown"));
            press(cityEdit());
            type(city);
        } else {
            pressHousehold(names[n]);
            press(cityEdit());
            if (c.kind == Changed) {
                key(0x61, {kCtrl}); // Ctrl+A
                type(city);
            }
        }
        answer(c.answers);
        if (c.way == Tab)
            key(kTab);
        else if (c.way == ClickPhone)
            press(phone, QPoint(4, phone->height() / 2));
        else
            press(c.way == ClickState ? static_cast<QWidget *>(house->txtState) : zipEdit());
        EXPECT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); })) << "in " << (QApplication::focusWidget()
            ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        EXPECT_EQ(unanswered, 0) << said.join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(said.isEmpty());
        EXPECT_EQ(said[0], city + QStringLiteral(" is not in the list.\nWould you like to add it?"));
        for (const QString &text : said)
            if (text.startsWith(QStringLiteral("You can only enter")) || text.startsWith(QStringLiteral("You must enter")))
                EXPECT_TRUE(text.contains(wayOn + QLatin1Char(' ') + city)) << text.toStdString();
        EXPECT_EQ(phone->selectedText(), QString());
        EXPECT_EQ(house->txtState->selectedText(), QString());
        EXPECT_EQ(zipEdit()->selectedText(), QString());
        EXPECT_EQ(house->cboCity->Text(), QString::fromLatin1(c.shownCity));
        EXPECT_EQ(house->txtState->text(), QString::fromLatin1(c.state));

        // The number typed goes into the phone and nowhere else.
        type(QStringLiteral("2175550101"));
        EXPECT_EQ(phone->Text(), QStringLiteral("(217) 555-0101"));
        EXPECT_EQ(house->txtState->text(), QString::fromLatin1(c.state));
        const QStringList before = said;
        press(screen->imgSave[0]);
        EXPECT_EQ(said, before) << "the save asks nothing more";
        ASSERT_GT(householdKey(), 0);
        EXPECT_EQ(stored("HomeCity", householdKey()), QString::fromLatin1(c.shownCity));
        EXPECT_EQ(stored("HomeState", householdKey()), QString::fromLatin1(c.state));
        EXPECT_EQ(stored("HomeZip", householdKey()), QString::fromLatin1(c.zip));
        EXPECT_EQ(stored("HomePhone", householdKey()), QStringLiteral("(217) 555-0101"));
        EXPECT_EQ(lookupRows(QString::fromLatin1(c.shownCity)), c.added ? 1 : 0);
    }
}

// After the new ZIP's question, Yes or No, the focus is in the phone, nothing selected: the ZIP
// is kept for the household, and added to the look-ups only on Yes.
TEST_F(EntryQuestionsOnDisplay, AfterTheNewZipsQuestionTheFocusIsInThePhone)
{
    const struct {
        const char *zip;
        bool yes;
    } cases[] = {{"98177", true}, {"98178", false}};
    for (const auto &c : cases)
        addHousehold(QString::fromLatin1(c.zip));
    openActive();
    ui::MaskedEdit *phone = screen->household->txtPhone;
    for (const auto &c : cases) {
        const QString zip = QString::fromLatin1(c.zip);
        SCOPED_TRACE(c.zip);
        said.clear();
        pressHousehold(zip);
        press(zipEdit());
        key(0x61, {kCtrl}); // Ctrl+A
        type(zip);
        answer({c.yes ? yes() : no()});
        key(kTab);
        EXPECT_EQ(said, QStringList{QStringLiteral("Zip code ") + zip +
                                    QStringLiteral(" for Seattle is not in the list.\nWould you like to add it?")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return phone->hasFocus(); }));
        EXPECT_EQ(phone->selectedText(), QString());
        EXPECT_EQ(zipEdit()->selectedText(), QString());
        type(QStringLiteral("2065550100"));
        press(screen->imgSave[0]);
        EXPECT_EQ(said.size(), 1);
        EXPECT_EQ(stored("HomeZip", householdKey()), zip);
        EXPECT_EQ(stored("HomePhone", householdKey()), QStringLiteral("(206) 555-0100"));
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tlkpCityStateZip WHERE Zip = ?"), {zip}).toInt(),
                  c.yes ? 1 : 0);
    }
}

// A city abroad, whose ZIP the questions cannot take, and a ZIP abroad typed into the ZIP box:
// each refusal says how to go on, and each way it names goes on. No to adding a city keeps it
// for the household, at the save picture and at the main menu's picture as after a Tab.
TEST_F(EntryQuestionsOnDisplay, ACityOrZipAbroadIsNoDeadEnd)
{
    const auto zipless = addHousehold(QStringLiteral("Zipless"));
    openActive();

    // No to adding the city, then the save picture: saved as typed, nothing added, nothing more asked.
    beginHousehold();
    type(QStringLiteral("Abroad"));
    press(cityEdit());
    type(QStringLiteral("Toronto"));
    answer({no()});
    press(screen->imgSave[0]);
    EXPECT_TRUE(display.waitForFocus(screen));
    EXPECT_EQ(said, QStringList{QStringLiteral("Toronto is not in the list.\nWould you like to add it?")});
    ASSERT_GT(householdKey(), 0);
    EXPECT_EQ(stored("HomeCity", householdKey()), QStringLiteral("Toronto"));
    EXPECT_EQ(lookupRows(QStringLiteral("Toronto")), 0);
    EXPECT_FALSE(screen->imgSave[0]->isVisible());

    // The same at the main menu's picture: the screen goes, the household is kept.
    said.clear();
    beginHousehold();
    type(QStringLiteral("Leaving"));
    press(cityEdit());
    type(QStringLiteral("Montreal"));
    answer({no()});
    press(screen->findChild<QWidget *>(QStringLiteral("picButton(4)")));
    EXPECT_EQ(said.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !screen->isVisible(); }));
    EXPECT_EQ(value(QStringLiteral("SELECT HomeCity FROM tblHouseHold WHERE HouseHoldName = 'Leaving'")).toString(),
              QStringLiteral("Montreal"));

    // A ZIP abroad typed into the ZIP box is refused with the ways on.
    ui::ScreenManager::instance().resetForTests();
    openActive();
    HouseholdPanel *house = screen->household;
    pressHousehold(QStringLiteral("Zipless"));
    auto typeZip = [&](const QString &zip) {
        said.clear();
        press(zipEdit());
        key(0x61, {kCtrl}); // Ctrl+A
        type(zip);
        answer({ok()});
        key(kTab);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(display.waitForFocus(screen)) << "the screen in front again";
        EXPECT_TRUE(QTest::qWaitFor([&] { return zipEdit()->hasFocus(); })) << "the refused ZIP keeps the focus";
    };
    typeZip(QStringLiteral("M5V 2T6"));
    EXPECT_EQ(said[0], QStringLiteral("You can only enter a 5 digit or a 10 digit (zip + 4) zip code\n"
                                      "Empty the box to go on without a zip; for an address abroad, tick "
                                      "International; press Cancel to drop the household's changes."));

    // Cancel drops the ZIP typed: the stored one is back and passes.
    press(screen->imgSave[2]);
    EXPECT_EQ(house->cboZip->Text(), QStringLiteral("98101"));
    key(kTab);
    EXPECT_EQ(said.size(), 1);
    EXPECT_TRUE(house->txtPhone->hasFocus());
    EXPECT_EQ(stored("HomeZip", zipless), QStringLiteral("98101"));

    // International, the way for an address abroad, is taken at its click.
    typeZip(QStringLiteral("M5V 2T6"));
    press(house->chkInternational);
    EXPECT_TRUE(house->chkInternational->isChecked());
    EXPECT_TRUE(house->txtInternational->isVisible());
    EXPECT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
    press(house->txtInternational);
    type(QStringLiteral("Toronto ON M5V 2T6, Canada"));
    press(screen->imgSave[0]);
    EXPECT_EQ(said.size(), 1);
    EXPECT_EQ(stored("International", zipless), QStringLiteral("Toronto ON M5V 2T6, Canada"));
}

// A member refused for a box left empty: the refusal is said once, and the user fills the
// boxes in the order they choose, the click that goes to another box taken at once.
TEST_F(EntryQuestionsOnDisplay, AMemberRefusalIsSaidOnceAndItsBoxesFillInAnyOrder)
{
    const auto h = addHousehold(QStringLiteral("Kin"));
    openActive();
    MemberPanel *member = screen->member;
    QLineEdit *relationship = member->cboRelationship->comboBox()->lineEdit();
    pressHousehold(QStringLiteral("Kin"));
    struct Case {
        const char *name;
        const char *first;
        bool bySave; // refused by the save picture, else by leaving the relationship for the sex
    };
    const Case cases[] = {{"refused by the save picture", "Ann", true},
                          {"refused on leaving the relationship", "Bea", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        press(screen->imgSave[5]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return member->cboPrefix->comboBox()->lineEdit()->hasFocus(); }));
        type(QStringLiteral("Mrs."));
        press(member->txtFirstName);
        type(QString::fromLatin1(c.first));
        answer({ok()});
        if (c.bySave) {
            press(screen->imgSave[1]);
        } else {
            press(relationship);
            press(member->txtSex);
        }
        ASSERT_EQ(said, QStringList{QStringLiteral("You must enter a Relationship from the list")});
        EXPECT_TRUE(display.waitForFocus(screen));
        EXPECT_TRUE(QTest::qWaitFor([&] { return relationship->hasFocus(); }));

        // The sex first: the click reaches it, nothing is said again.
        press(member->txtSex);
        EXPECT_TRUE(member->txtSex->hasFocus());
        type(QStringLiteral("F"));
        EXPECT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
        press(relationship);
        type(QStringLiteral("Head of House"));
        key(kTab);
        EXPECT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT Sex || '/' || Relationship FROM tblMember WHERE HouseholdID = ? AND "
                                       "FirstName = ?"),
                        {h, QString::fromLatin1(c.first)})
                      .toString(),
                  QStringLiteral("F/5"));
    }
}

} // namespace
