// The address entry screen driven as a hand drives it: clicks and keys given through the X
// server, under a window manager, read by the program from its display connection. A picture
// is clicked while the field being edited still has the focus, a box is clicked where the
// pointer happens to land, a screen is closed with an edit pending.
#include "EntryDisplay.h"

#include "support/LayoutCheck.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWindow>

namespace
{

// A picture clicked while a field is still being edited: the field is left first, as a Tab
// leaves it, so its tidying lands in the file and on the screen alike, and nothing is left
// marked unsaved.
TEST_F(EntryOnDisplay, ASavePictureStoresWhatTheBoxesShowOnceTheFieldIsLeft)
{
    struct Case {
        const char *name;
        QLineEdit *HouseholdPanel::*box; // or the city
        const char *typed;
        int picture;
        const char *column;
        const char *kept;
    };
    const Case cases[] = {
        {"a name before Add New Member", &HouseholdPanel::txtHouseholdName, "quickfox", 5, "HouseHoldName",
         "Quickfox"},
        {"a street spelled out", &HouseholdPanel::txtAddress, "9 elm st", 0, "HomeStreetAddress",
         "9 Elm Street"},
        {"a second line spelled out", &HouseholdPanel::txtAddress2, "apt 4 n", 5, "AddressLine2",
         "Apt 4 North"},
        {"a state upper-cased", &HouseholdPanel::txtState, "wa", 0, "HomeState", "WA"},
        {"a known city in small letters", nullptr, "seattle", 0, "HomeCity", "Seattle"},
    };
    openActive();
    press(screen->household->chkSpellOutStreets);
    ASSERT_TRUE(screen->household->chkSpellOutStreets->isChecked());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        beginHousehold();
        QWidget *field =
            c.box ? static_cast<QWidget *>(screen->household->*c.box) : screen->household->cboCity;
        if (field != screen->household->txtHouseholdName)
            press(editOf(field));
        type(QString::fromLatin1(c.typed));
        ASSERT_TRUE(screen->imgSave[0]->isVisible());
        press(screen->imgSave[c.picture]);
        EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_GT(householdKey(), 0);
        const QString shown =
            c.box ? (screen->household->*c.box)->text() : screen->household->cboCity->Text();
        EXPECT_EQ(shown, QString::fromLatin1(c.kept));
        EXPECT_EQ(stored(c.column, householdKey()), QString::fromLatin1(c.kept));
        EXPECT_FALSE(screen->imgSave[0]->isVisible()) << "nothing is left unsaved";
        EXPECT_TRUE(screen->member->cboPrefix->hasFocus());
    }
    // The new member takes the household's name as it was stored.
    beginHousehold();
    type(QStringLiteral("quickfox"));
    press(screen->imgSave[5]);
    type(QStringLiteral("Mr."));
    EXPECT_EQ(screen->member->txtLastName->text(), QStringLiteral("Quickfox"));
}

// A field whose check refuses what it holds stops the picture: nothing is written, the field
// keeps the focus and the household stays marked.
TEST_F(EntryOnDisplay, ARefusedFieldStopsTheSavePictureAndKeepsTheFocus)
{
    openActive();
    beginHousehold();
    type(QStringLiteral("Refused"));
    press(editOf(screen->household->cboZip));
    type(QStringLiteral("1234"));
    press(screen->imgSave[0]);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].title, QStringLiteral("Invalid Zip"));
    EXPECT_EQ(householdKey(), 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM tblHouseHold WHERE HouseHoldName = 'Refused'")).toInt(),
        0);
    EXPECT_TRUE(screen->household->cboZip->comboBox()->lineEdit()->hasFocus());
    EXPECT_TRUE(screen->imgSave[0]->isVisible());
    EXPECT_FALSE(screen->blnBusy);
}

