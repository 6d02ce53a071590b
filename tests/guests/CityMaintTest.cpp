/*
 * Drives the city/state/zip look-up screen through its widgets and checks both the
 * tlkpCityStateZip table and the grid after each action. The fixture empties the table, registers
 * the screen and a menu with the screen manager, and gives helpers that seed rows, open the
 * screen, read the stored and shown rows as "City|State|Zip" strings, and type or click the way a
 * user would. Each test seeds rows, acts, and answers any message box through the `boxes`
 * recorder. An answer must be set before the click that raises its question, because the question
 * is answered while that click is still running.
 */
#include "GuestsFixture.h"

#include "guests/CityMaint.h"
#include "platform/ui/RecordGrid.h"
#include "support/LayoutCheck.h"
#include "support/PlaceholderMenu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace gueststest;

namespace
{

class CityMaintScreen : public MailListsTest
{
protected:
    void SetUp() override
    {
        MailListsTest::SetUp();
        // Each test sees only the rows it adds; rows left from earlier tests would change the grid
        // order and the first row the screen opens on.
        data().execute(QStringLiteral("DELETE FROM tlkpCityStateZip"));
        auto &sm = ui::ScreenManager::instance();
        // Both are registered by name so that show("CityMaint") can build the screen, and so that
        // closing it has a "Menu" to show.
        sm.registerScreen(QStringLiteral("CityMaint"), [] { return new CityMaint; });
        sm.registerScreen(QStringLiteral("Menu"), [] { return new PlaceholderMenu; });
    }

    // Takes db::Value so a test can pass db::Value::null() and store a real Null rather than empty
    // text. The values are bound as parameters.
    static void addCity(const db::Value &city, const db::Value &state, const db::Value &zip)
    {
        data().execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES (?, ?, ?)"),
                       {city, state, zip});
    }

