// A record left for another on its own screen, taken by a hand through the X server under a
// window manager: the manager's list left by its chooser or Add New List, City Lookups' row
// left by its grid, Add New, Close, Alt+F4 or Quit. And the delete questions in the real boxes,
// answered by the Return key. What was typed is read back from the data file.
#include "AddressData.h"
#include "guests/CityMaint.h"
#include "guests/EnterAddresses.h"
#include "guests/HouseholdListPanel.h"
#include "guests/MailLists.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/ScreenManager.h"
#include "shell/basNavigation.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/Patience.h"
#include "support/RealHand.h"
#include "ScreensOnDisplay.h"
#include "support/Keysyms.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string_view>
#include <gtest/gtest.h>

using namespace AddressData;

namespace
{

class RecordWaysOnDisplay : public ScreensOnDisplay
{
protected:
    void SetUp() override
    {
        ScreensOnDisplay::SetUp();
        if (HasFatalFailure())
            return;
        FastWrites();
        guests = AddList(QStringLiteral("AAA Guests"));
        shower = AddList(QStringLiteral("Wedding Shower"));
        household = AddHousehold({QStringLiteral("1 Main St"), {}, QStringLiteral("Springfield"), QStringLiteral("IL"),
                                  QStringLiteral("62701"), {}});
        SetHouseholdColumn(household, QStringLiteral("HouseHoldName"), QStringLiteral("Smith"));
        // Carl Smith is the household's one member and the only entry on AAA Guests, so later
        // counts of one member and one list entry mean nothing was deleted.
        PutOnList(guests, household, {AddMember(household, "Mr.", "Carl", "Carl", QStringLiteral("Smith"), "M", Head)});
        // The city lookup table is emptied and given two known rows, so cities() can be compared
        // exactly: Albany|OR|97321 and Salem|OR|97301 before any round adds to it.
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(QStringLiteral("DELETE FROM tlkpCityStateZip"));
        basGlobal::DataDb->execute(QStringLiteral(
            "INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES ('Albany', 'OR', '97321'), ('Salem', 'OR', '97301')"));
    }