// Wherever the click lands in an empty or partly typed phone, the digits typed next fill the
// blanks in order; a phone left with blanks is refused, never stored with them.
TEST_F(EntryOnDisplay, PhoneDigitsTypedAfterAClickFillTheBlanksInOrder)
{
    const auto h = addHousehold(QStringLiteral("Phone"));
    openActive();
    pressHousehold(QStringLiteral("Phone"));
    ui::MaskedEdit *phone = screen->household->txtPhone;
    const int right = phone->width() - 4;
    const int y = phone->height() / 2;
    struct Case {
        const char *name;
        const char *before; // typed first, after a click at the left end
        int clickAt;        // x of the click
        const char *typed;
    };
    const Case cases[] = {
        {"right of an empty mask", "", right, "2065550100"},
        {"in the middle of an empty mask", "", phone->width() / 2, "2065550100"},
        {"right of a typed area code", "206", right, "5550100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (screen->imgSave[2]->isVisible())
            press(screen->imgSave[2]); // cancel: the stored, empty phone again
        press(screen->household->txtHouseholdName);
        ASSERT_EQ(phone->displayText(), QStringLiteral("(___) ___-____"));
        if (*c.before) {
            press(phone, QPoint(2, y));
            type(QString::fromLatin1(c.before));
        }
        press(phone, QPoint(c.clickAt, y));
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(phone->Text(), QStringLiteral("(206) 555-0100"));
    }
    press(screen->imgSave[0]);
    EXPECT_EQ(stored("HomePhone", h), QStringLiteral("(206) 555-0100"));

    // Blanks left: a Tab and the save picture are both refused with the message, and the focus
    // stays in the phone.
    press(phone, QPoint(right, y));
    key(0xff08); // BackSpace
    key(0xff08);
    ASSERT_EQ(phone->displayText(), QStringLiteral("(206) 555-01__"));
    key(kTab);
    press(screen->imgSave[0]);
    ASSERT_EQ(msgs->shown.size(), 2u);
    for (const auto &m : msgs->shown) {
        EXPECT_EQ(m.text,
                  QStringLiteral("You must enter all 10 digits of the phone number or leave it empty"));
        EXPECT_EQ(m.title, QStringLiteral("Invalid Phone"));
        EXPECT_EQ(m.icon, ui::Icon::Exclamation);
    }
    EXPECT_TRUE(phone->hasFocus());
    EXPECT_TRUE(screen->imgSave[0]->isVisible());
    EXPECT_EQ(stored("HomePhone", h), QStringLiteral("(206) 555-0100"));
}

// The International tick moves the number on screen to the box it shows, in that box's form
// where it fits it, else as it is, with or without a save before it; no older number comes
// back from the box left behind, none is lost, and the domestic box never takes more than its
// 10 digits. A tick alone marks nothing to save.
TEST_F(EntryOnDisplay, TheInternationalTickMovesThePhoneShownAndNeverBringsBackOrDoublesOne)
{
    HouseholdPanel *panel = nullptr;
    auto replaceText = [&](QWidget *box, const QString &text) {
        press(box);
        key(0x61, {kCtrl}); // Ctrl+A
        type(text);
    };
    struct Case {
        const char *name;
        bool international;  // as stored
        const char *phone;   // stored
        const char *typed;   // into the phone box shown, before the tick
        bool saveFirst;
        const char *moved;   // in the box the tick shows
    };
    const Case cases[] = {
        {"unticked after a new number was saved", true, "+44 20 7946 0958", "217 555 0110", true, "(217) 555-0110"},
        {"unticked after a new number was typed", true, "+44 20 7946 0958", "217.555.0110", false,
         "(217) 555-0110"},
        {"unticked with nothing typed, the stored number shown as stored", true, "2175550110", "", false,
         "2175550110"},
        {"ticked after a new number was saved", false, "(217) 555-0110", "3125550199", true, "(312) 555-0199"},
        {"ticked after a new number was typed", false, "(217) 555-0110", "3125550199", false, "(312) 555-0199"},
    };
    auto household = [this](const QString &name, const QString &phone, const QString &international) {
        const auto h = addHousehold(name);
        store().execute(QStringLiteral("UPDATE tblHouseHold SET HomePhone = ?, International = ? WHERE HouseHoldID = ?"),
                        {phone, international, h});
        return h;
    };
    std::vector<std::int32_t> keys;
    for (const Case &c : cases)
        keys.push_back(household(QStringLiteral("Tick %1").arg(&c - cases), QString::fromLatin1(c.phone),
                                 c.international ? QStringLiteral("London SW1A 2AA") : QString()));
    const auto abroad = household(QStringLiteral("Abroad"), QStringLiteral("+44 20 7946 0958"),
                                  QStringLiteral("London SW1A 2AA"));
    const auto plain = household(QStringLiteral("Plain"), QStringLiteral("2175550110"), QString());
    openActive();
    panel = screen->household;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        msgs->shown.clear();
        const auto h = keys[std::size_t(&c - cases)];
        pressHousehold(QStringLiteral("Tick %1").arg(&c - cases));
        ASSERT_EQ(panel->chkInternational->isChecked(), c.international);
        if (*c.typed) {
            replaceText(c.international ? static_cast<QWidget *>(panel->txtPhoneInternational) : panel->txtPhone,
                        QString::fromLatin1(c.typed));
            if (c.saveFirst) {
                press(screen->imgSave[0]);
                ASSERT_FALSE(screen->imgSave[0]->isVisible());
            }
        }
        press(panel->chkInternational);
        ASSERT_NE(panel->chkInternational->isChecked(), c.international);
        EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
        const QString moved = QString::fromLatin1(c.moved);
        if (c.international) {
            EXPECT_EQ(panel->txtPhone->displayText(), moved);
            // The domestic box is full: a number typed after it adds nothing.
            press(panel->txtPhone, QPoint(panel->txtPhone->width() - 4, panel->txtPhone->height() / 2));
            type(QStringLiteral("2175550110"));
            EXPECT_EQ(panel->txtPhone->Text(), moved);
        } else {
            EXPECT_EQ(panel->txtPhoneInternational->text(), moved);
            replaceText(panel->txtInternational, QStringLiteral("Lyon, France"));
        }
        press(screen->imgSave[0]);
        EXPECT_EQ(stored("HomePhone", h), moved);
        EXPECT_EQ(stored("International", h), c.international ? QString() : QStringLiteral("Lyon, France"));
    }

    // An international number does not fit the domestic box: it is shown there as stored and
    // saved unchanged, with no word, until another is typed.
    {
        msgs->shown.clear();
        pressHousehold(QStringLiteral("Abroad"));
        press(panel->chkInternational);
        ASSERT_FALSE(panel->chkInternational->isChecked());
        EXPECT_EQ(panel->txtPhone->displayText(), QStringLiteral("+44 20 7946 0958"));
        EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
        press(screen->imgSave[0]);
        EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored("HomePhone", abroad), QStringLiteral("+44 20 7946 0958"));
        EXPECT_EQ(stored("International", abroad), QString());
        // Domestic now, and a number typed in its place is the one kept.
        pressHousehold(QStringLiteral("Abroad"));
        replaceText(panel->txtPhone, QStringLiteral("3125550199"));
        press(screen->imgSave[0]);
        EXPECT_EQ(stored("HomePhone", abroad), QStringLiteral("3125550199"));
    }

    // A tick and its undoing with nothing typed leave nothing to save and the household as
    // stored: an international line the untick emptied comes back with the tick.
    const auto away = household(QStringLiteral("Away"), QStringLiteral("+33 1 23 45 67 89"), QStringLiteral("Lyon"));
    ui::ScreenManager::instance().resetForTests();
    openActive();
    panel = screen->household;
    for (const char *name : {"Plain", "Abroad", "Away"}) {
        SCOPED_TRACE(name);
        pressHousehold(QString::fromLatin1(name));
        const bool international = panel->chkInternational->isChecked();
        const QString phone = panel->txtPhone->Text();
        press(panel->chkInternational);
        EXPECT_EQ(screen->imgSave[0]->isVisible(), international) << "only an emptied line is a change";
        press(panel->chkInternational);
        EXPECT_FALSE(screen->imgSave[0]->isVisible()) << "undone";
        EXPECT_EQ(panel->chkInternational->isChecked(), international);
        EXPECT_EQ(panel->txtPhone->Text(), phone);
        EXPECT_EQ(panel->txtInternational->text(), international ? QStringLiteral("Lyon") : QString());
    }
    EXPECT_EQ(stored("International", away), QStringLiteral("Lyon"));
    EXPECT_EQ(stored("HomePhone", away), QStringLiteral("+33 1 23 45 67 89"));
    // As just saved, new or edited, is what the undone tick comes back to; a new household
    // keeps the tick of the one before it.
    struct Saved {
        const char *after;
        bool added;
        const char *phone;
    };
    for (const Saved &c : {Saved{"Plain", true, "2175550110"}, Saved{"Away", true, "2175550110"},
                           Saved{"Away", false, "+33 9 87 65 43 21"}}) {
        SCOPED_TRACE(std::string(c.added ? "added after " : "edited ") + c.after);
        pressHousehold(QString::fromLatin1(c.after));
        QWidget *phoneBox = panel->chkInternational->isChecked() ? static_cast<QWidget *>(panel->txtPhoneInternational)
                                                                 : panel->txtPhone;
        if (c.added) {
            press(screen->imgSave[4]);
            type(QStringLiteral("Newly"));
        }
        replaceText(phoneBox, QString::fromLatin1(c.phone));
        press(screen->imgSave[0]);
        ASSERT_FALSE(screen->imgSave[0]->isVisible());
        press(panel->chkInternational);
        press(panel->chkInternational);
        EXPECT_FALSE(screen->imgSave[0]->isVisible()) << "undone";
    }

    // A stored domestic number shown as stored, outside the mask, takes no digits past its 10.
    {
        pressHousehold(QStringLiteral("Plain"));
        ASSERT_FALSE(panel->chkInternational->isChecked());
        press(panel->txtPhone, QPoint(panel->txtPhone->width() - 4, panel->txtPhone->height() / 2));
        type(QStringLiteral("2175550110"));
        EXPECT_EQ(panel->txtPhone->text(), QStringLiteral("2175550110"));
        key(kTab);
        press(screen->imgSave[4]); // on to a new household: anything pending is saved first
        EXPECT_EQ(stored("HomePhone", plain), QStringLiteral("2175550110"));
    }
}