    // The dynamic_cast gives nullptr if the manager returns something other than a CityMaint, so
    // tests check for that before using the pointer. The screen is activated and exposed first, so
    // clicks and focus changes reach its widgets.
    CityMaint *openScreen()
    {
        auto *s = dynamic_cast<CityMaint *>(ui::ScreenManager::instance().show(QStringLiteral("CityMaint")));
        if (s) {
            s->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(s));
        }
        return s;
    }

    // The stored rows as "City|State|Zip" (Null as "~"), by city.
    static QStringList stored()
    {
        QStringList rows;
        // The rowid tie-break keeps rows with the same city in insertion order, which lets
        // duplicate rows be compared exactly. A Null shows as "~", so "Bend||97701" (empty state)
        // differs from "Bend|~|97701" (Null state).
        db::Recordset rs = data().openSnapshot(QStringLiteral(
            "SELECT ifnull(City, '~') || '|' || ifnull(State, '~') || '|' || ifnull(Zip, '~') FROM tlkpCityStateZip "
            "ORDER BY City, rowid"));
        for (; !rs.eof(); rs.moveNext())
            rows << rs.field(0).toString();
        return rows;
    }

    static QStringList shown(const CityMaint *s)
    {
        QStringList rows;
        // Loops from row 0 to Rows(), so row 0 is the first city; on an empty table Rows() is 0
        // and the list is empty.
        for (int r = 0; r < s->CityGrid->Rows(); ++r)
            rows << s->CityGrid->TextMatrix(r, 0) + '|' + s->CityGrid->TextMatrix(r, 1) + '|' +
                        s->CityGrid->TextMatrix(r, 2);
        return rows;
    }

    // Clicks into the box (the box left before raises its leaving) and types over its text.
    static void retype(QLineEdit *box, const QString &text)
    {
        // Clicking gives this box the focus, which takes it from the box before and fires that
        // box's leaving handling. Selecting all and then pressing Delete empties the box, so the
        // typed text replaces the old text instead of adding to it.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    static void selectRow(CityMaint *s, int row)
    {
        // Clicks the centre of the row's first cell in the viewport, so the selection change goes
        // through the grid's own mouse handling.
        const QRect cell = s->CityGrid->visualItemRect(s->CityGrid->item(row, 0));
        QTest::mouseClick(s->CityGrid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
};

// The rows are seeded out of order; the grid lists them by city and the boxes follow the selected
// row.
TEST_F(CityMaintScreen, OpensOnTheFirstCityAndEditsTheRowItShows)
{
    addCity("Salem", "OR", "97301");
    addCity("Albany", "NY", "12201");
    addCity("Portland", "OR", "97201");
    CityMaint *s = openScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "City/State/Zip ");
    EXPECT_EQ(shown(s), (QStringList{"Albany|NY|12201", "Portland|OR|97201", "Salem|OR|97301"}));
    EXPECT_EQ(s->CityGrid->ColWidth(0), 3600);
    EXPECT_EQ(s->txtCity->text(), "Albany");
    selectRow(s, 1);
    EXPECT_EQ(s->txtCity->text(), "Portland");
    retype(s->txtZip, "97209");
    click(s->cmdSave);
    EXPECT_EQ(stored(), (QStringList{"Albany|NY|12201", "Portland|OR|97209", "Salem|OR|97301"}));
    // After the save the edited row (Portland, row 1) is still selected, and its box shows the new
    // ZIP.
    EXPECT_EQ(s->CityGrid->RowSel(), 1);
    EXPECT_EQ(s->txtZip->text(), "97209");
}

TEST_F(CityMaintScreen, LeavingTheBoxesCapitalisesTheCityAndUpperCasesTheState)
{
    addCity("Salem", "OR", "97301");
    CityMaint *s = openScreen();
    // Each retype clicks into the next box, and that click is what makes the box before it lose
    // focus and change its case.
    retype(s->txtCity, "eugene");
    retype(s->txtState, "or");
    retype(s->txtZip, "97401");
    EXPECT_EQ(s->txtCity->text(), "Eugene");
    EXPECT_EQ(s->txtState->text(), "OR");
}

TEST_F(CityMaintScreen, ACityLongerThanItsBoxIsShownFromItsStart)
{
    const QString longCity = QStringLiteral("Aberdeen Proving Ground Edgewood Arsenal");
    addCity(longCity, QStringLiteral("MD"), QStringLiteral("21010"));
    CityMaint *s = openScreen();
    ASSERT_NE(s, nullptr);
    // Precondition: the text must be wider than the box, or a cursor at position 0 would prove
    // nothing.
    ASSERT_GT(s->txtCity->fontMetrics().horizontalAdvance(longCity), s->txtCity->width());
    auto fromStart = [&](const char *when) {
        // An empty result from layoutcheck::Check means it found nothing to report; cursor
        // position 0 means the text shows from its first letter.
        const auto found = layoutcheck::Check(s);
        EXPECT_TRUE(found.empty()) << when << ": " << layoutcheck::Describe(found).join('\n').toStdString();
        EXPECT_EQ(s->txtCity->cursorPosition(), 0) << when;
    };
    fromStart("loaded");
    // Typed in lower case and left, it is capitalised and shown from its start again.
    retype(s->txtCity, QStringLiteral("aberdeen Proving Ground Edgewood Arsenal"));
    // Clicking the ZIP box takes focus from the city box, which fires its capitalising.
    QTest::mouseClick(s->txtZip, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(s->txtCity->text(), longCity);
    fromStart("left");
}

TEST_F(CityMaintScreen, AddNewAddsEvenAnExistingCombinationAndCancelEndsAddMode)
{
    addCity("Salem", "OR", "97301");
    CityMaint *s = openScreen();
    // Add New ticks chkAddNew and clears the boxes, and Cancel brings back the selected row. A
    // second Add New then saves a duplicate of an existing row without complaint.
    click(s->cmdAddNew);
    EXPECT_TRUE(s->chkAddNew->isChecked());
    EXPECT_EQ(s->txtCity->text(), "");
    click(s->cmdCancel);
    EXPECT_FALSE(s->chkAddNew->isChecked());
    EXPECT_EQ(s->txtCity->text(), "Salem");
    click(s->cmdAddNew);
    QTest::keyClicks(s->txtCity, "Salem");
    retype(s->txtState, "OR");
    retype(s->txtZip, "97301");
    click(s->cmdSave);
    EXPECT_EQ(stored(), (QStringList{"Salem|OR|97301", "Salem|OR|97301"}));
    EXPECT_FALSE(s->chkAddNew->isChecked());
}

TEST_F(CityMaintScreen, DeleteAsksFirstAndTakesOnlyTheShownCombination)
{
    // A city named "City" and a quoted one: the statement's texts are values, never names.
    addCity("City", "KS", "66000");
    addCity("O'Fallon", "MO", "63366");
    addCity("Topeka", "KS", "66601");
    addCity("Topeka", "KS", "66601");
    CityMaint *s = openScreen();
    // With No as the answer the question is shown but nothing is deleted.
    boxes.answer(ui::Answer::No);
    click(s->cmdDeleteCity);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Are you sure you want to delete this city from the list?");
    EXPECT_EQ(boxes.shown[0].title, "Delete Confirmation");
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(stored().size(), 4);
    boxes.answer(ui::Answer::Yes);
    click(s->cmdDeleteCity);
    // The first row, "City", is gone and the screen moves to the row that is now first.
    EXPECT_EQ(stored(), (QStringList{"O'Fallon|MO|63366", "Topeka|KS|66601", "Topeka|KS|66601"}));
    EXPECT_EQ(s->txtCity->text(), "O'Fallon");
    boxes.answer(ui::Answer::Yes);
    // Row 1 is the first Topeka. Delete matches on the values, not on the row, so both stored
    // copies go.
    selectRow(s, 1);
    click(s->cmdDeleteCity);
    // A combination stored twice goes at once.
    EXPECT_EQ(stored(), (QStringList{"O'Fallon|MO|63366"}));
}

TEST_F(CityMaintScreen, DeleteTakesTheCombinationWrittenInAnyLetterCase)
{
    addCity("Springfield", "IL", "62701");
    addCity("SPRINGFIELD", "il", "62701");
    addCity("springfield", "Il", db::Value::null());
    addCity("Springfield", "IL", "62702");
    addCity("Springfield", "MO", "62701");
    CityMaint *s = openScreen();
    ASSERT_EQ(s->CityGrid->TextMatrix(0, 0), "Springfield");
    ASSERT_EQ(s->CityGrid->TextMatrix(0, 2), "62701");
    boxes.answer(ui::Answer::Yes);
    // The first row shown is Springfield|IL|62701, so the delete takes it and the SPRINGFIELD|il
    // row. The row with a Null ZIP, the 62702 row and the MO row stay.
    click(s->cmdDeleteCity);
    EXPECT_EQ(stored(), (QStringList{"springfield|Il|~", "Springfield|IL|62702", "Springfield|MO|62701"}));
    // An empty ZIP shown is a Null one stored, whatever the case of the city.
    selectRow(s, 0);
    // springfield/Il/Null is now the first row; its empty ZIP cell has to match the stored Null.
    ASSERT_EQ(s->CityGrid->TextMatrix(0, 0), "springfield");
    boxes.answer(ui::Answer::Yes);
    click(s->cmdDeleteCity);
    EXPECT_EQ(stored(), (QStringList{"Springfield|IL|62702", "Springfield|MO|62701"}));
}

TEST_F(CityMaintScreen, ARowWithANullValueIsEditedAndDeletedAsShown)
{
    // A Null state and an empty state give two rows that look the same in the grid. The edit and
    // the delete each reach only the row that is selected.
    addCity("Bend", db::Value::null(), "97701");
    addCity("Bend", "", "97701");
    CityMaint *s = openScreen();
    EXPECT_EQ(s->txtState->text(), "");
    retype(s->txtState, "OR");
    click(s->cmdSave);
    EXPECT_EQ(stored(), (QStringList{"Bend|OR|97701", "Bend||97701"}));
    selectRow(s, 1);
    boxes.answer(ui::Answer::Yes);
    click(s->cmdDeleteCity);
    EXPECT_EQ(stored(), (QStringList{"Bend|OR|97701"}));
}

TEST_F(CityMaintScreen, AnEmptyTableSavesANewRowAndDeletesNothing)
{
    CityMaint *s = openScreen();
    // With no rows, Delete asks nothing and so deletes nothing.
    EXPECT_EQ(s->CityGrid->Rows(), 0);
    click(s->cmdDeleteCity);
    EXPECT_TRUE(boxes.shown.empty());
    // The text is stored as it was typed and the table still exists afterwards. A ZIP box left
    // empty is stored as empty text, which stored() shows as nothing, not "~".
    QTest::keyClicks(s->txtCity, "'); DROP TABLE tlkpCityStateZip;--");
    retype(s->txtState, "WA");
    click(s->cmdSave);
    EXPECT_EQ(stored(), (QStringList{"'); DROP TABLE tlkpCityStateZip;--|WA|"}));
    EXPECT_EQ(s->CityGrid->Rows(), 1);
}

TEST_F(CityMaintScreen, CloseAndTheSystemsCloseShowTheMenuAndUnload)
{
    auto &sm = ui::ScreenManager::instance();
    // The first pass uses the Close button, the second QWidget::close. Hiding the menu at the end
    // of each pass lets the next pass check that it was shown again.
    for (bool systemClose : {false, true}) {
        CityMaint *s = openScreen();
        systemClose ? (void)s->close() : click(s->cmdClose);
        EXPECT_FALSE(sm.isLoaded(QStringLiteral("CityMaint"))) << systemClose;
        ASSERT_TRUE(sm.isLoaded(QStringLiteral("Menu")));
        EXPECT_TRUE(sm.find(QStringLiteral("Menu"))->isVisible()) << systemClose;
        sm.hide(QStringLiteral("Menu"));
    }
}

// A row without a city is no look-up: Save refuses it with a message, writes nothing and
// leaves the boxes as typed, the focus in the city.
TEST_F(CityMaintScreen, ARowWithoutACityIsRefusedAndNothingIsWritten)
{
    addCity("Salem", "OR", "97301");
    struct Case {
        const char *name;
        bool addNew;
        const char *city, *state, *zip;
    };
    const Case cases[] = {{"Add New with every box empty", true, "", "", ""},
                          {"Add New with blanks for the city", true, "   ", "OR", "97302"},
                          {"a stored row's city typed away", false, "", "OR", "97301"}};
    CityMaint *s = openScreen();
    // For each case the recorded boxes are cleared, Add New is clicked if the case asks for it,
    // and then the three boxes are filled. Cancel at the end brings back the stored row for the
    // next case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        if (c.addNew)
            click(s->cmdAddNew);
        retype(s->txtCity, QString::fromLatin1(c.city));
        retype(s->txtState, QString::fromLatin1(c.state));
        retype(s->txtZip, QString::fromLatin1(c.zip));
        // OK dismisses the refusal; the test then checks that Save wrote nothing and kept the
        // boxes and the Add New state.
        boxes.answer(ui::Answer::OK);
        click(s->cmdSave);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "City needed");
        EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(boxes.shown[0].text,
                  "You must enter a city before you can save this record\r\nor press Cancel to undo the changes.");
        EXPECT_EQ(stored(), QStringList{"Salem|OR|97301"});
        EXPECT_EQ(shown(s), QStringList{"Salem|OR|97301"});
        EXPECT_EQ(s->chkAddNew->isChecked(), c.addNew);
        EXPECT_EQ(s->txtZip->text(), QString::fromLatin1(c.zip));
        EXPECT_TRUE(s->txtCity->hasFocus());
        click(s->cmdCancel);
    }
}