    // Replaces a box's text as a user would: a click puts the focus there, Ctrl+A selects what is
    // in it, and the typed text overwrites the selection.
    void retype(QWidget *box, const QString &text)
    {
        hand.press(box);
        hand.key(box, 'a', {kCtrl});
        hand.type(box, text);
    }
    // Returns false both when no screen of that name is known and when it is known but hidden.
    static bool shown(const char *name)
    {
        ui::Form *f = ui::ScreenManager::instance().find(QString::fromLatin1(name));
        return f && f->isVisible();
    }
    static bool loaded(const char *name) { return ui::ScreenManager::instance().isLoaded(QString::fromLatin1(name)); }
    // Opens the data database before each query, so it can be called after a screen has used the
    // database.
    db::Value stored(const QString &sql, const db::Params &params = {})
    {
        basUtilities::OpenDataDb();
        return basGlobal::DataDb->queryValue(sql, params);
    }
    // A list chosen in the chooser by a hand: its list opened by a click, the entry clicked.
    void chooseByHand(QComboBox *box, const QString &name)
    {
        hand.press(box);
        // The popup must be visible and exposed before its row rectangle is read; a click computed
        // earlier could land before the popup is mapped.
        ASSERT_TRUE(patience::waitFor([box] { return box->view()->isVisible(); }));
        ASSERT_TRUE(patience::exposed(box->view()->window()));
        const int row = box->findText(name);
        ASSERT_GE(row, 0);
        QAbstractItemView *view = box->view();
        // The row's visual rectangle is in viewport coordinates, so the click goes to the viewport
        // at its centre.
        hand.press(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
        // The popup closing is what shows that the click chose the entry.
        EXPECT_TRUE(patience::waitFor([box] { return !box->view()->isVisible(); }));
    }
    // City Lookups opened from the main menu by its picture.
    CityMaint *openCityLookups()
    {
        // showActive hides every other screen and waits for the menu to hold the keyboard, so the
        // click on the picture reaches it.
        ui::Form *menu = showActive<ui::Form>("Menu");
        if (!menu)
            return nullptr;
        hand.press(menu->findChild<QWidget *>(basNavigation::ControlName("picButton", 5)));
        // The cast gives null if the screen is missing or of another type; the checks guard with c
        // && so a null return reaches the caller's ASSERT instead of crashing here.
        auto *c = dynamic_cast<CityMaint *>(ui::ScreenManager::instance().find(QStringLiteral("CityMaint")));
        EXPECT_TRUE(c && patience::active(c));
        EXPECT_TRUE(c && display.waitForFocus(c));
        return c;
    }
    QStringList cities()
    {
        QStringList rows;
        basUtilities::OpenDataDb();
        // Rows come back joined as City|State|Zip, ordered by city and then by insertion, so a
        // sorted QStringList of the same strings matches the order whenever the cities differ.
        for (db::Recordset rs = basGlobal::DataDb->openSnapshot(QStringLiteral(
                 "SELECT City || '|' || State || '|' || Zip FROM tlkpCityStateZip ORDER BY City, rowid"));
             !rs.eof(); rs.moveNext())
            rows << rs.field(0).toString();
        return rows;
    }

    // msgs records every message shown in shown and returns the answer last given to answer().
    ui::ScriptedMessages msgs;
    realinput::Hand hand{display};
    // Filled in SetUp with the ids of the two lists and the household it creates.
    std::int32_t guests = 0, shower = 0, household = 0;
};

TEST_F(RecordWaysOnDisplay, TheManagersListLeftByItsChooserOrAddNewListIsAskedAbout)
{
    auto *m = showActive<MailLists>("MailLists");
    ASSERT_TRUE(m);
    auto owner = [this] {
        return stored(QStringLiteral("SELECT ifnull(MailListOwner, '') FROM tblMailList WHERE MailListID = ?"), {guests})
            .toString();
    };
    struct Case {
        const char *name;
        bool addNewList;
        ui::Answer answer;
        const char *typed;
    };
    // Each round types a different owner, so the stored value tells which round saved it: only the
    // Yes rounds should change it, e.g. to "Kim and Lee" and then "Pat and Sam".
    const Case cases[] = {{"chooser, Cancel", false, ui::Answer::Cancel, "Kim"},
                          {"chooser, No", false, ui::Answer::No, "Lee"},
                          {"chooser, Yes", false, ui::Answer::Yes, "Kim and Lee"},
                          {"Add New List, Cancel", true, ui::Answer::Cancel, "Pat"},
                          {"Add New List, Yes", true, ui::Answer::Yes, "Pat and Sam"}};
    // Every round first chooses AAA Guests again, because the rounds before it may have left the
    // screen on Wedding Shower or on a new, empty list.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        chooseByHand(m->cboMailLists, QStringLiteral("AAA Guests"));
        ASSERT_EQ(m->txtMaillistID->text().toInt(), guests);
        const QString before = owner();
        retype(m->txtOwner, QString::fromLatin1(c.typed));
        // The log is cleared and the answer set before leaving, so exactly the one question this
        // way raises is counted.
        msgs.shown.clear();
        msgs.answer(c.answer);
        if (c.addNewList)
            hand.press(m->imgSave[2]);
        else
            chooseByHand(m->cboMailLists, QStringLiteral("Wedding Shower"));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].title, QStringLiteral("Unsaved Mail List"));
        EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("before leaving this list?")));
        // On No or Cancel the stored owner must still be the value read before typing.
        EXPECT_EQ(owner(), c.answer == ui::Answer::Yes ? QString::fromLatin1(c.typed) : before);
        if (c.answer == ui::Answer::Cancel) {
            EXPECT_EQ(m->cboMailLists->currentText(), QStringLiteral("AAA Guests"));
            EXPECT_EQ(m->txtOwner->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(m->txtMaillistID->text().toInt(), guests);
            hand.press(m->imgSave[1]);
        } else if (c.addNewList) {
            // Left by Add New List with Yes, the screen shows an empty new list: id 0 and nothing
            // chosen in the chooser.
            EXPECT_EQ(m->txtMaillistID->text(), QStringLiteral("0"));
            EXPECT_EQ(m->cboMailLists->currentIndex(), -1);
            hand.press(m->imgSave[1]);
        } else {
            EXPECT_EQ(m->cboMailLists->currentText(), QStringLiteral("Wedding Shower"));
            EXPECT_EQ(m->txtMaillistID->text().toInt(), shower);
            EXPECT_EQ(m->txtListName->text(), QStringLiteral("Wedding Shower"));
        }
    }
    // A new list's name typed and another list chosen: Yes stores it under its name.
    hand.press(m->imgSave[2]);
    // The keys go to whatever control holds the focus after Add New List; the count below shows
    // they reached the list's name.
    hand.type(m, QStringLiteral("Rehearsal Dinner"));
    msgs.shown.clear();
    msgs.answer(ui::Answer::Yes);
    chooseByHand(m->cboMailLists, QStringLiteral("Wedding Shower"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    // A count of one shows that Yes stored the new list once, under the typed name.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM tblMailList WHERE MailListName = 'Rehearsal Dinner'")).toInt(), 1);
    EXPECT_EQ(m->cboMailLists->currentText(), QStringLiteral("Wedding Shower"));
}

// A new city typed after Add New, or a row changed, and left by any way: Close, Alt+F4, Quit on
// the main menu, another row clicked; saved by Yes, dropped by No, kept on the screen by
// Cancel.
TEST_F(RecordWaysOnDisplay, CityLookupsAskAboutARowTypedAtEveryWayOffIt)
{
    auto &sm = ui::ScreenManager::instance();
    struct Way {
        const char *name;
        bool offScreen;
        std::function<void(CityMaint *)> leave;
    };
    // offScreen marks the ways that take the screen away (Close, Alt+F4, Quit); the other two keep
    // it loaded whatever the answer.
    const Way ways[] = {
        {"Close", true, [this](CityMaint *c) { hand.press(c->cmdClose); }},
        {"Alt+F4", true,
         [this](CityMaint *c) {
             // The key goes through the window manager, so the question comes later; the wait
             // keeps the count below from being read too early.
             hand.keyToWindowManager(c, kF4, {kAlt});
             EXPECT_TRUE(patience::waitFor([&] { return !msgs.shown.empty(); }));
         }},
        {"Quit on the main menu", true,
         [](CityMaint *) {
             // The main menu's Quit asks every screen loaded, as its picture does.
             basNavigation::NavigateTo(ui::ScreenManager::instance().find(QStringLiteral("Menu")), 8);
         }},
        {"another row clicked", false,
         [this](CityMaint *c) {
             // Clicks the centre of grid row 1, the second row.
             hand.press(c->CityGrid->viewport(), c->CityGrid->visualItemRect(c->CityGrid->item(1, 0)).center());
         }},
        {"Add New", false, [this](CityMaint *c) { hand.press(c->cmdAddNew); }},
    };
    // n gives each of the 15 rounds (5 ways by 3 answers) its own city, Eugene1 to Eugene15, so a
    // city saved in an earlier round is never mistaken for this one.
    int n = 0;
    for (const Way &way : ways) {
        for (ui::Answer answer : {ui::Answer::Cancel, ui::Answer::No, ui::Answer::Yes}) {
            SCOPED_TRACE(testing::Message() << way.name << ", answer " << int(answer));
            CityMaint *c = openCityLookups();
            ASSERT_TRUE(c);
            const QStringList before = cities();
            // Read before the new city is added, so the row the click should land on is known even
            // if saving moves it.
            const QString secondRow = c->CityGrid->TextMatrix(1, 0);
            const QString city = QStringLiteral("Eugene%1").arg(++n);
            hand.press(c->cmdAddNew);
            // The new city's fields are typed by keyboard, so the focus must start in the city
            // box; each Tab moves to the next field.
            ASSERT_TRUE(c->txtCity->hasFocus());
            hand.type(c, city);
            hand.key(c, kTab);
            // Typed in lower case; the expected row stores it as OR.
            hand.type(c, QStringLiteral("or"));
            hand.key(c, kTab);
            hand.type(c, QStringLiteral("97401"));
            msgs.shown.clear();
            msgs.answer(answer);
            way.leave(c);
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_EQ(msgs.shown[0].title, QStringLiteral("Unsaved City"));
            EXPECT_TRUE(msgs.shown[0].text.startsWith(QStringLiteral("The new city \"%1\" is not saved.").arg(city)));
            QStringList expected = before;
            if (answer == ui::Answer::Yes) {
                // e.g. with Eugene1 saved the sorted list is Albany, Eugene1, Salem, matching the
                // table's ORDER BY City.
                expected << city + QStringLiteral("|OR|97401");
                expected.sort();
            }
            EXPECT_EQ(cities(), expected);
            // Example: Close with No unloads the screen, while another row clicked with No keeps
            // it loaded.
            const bool stays = answer == ui::Answer::Cancel || !way.offScreen;
            EXPECT_EQ(loaded("CityMaint"), stays);
            if (answer == ui::Answer::Cancel) {
                EXPECT_TRUE(c->isVisible());
                EXPECT_TRUE(c->chkAddNew->isChecked());
                EXPECT_EQ(c->txtCity->text(), city);
                EXPECT_EQ(c->CityGrid->RowSel(), 0);
            } else if (std::string_view(way.name) == "Add New") {
                EXPECT_TRUE(c->chkAddNew->isChecked());
                EXPECT_EQ(c->txtCity->text(), QString());
            } else if (!way.offScreen) {
                // On the row clicked, wherever the save put it.
                EXPECT_EQ(c->txtCity->text(), secondRow);
                // Saving can re-sort the grid, so the selected row is looked up rather than
                // assumed to be row 1.
                EXPECT_EQ(c->CityGrid->TextMatrix(c->CityGrid->RowSel(), 0), secondRow);
            }
            // Whatever is left goes without a word, and the next round starts from the menu.
            msgs.shown.clear();
            // A screen still loaded is cancelled and unloaded; the empty log afterwards shows that
            // this cleanup raised no question.
            if (ui::Form *left = sm.find(QStringLiteral("CityMaint"))) {
                hand.press(dynamic_cast<CityMaint *>(left)->cmdCancel);
                sm.unload(left);
            }
            EXPECT_TRUE(msgs.shown.empty());
            // Screen-manager state is reset, so each round opens City Lookups afresh from the
            // menu.
            sm.resetForTests();
        }
    }
}

// Return on a real question that deletes (a household, a list, a city) answers No: each stays
// in the data file.
TEST_F(RecordWaysOnDisplay, ReturnOnTheRealDeleteQuestionsKeepsTheData)
{
    // Real message boxes replace the scripted answers, so the test sees the boxes' own default
    // button.
    ui::UseDialogBoxes();
    ui::setMessages(nullptr);
    // Each real box, once up and in front, gets a Return from the keyboard.
    QStringList asked;
    // Polls every 20 ms for the box; being a timer, it also fires while the box runs its own modal
    // event loop.
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Waits until the box is the active window, so the Return key goes to it and not to the
        // screen behind.
        if (!box || !box->isActiveWindow())
            return;
        watch.stop();
        asked << box->text();
        // Return presses the default button, so No being the default is what keeps the data.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        hand.key(box, kReturn);
        EXPECT_TRUE(patience::waitFor([box] { return !box->isVisible(); }));
    });
    auto answered = [&](const std::function<void()> &press) {
        asked.clear();
        watch.start();
        press();
        // A non-empty list of asked texts shows that a box appeared and was answered.
        EXPECT_TRUE(patience::waitFor([&] { return !asked.isEmpty(); }));
        watch.stop();
    };

    auto *e = showActive<EnterAddresses>("EnterAddresses");
    ASSERT_TRUE(e);
    QListWidget *households = e->list->lstHouseholds;
    // Exactly one household named Smith must be listed, or the click would pick an arbitrary row.
    const auto found = households->findItems(QStringLiteral("Smith"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    hand.press(households->viewport(), households->visualItemRect(found.first()).center());
    answered([&] { hand.press(e->imgDelete[0]); });
    EXPECT_EQ(asked, QStringList{QStringLiteral("Are you sure you want to delete the Smith household and all of its members?")});
    // The household row and its one member are both still in the data file after the answer.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM tblHouseHold WHERE HouseHoldID = ?"), {household}).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ?"), {household}).toInt(), 1);
    e->hide();

    auto *m = showActive<MailLists>("MailLists");
    ASSERT_TRUE(m);
    chooseByHand(m->cboMailLists, QStringLiteral("AAA Guests"));
    answered([&] { hand.press(m->imgDelete[0]); });
    EXPECT_EQ(asked, QStringList{QStringLiteral("Are you sure you want to delete the AAA Guests Maillist?")});
    // The list's single membership row still exists, so the list was not deleted.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM tblMailListMember WHERE MailListID = ?"), {guests}).toInt(), 1);
    m->hide();

    CityMaint *c = openCityLookups();
    ASSERT_TRUE(c);
    answered([&] { hand.press(c->cmdDeleteCity); });
    EXPECT_EQ(asked, QStringList{QStringLiteral("Are you sure you want to delete this city from the list?")});
    // Both seeded rows remain unchanged.
    EXPECT_EQ(cities(), (QStringList{"Albany|OR|97321", "Salem|OR|97301"}));
    ui::setDefaultMessages(nullptr);
}

} // namespace