// Every way the screen goes saves a pending edit first, as a move to another household does;
// a refused check keeps the screen, in front, with its message.
TEST_F(EntryOnDisplay, ClosingTheScreenSavesAPendingEditFirst)
{
    auto &sm = ui::ScreenManager::instance();
    // The window manager hands its close on when it has seen the keys: the screen has gone, or
    // it said why it stays.
    auto closed = [this, &sm] {
        EXPECT_TRUE(QTest::qWaitFor(
            [this, &sm] { return !sm.find(QStringLiteral("EnterAddresses")) || !msgs->shown.empty(); }));
    };
    struct Case {
        const char *name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"its close button",
         [this] { press(screen->findChild<QPushButton *>(QStringLiteral("cmdSize(3)"))); }},
        {"Alt+F4", [this] { keyToWindowManager(kF4, {kAlt}); }},
        {"Quit on the main menu",
         [this, &sm] {
             press(screen->findChild<QWidget *>(QStringLiteral("picButton(4)")));
             // The menu's picture is a way out too: a refused edit stops the user there.
             if (!msgs->shown.empty())
                 return;
             ui::Form *menu = sm.find(QStringLiteral("Menu"));
             ASSERT_NE(menu, nullptr);
             ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
             press(menu->findChild<QWidget *>(QStringLiteral("picButton(8)")));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sm.resetForTests();
        const auto h = addHousehold(QString::fromLatin1(c.name));
        openActive();
        pressHousehold(QString::fromLatin1(c.name));
        press(screen->household->txtAddress2);
        type(QStringLiteral("Apt 9"));
        c.close();
        closed();
        EXPECT_EQ(sm.find(QStringLiteral("EnterAddresses")), nullptr);
        EXPECT_EQ(stored("AddressLine2", h), QStringLiteral("Apt 9"));
    }

    // A member its checks refuse: the message, and the screen stays with the focus on the gap.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sm.resetForTests();
        msgs->shown.clear();
        addHousehold(QStringLiteral("Refusing"));
        openActive();
        pressHousehold(QStringLiteral("Refusing"));
        press(editOf(screen->member->cboPrefix));
        type(QStringLiteral("Mr."));
        c.close();
        closed();
        ASSERT_EQ(sm.find(QStringLiteral("EnterAddresses")), screen);
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("You must enter a first name")});
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen)) << "in front";
        EXPECT_EQ(focused(), screen->member->txtFirstName);
        EXPECT_TRUE(screen->imgSave[1]->isVisible()) << "the typed member is still there";
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ?"), {householdKey()})
                .toInt(),
            0);
    }
}