// A new city typed after Add New, or a stored row changed, and not saved: every way off the
// row (Close, the system's close, another row by a click or a key, Add New) asks, and keeps to
// the answer: Yes saves it as Save does, No drops it, Cancel stays on it.
TEST_F(CityMaintScreen, ARowTypedAndNotSavedIsAskedAboutAtEveryWayOffIt)
{
    // offScreen marks the ways that leave the screen. For those the question says "this screen"
    // and an answer other than Cancel unloads the screen.
    enum Way { Close, SystemClose, OtherRowClicked, OtherRowByKey, AddNew };
    const struct {
        const char *name;
        Way way;
        bool offScreen;
    } ways[] = {{"Close", Close, true},
                {"the system's close", SystemClose, true},
                {"another row clicked", OtherRowClicked, false},
                {"another row by the arrow key", OtherRowByKey, false},
                {"Add New", AddNew, false}};
    auto &sm = ui::ScreenManager::instance();
    // There are 5 ways, 2 kinds of edit and 3 answers, so 30 runs. Each run reseeds the table,
    // reopens the screen and then resets the manager.
    for (const auto &way : ways) {
        for (bool isNew : {true, false}) {
            for (ui::Answer answer : {ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel}) {
                SCOPED_TRACE(testing::Message() << way.name << (isNew ? ", a new city, " : ", a changed row, ")
                                                << int(answer));
                data().execute(QStringLiteral("DELETE FROM tlkpCityStateZip"));
                addCity("Albany", "OR", "97321");
                addCity("Salem", "OR", "97301");
                CityMaint *s = openScreen();
                ASSERT_NE(s, nullptr);
                // A new city comes from Add New. A changed row is Albany, the first row the screen
                // opens on, with a new ZIP typed.
                if (isNew) {
                    click(s->cmdAddNew);
                    QTest::keyClicks(s->txtCity, "Eugene");
                    retype(s->txtState, "OR");
                    retype(s->txtZip, "97401");
                } else {
                    retype(s->txtZip, "97322");
                }
                boxes.shown.clear();
                // Set before the action, because the question is asked while the action is still
                // running.
                boxes.answer(answer);
                switch (way.way) {
                case Close:
                    click(s->cmdClose);
                    break;
                case SystemClose:
                    s->close();
                    break;
                case OtherRowClicked:
                    selectRow(s, 1);
                    break;
                case OtherRowByKey:
                    // The grid needs the focus for the Down key to reach it; the key moves the
                    // selection from row 0 to row 1 (Salem).
                    s->CityGrid->setFocus();
                    QTest::keyClick(s->CityGrid, Qt::Key_Down);
                    break;
                case AddNew:
                    click(s->cmdAddNew);
                    break;
                }
                ASSERT_EQ(boxes.shown.size(), 1u);
                const ui::MessageRequest &asked = boxes.shown[0];
                EXPECT_EQ(asked.title, "Unsaved City");
                EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
                EXPECT_EQ(asked.defaultButton, ui::Answer::Yes);
                const QString leaving = way.offScreen ? QStringLiteral("this screen") : QStringLiteral("this city");
                EXPECT_EQ(asked.text,
                          isNew ? QStringLiteral("The new city \"Eugene\" is not saved.\r\n\r\nSave it before leaving "
                                                 "%1?\r\nYes saves it, No discards it, Cancel stays here.")
                                      .arg(leaving)
                                : QStringLiteral("The changes to \"Albany, OR 97321\" are not saved.\r\n\r\nSave them "
                                                 "before leaving %1?\r\nYes saves them, No discards them, Cancel "
                                                 "stays here.")
                                      .arg(leaving));
                const QStringList before{"Albany|OR|97321", "Salem|OR|97301"};
                // Only Yes writes. No and Cancel both leave the table as it was seeded.
                if (answer == ui::Answer::Yes)
                    EXPECT_EQ(stored(), isNew ? QStringList({"Albany|OR|97321", "Eugene|OR|97401", "Salem|OR|97301"})
                                              : QStringList({"Albany|OR|97322", "Salem|OR|97301"}));
                else
                    EXPECT_EQ(stored(), before);
                const bool stays = answer == ui::Answer::Cancel;
                if (way.offScreen) {
                    EXPECT_EQ(sm.isLoaded(QStringLiteral("CityMaint")), stays);
                } else if (stays) {
                    // On the row typed, the grid still showing it.
                    EXPECT_EQ(s->chkAddNew->isChecked(), isNew);
                    EXPECT_EQ(s->txtZip->text(), isNew ? "97401" : "97322");
                    // Cancel keeps Albany, row 0, selected, with the typed values still in the
                    // boxes.
                    EXPECT_EQ(s->CityGrid->RowSel(), 0);
                } else if (way.way == AddNew) {
                    EXPECT_TRUE(s->chkAddNew->isChecked());
                    EXPECT_EQ(s->txtCity->text(), "");
                } else {
                    // On the row chosen, wherever a save put it.
                    EXPECT_FALSE(s->chkAddNew->isChecked());
                    EXPECT_EQ(s->txtCity->text(), "Salem");
                    EXPECT_EQ(s->CityGrid->TextMatrix(s->CityGrid->RowSel(), 0), "Salem");
                }
                // Unloads the screens so the next run opens a fresh CityMaint.
                sm.resetForTests();
            }
        }
    }
}

