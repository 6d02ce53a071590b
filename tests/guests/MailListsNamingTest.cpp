/*
 * Drives the mail lists screen through renaming a list, starting a new one, and the checks on a
 * list's name. It uses the fixture's open, click and choose helpers, and a stubbed message box
 * whose requests collect in boxes.shown. Each test reads its results both from the widgets and
 * straight from tblMailList. A refused save must leave the table and screen as they were, and
 * Cancel (imgSave[1]) must bring back the stored list. One test shows the window to check where
 * the captions stand and how the text boxes scroll.
 */
#include "MailListsScreenFixture.h"

#include "platform/ui/DropDown.h"
#include "platform/ui/Picture.h"
#include "shell/NavigationBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

using namespace gueststest;
using AddressData::Daughter;
using AddressData::Head;
using AddressData::Son;

namespace
{

TEST_F(MailListsScreen, SavingRenamesAtOnceAndANewListSavesWithItsNameAlone)
{
    MailLists *s = open("Wedding");
    s->txtListName->setFocus();
    s->txtListName->selectAll();
    QTest::keyClicks(s->txtListName, "Rehearsal");
    // Save shows once the name has been typed over.
    EXPECT_TRUE(s->imgSave[0]->isVisible());
    click(s->imgSave[0]);
    EXPECT_EQ(s->cboMailLists->currentText(), "Rehearsal");
    // A rename, not an addition: the old name is gone from the chooser.
    EXPECT_EQ(s->cboMailLists->findText("Wedding"), -1);
    EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed");

    click(s->imgSave[2]);
    EXPECT_EQ(s->txtMaillistID->text(), "0");
    // A new, unsaved list's first tree is empty. After the save it holds all three households.
    EXPECT_EQ(s->TreeView1->topLevelItemCount(), 0);
    EXPECT_FALSE(s->imgSave[0]->isVisible());
    QTest::keyClicks(s->txtListName, "Brunch");
    click(s->imgSave[0]);
    EXPECT_EQ(s->cboMailLists->currentText(), "Brunch");
    const QString key = s->txtMaillistID->text();
    EXPECT_NE(key, "0");
    // A list saved with only its name stores its owner as an empty string.
    EXPECT_EQ(data().queryValue("SELECT MailListOwner FROM tblMailList WHERE MailListID = ?", {key.toInt()}), db::Value(""));
    EXPECT_EQ(s->TreeView1->topLevelItemCount(), 3);
    EXPECT_EQ(s->TreeView2->topLevelItemCount(), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MailListsScreen, TheRecordShowsItsTextsFromTheirStartWithItsCaptionsBetweenThePanels)
{
    // Accents, quotes and an ampersand, then 120 W's, so the text runs far wider than its box.
    const QString longDescription = QStringLiteral("Für die Trauung & das Essen: \"Müller-O'Neil\" und alle, ") +
                                    QString(120, QLatin1Char('W'));
    data().execute("UPDATE tblMailList SET MailListOwner = ?, MailListDescription = ? WHERE MailListID = ?",
                   {QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWW"), longDescription, list});
    MailLists *s = open();
    // Geometry and painting are only real once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    for (const char *name : {"Sample List", "Wedding"}) {
        SCOPED_TRACE(name);
        choose(s, QString::fromUtf8(name));
        for (QLineEdit *box : {s->txtListName, s->txtOwner, s->txtDescription}) {
            SCOPED_TRACE(box->objectName().toStdString());
            ASSERT_FALSE(box->text().isEmpty());
            // The caret at the first character and that character in view at the box's left.
            EXPECT_EQ(box->cursorPosition(), 0);
            box->repaint(); // a line edit scrolls to its caret as it paints
            // A caret centre within 6 pixels of the left edge means the box is scrolled to its
            // first character.
            const int caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            EXPECT_GE(caret, 0);
            EXPECT_LE(caret, 6);
        }
    }
    EXPECT_EQ(s->txtDescription->text(), longDescription);

    for (QLabel *caption : {s->lblListName, s->lblOwner, s->lblDescription}) {
        SCOPED_TRACE(caption->text().toStdString());
        // Each caption stands clear of both panels and ends left of the text boxes.
        EXPECT_FALSE(caption->geometry().intersects(s->Shape4->geometry()));
        EXPECT_FALSE(caption->geometry().intersects(s->HouseHoldBack->geometry()));
        EXPECT_LT(caption->geometry().right(), s->txtListName->geometry().left());
        // Whole even in bold, as while its box has the focus.
        QFont bold = caption->font();
        bold.setBold(true);
        // The text must fit the caption's contents rect even when set in bold.
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(caption->text()), caption->contentsRect().width());
    }
}

TEST_F(MailListsScreen, AnEmptyNameIsRefusedAndCancelBringsBackTheList)
{
    MailLists *s = open("Wedding");
    const long long lists = count("SELECT count(*) FROM tblMailList");
    // Add New List, then Save with no name typed.
    click(s->imgSave[2]);
    boxes.answer(ui::Answer::OK);
    click(s->imgSave[0]);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "You must enter a list name before you can save this record\r\nor press the Cancel to undo the changes.");
    EXPECT_EQ(boxes.shown[0].title, "List name needed");
    // The refused save adds no row.
    EXPECT_EQ(count("SELECT count(*) FROM tblMailList"), lists);
    EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed");
    // Cancel brings back Wedding and its three households in the first tree.
    click(s->imgSave[1]);
    EXPECT_EQ(s->txtListName->text(), "Wedding");
    EXPECT_EQ(s->TreeView1->topLevelItemCount(), 3);
}

TEST_F(MailListsScreen, ANameOfBlanksOnlyIsRefusedAsAnEmptyOne)
{
    MailLists *s = open("Wedding");
    const long long lists = count("SELECT count(*) FROM tblMailList");
    struct Case {
        const char *name;
        bool newList;
        QString typed;
    };
    // Blanks alone, including a no-break space, count as no name, both for a new list and for a
    // stored one.
    const Case cases[] = {{"spaces as a new list's name", true, QStringLiteral("   ")},
                          {"a no-break space as a new list's name", true, QStringLiteral("\u00a0 ")},
                          {"spaces typed over a stored list's name", false, QStringLiteral("  ")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        if (c.newList)
            click(s->imgSave[2]);
        s->txtListName->setFocus();
        s->txtListName->selectAll();
        QTest::keyClicks(s->txtListName, c.typed);
        // Makes sure the blanks really reached the box before saving.
        ASSERT_EQ(s->txtListName->text(), c.typed);
        boxes.answer(ui::Answer::OK);
        click(s->imgSave[0]);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "List name needed");
        EXPECT_EQ(count("SELECT count(*) FROM tblMailList"), lists);
        // No stored name is blank once trimmed.
        EXPECT_EQ(count("SELECT count(*) FROM tblMailList WHERE trim(MailListName) = ''"), 0);
        EXPECT_EQ(data().queryValue("SELECT MailListName FROM tblMailList WHERE MailListID = ?", {list}),
                  db::Value("Wedding"));
        // Cancel puts the stored name back in the box.
        click(s->imgSave[1]);
        EXPECT_EQ(s->txtListName->text(), "Wedding");
    }
    // A name with blanks around it is a name, stored without them.
    s->txtListName->selectAll();
    // The name is typed over Wedding's own, which the last case's Cancel brought back.
    QTest::keyClicks(s->txtListName, " Brunch ");
    click(s->imgSave[0]);
    EXPECT_EQ(data().queryValue("SELECT MailListName FROM tblMailList WHERE MailListID = ?", {list}),
              db::Value("Brunch"));
}

// Two lists never share a name: a name another list has, read without regard to case or the
// blanks around it, is refused and nothing is written; a list may take its own name in other
// letters.
TEST_F(MailListsScreen, ANameAnotherListHasIsRefusedWhateverItsLettersAndNothingIsWritten)
{
    // A name starting with an accented capital, so case folding beyond plain letters is tested.
    AddressData::AddList(QStringLiteral("Åsa's Party"));
    // Changed is cleared on every row, so any write by a refused save would show in the snapshot.
    data().execute(QStringLiteral("UPDATE tblMailList SET Changed = 0"));
    MailLists *s = open("Wedding");
    // Each list row's five columns joined by '|', in ID order, so one comparison catches any
    // changed row or column.
    auto lists = [this] {
        QStringList rows;
        for (db::Recordset rs = data().openSnapshot(QStringLiteral(
                 "SELECT MailListID, MailListName, MailListOwner, MailListDescription, Changed FROM tblMailList "
                 "ORDER BY MailListID"));
             !rs.eof(); rs.moveNext())
            rows << QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                                rs.field(3).toString(), rs.field(4).toString()}
                        .join(QLatin1Char('|'));
        return rows;
    };
    const QStringList before = lists();
    const struct {
        const char *name;
        bool newList;
        const char *typed;
        const char *taken;
    } cases[] = {
        {"a new list under another's name in small letters", true, "wedding", "Wedding"},
        {"a new list under another's name with blanks around it", true, "  WEDDING ", "Wedding"},
        {"a stored list renamed to another's name in other letters", false, "åSA'S PARTY", "Åsa's Party"},
        {"a stored list renamed to the built-in list's name", false, "sample list", "Sample List"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        if (c.newList)
            click(s->imgSave[2]);
        s->txtListName->setFocus();
        s->txtListName->selectAll();
        QTest::keyClicks(s->txtListName, QString::fromUtf8(c.typed));
        boxes.answer(ui::Answer::OK);
        click(s->imgSave[0]);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "List name taken");
        EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
        // The message names the taken list as it is stored, not as it was typed.
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("There is already a list named \"") + QString::fromUtf8(c.taken) +
                                           QStringLiteral("\".\r\nGive this list another name, or press the Cancel "
                                                          "to undo the changes."));
        EXPECT_EQ(lists(), before);
        EXPECT_EQ(s->txtListName->text(), QString::fromUtf8(c.typed)) << "the name typed stays to be mended";
        EXPECT_TRUE(s->imgSave[0]->isVisible());
        // Cancel brings Wedding's name back before the next case.
        click(s->imgSave[1]);
        EXPECT_EQ(s->txtListName->text(), "Wedding");
    }
    // No two chooser entries share a name when read without case.
    for (int i = 0; i < s->cboMailLists->count(); ++i)
        for (int j = i + 1; j < s->cboMailLists->count(); ++j)
            EXPECT_NE(s->cboMailLists->itemText(i).toLower(), s->cboMailLists->itemText(j).toLower());

    // Its own name in other letters is still its name.
    boxes.shown.clear();
    s->txtListName->setFocus();
    s->txtListName->selectAll();
    QTest::keyClicks(s->txtListName, "WEDDING");
    // Wedding's own name in capitals is not taken: it saves without a question and is stored as
    // typed.
    click(s->imgSave[0]);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(data().queryValue("SELECT MailListName FROM tblMailList WHERE MailListID = ?", {list}),
              db::Value("WEDDING"));
}

} // namespace