// A delete picture stands only while what it deletes is stored, and its question names the
// stored names when a box was emptied.
TEST_F(EntryOnDisplay, DeleteIsOfferedOnlyForWhatIsStored)
{
    const auto h = addHousehold(QStringLiteral("Stored"));
    addMember(h, QStringLiteral("Ann"));
    openActive();
    pressHousehold(QStringLiteral("Stored"));
    press(screen->member->grdMembers->viewport(),
          screen->member->grdMembers->visualRect(screen->member->grdMembers->model()->index(0, 2)).center());
    ASSERT_TRUE(screen->imgDelete[0]->isVisible());
    ASSERT_TRUE(screen->imgDelete[1]->isVisible());

    // A name emptied in its box: the question names the stored one.
    press(screen->member->txtFirstName);
    key('a', {0xffe3}); // Ctrl+A
    key(0xffff);        // Delete
    msgs->answer(ui::Answer::No);
    press(screen->imgDelete[1]);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral(
                                "Are you sure you want to delete Ann Smith from the Stored household?")});

    // A new household not yet saved offers no delete; a click where the pictures stood does nothing.
    press(screen->imgSave[3]);
    const QPoint household = screen->imgDelete[0]->geometry().center();
    const QPoint person = screen->imgDelete[1]->geometry().center();
    beginHousehold();
    type(QStringLiteral("Typed"));
    EXPECT_FALSE(screen->imgDelete[0]->isVisible());
    EXPECT_FALSE(screen->imgDelete[1]->isVisible());
    msgs->shown.clear();
    press(screen, household);
    press(screen, person);
    EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(screen->household->txtHouseholdName->text(), QStringLiteral("Typed"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ?"), {h}).toInt(), 1);

    // Saved and ready for its first member: the household may go, no member is there to delete.
    press(screen->imgSave[0]);
    EXPECT_TRUE(screen->imgDelete[0]->isVisible());
    EXPECT_FALSE(screen->imgDelete[1]->isVisible());
}

// Stored texts longer than a box's usual limit come back whole after a save that changed only
// the phone.
TEST_F(EntryOnDisplay, LongStoredTextsSurviveASaveOfTheirRow)
{
    const QString street = QStringLiteral("1 Long Road ") + QString(40000, QLatin1Char('x'));
    const QString second = QString(33000, QLatin1Char('y'));
    const QString city = QStringLiteral("Far ") + QString(40000, QLatin1Char('z'));
    const QString state = QString(60, QLatin1Char('S'));
    const auto h = addHousehold(QStringLiteral("Long"), street, city, state, QStringLiteral("98101"));
    store().execute(QStringLiteral("UPDATE tblHouseHold SET AddressLine2 = ? WHERE HouseHoldID = ?"),
                    {second, h});
    openActive();
    pressHousehold(QStringLiteral("Long"));
    EXPECT_EQ(screen->household->txtAddress->text(), street);
    EXPECT_EQ(screen->household->txtState->text(), state);
    press(screen->household->txtPhone);
    type(QStringLiteral("2065550100"));
    press(screen->imgSave[0]);
    EXPECT_EQ(stored("HomePhone", h), QStringLiteral("(206) 555-0100"));
    const std::pair<const char *, const QString *> kept[] = {{"HomeStreetAddress", &street},
                                                             {"AddressLine2", &second},
                                                             {"HomeCity", &city},
                                                             {"HomeState", &state}};
    for (const auto &[column, text] : kept) {
        const QString now = stored(column, h);
        EXPECT_TRUE(now == *text) << column << ": " << now.size() << " characters of " << text->size();
    }
}

// The room a drop-down's text has beside its arrow, and whether the box shows its text from
// its first letter, whole where it fits.
int roomBesideArrow(ui::DropDown *box)
{
    QComboBox *combo = box->comboBox();
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
    const QRect edit = combo->lineEdit()->geometry();
    return std::min(edit.right(), arrow.left() - 1) - edit.left() + 1 - 4; // the text box's margins
}
bool wholeBesideArrow(ui::DropDown *box, const QString &text)
{
    return QFontMetrics(box->comboBox()->font()).horizontalAdvance(text) <= roomBesideArrow(box);
}
// A box shows its start when its view is what it shows with the caret at its first letter.
bool showsStart(QLineEdit *box)
{
    const QImage shown = box->grab().toImage();
    const int was = box->cursorPosition();
    box->setCursorPosition(0);
    const QImage start = box->grab().toImage();
    box->setCursorPosition(was);
    return shown == start;
}

// Every box shows what it holds: from its first letter while the hand is elsewhere, after a
// fill by the program, a move through it by Tab or a save; and the longest values of the
// look-ups (a ZIP+4, every relationship and prefix) whole beside the arrow, also while typed.
TEST_F(EntryOnDisplay, EveryBoxShowsItsValueFromItsStartAndTheLongestLookUpWhole)
{
    const QString obrien = QStringLiteral("O'Brien \"Heights\"");
    const QString street = QStringLiteral("1200 Northeast Lakeshore Boulevard ") + QString(265, QLatin1Char('x'));
    store().execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES ('Seattle', 'WA', '98101-1234')"));
    const auto h = addHousehold(obrien, street, QStringLiteral("Seattle"), QStringLiteral("WA"), QStringLiteral("98101-1234"));
    addMember(h, QStringLiteral("Peggy"));
    openActive();
    pressHousehold(obrien);
    QApplication::processEvents();
    HouseholdPanel *house = screen->household;
    MemberPanel *member = screen->member;
    EXPECT_EQ(house->cboZip->Text(), QStringLiteral("98101-1234"));
    EXPECT_TRUE(wholeBesideArrow(house->cboZip, house->cboZip->Text())) << roomBesideArrow(house->cboZip);
    for (ui::DropDown *box : {member->cboPrefix, member->cboRelationship, house->cboZip})
        for (int r = 0; r < box->ListCount(); ++r)
            EXPECT_TRUE(wholeBesideArrow(box, box->ColumnText(r, 0)))
                << box->objectName().toStdString() << ": " << box->ColumnText(r, 0).toStdString() << " in "
                << roomBesideArrow(box) << " px at " << box->font().pointSizeF() << " pt";
    EXPECT_TRUE(showsStart(house->txtAddress));

    // The member: its name boxes gone through by Tab, its relationship typed anew by keys.
    store().execute(QStringLiteral("UPDATE tblMember SET LastName = ? WHERE HouseholdID = ?"), {obrien, h});
    ui::RecordGrid *grid = member->grdMembers;
    ASSERT_GT(grid->Rows(), 0);
    press(grid->viewport(), grid->visualRect(grid->model()->index(0, 2)).center());
    ASSERT_EQ(member->txtLastName->text(), obrien);
    press(member->txtFirstName, QPoint(5, member->txtFirstName->height() / 2));
    key(kTab);
    key(kTab); // through the nickname into the last name, which the box selects whole
    ASSERT_TRUE(member->txtLastName->hasFocus());
    key(kTab);
    QApplication::processEvents();
    EXPECT_TRUE(showsStart(member->txtLastName)) << "left by Tab";
    QLineEdit *relationship = member->cboRelationship->comboBox()->lineEdit();
    press(relationship, QPoint(5, relationship->height() / 2));
    relationship->selectAll();
    type(QStringLiteral("Head of House"));
    EXPECT_EQ(member->cboRelationship->Text(), QStringLiteral("Head of House"));
    EXPECT_TRUE(relationship->hasFocus());
    EXPECT_TRUE(wholeBesideArrow(member->cboRelationship, relationship->text()))
        << "typed whole, the first letter stays in view";
    key(kTab);

    // A new member: the prefix fills the last name from the household's name.
    press(screen->imgSave[5]);
    ASSERT_TRUE(member->txtLastName->text().isEmpty());
    QLineEdit *prefix = member->cboPrefix->comboBox()->lineEdit();
    press(prefix, QPoint(5, prefix->height() / 2));
    type(QStringLiteral("Mrs."));
    key(kTab);
    QApplication::processEvents();
    EXPECT_EQ(member->txtLastName->text(), obrien);
    EXPECT_TRUE(showsStart(member->txtLastName)) << "filled by the program";
    press(screen->imgSave[3]);

    // The street typed at its end and saved.
    press(house->txtAddress, QPoint(house->txtAddress->width() - 4, house->txtAddress->height() / 2));
    key(0xff57); // End
    type(QStringLiteral("y"));
    press(screen->imgSave[0]);
    QApplication::processEvents();
    EXPECT_EQ(stored("HomeStreetAddress", h), street + QLatin1Char('y'));
    EXPECT_TRUE(showsStart(house->txtAddress)) << "after the save";

    // What the check finds of boxes showing their values: nothing.
    auto found = layoutcheck::Check(screen, QString(), {QStringLiteral("cboCity")});
    std::erase_if(found, [](const layoutcheck::Finding &f) {
        using K = layoutcheck::Kind;
        return f.kind != K::TextWider && f.kind != K::ShowsEnd && f.kind != K::RowCut;
    });
    EXPECT_TRUE(found.empty()) << layoutcheck::Describe(found).join(QLatin1Char('\n')).toStdString();
}

} // namespace