// Delete takes the grid's row; a new city being typed stays in its boxes. Return on the
// question keeps the row.
TEST_F(CityMaintScreen, DeleteKeepsANewCityBeingTypedAndReturnOnItsQuestionKeepsTheRow)
{
    addCity("Albany", "OR", "97321");
    addCity("Salem", "OR", "97301");
    CityMaint *s = openScreen();
    // Return picks the question's default, No, so nothing is deleted.
    boxes.pressReturn();
    click(s->cmdDeleteCity);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(stored(), (QStringList{"Albany|OR|97321", "Salem|OR|97301"}));

    // During Add New, Delete takes the grid's selected row (Albany, row 0) and leaves "Eugene" in
    // its box. The later Save stores Eugene with empty state and ZIP.
    click(s->cmdAddNew);
    QTest::keyClicks(s->txtCity, "Eugene");
    boxes.answer(ui::Answer::Yes);
    click(s->cmdDeleteCity);
    EXPECT_EQ(stored(), QStringList{"Salem|OR|97301"});
    EXPECT_EQ(shown(s), QStringList{"Salem|OR|97301"});
    EXPECT_TRUE(s->chkAddNew->isChecked());
    EXPECT_EQ(s->txtCity->text(), "Eugene");
    click(s->cmdSave);
    EXPECT_EQ(stored(), (QStringList{"Eugene||", "Salem|OR|97301"}));
}

TEST_F(CityMaintScreen, TheMailListManagersSystemCloseGoesToTheMenuAndKeepsItLoaded)
{
    auto &sm = ui::ScreenManager::instance();
    // open() comes from MailListsTest. Its screen's system close hides it but keeps it loaded
    // under "MailLists", and shows the menu.
    MailLists *lists = open();
    lists->close();
    EXPECT_EQ(sm.find(QStringLiteral("MailLists")), lists);
    EXPECT_FALSE(lists->isVisible());
    ASSERT_TRUE(sm.isLoaded(QStringLiteral("Menu")));
    EXPECT_TRUE(sm.find(QStringLiteral("Menu"))->isVisible());
}

} // namespace
