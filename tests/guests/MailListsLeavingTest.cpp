// The manager's list record left for another list, by the chooser or Add New List: the record
// typed and not saved is asked about as at the screen's ways out, and the answer is kept to.
#include "MailListsScreenFixture.h"

#include <QComboBox>
#include <QLineEdit>

using namespace gueststest;

namespace
{

// Adds two helpers that the leaving tests share. One reads a list's stored owner straight from the
// table. The other types over a box's whole text the way a user would.
class MailListsLeaving : public MailListsScreen
{
protected:
    // ifnull turns a NULL owner into an empty string, so a list never given an owner compares
    // equal to QString() in the expectations below.
    QString storedOwner(std::int32_t id) const
    {
        return data()
            .queryValue(QStringLiteral("SELECT ifnull(MailListOwner, '') FROM tblMailList WHERE MailListID = ?"), {id})
            .toString();
    }
    // The box is focused and its text selected first, so the keys replace the text rather than add
    // to it. With an empty text nothing is typed, and the box keeps whatever it held.
    static void typeOver(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST_F(MailListsLeaving, AnotherListChosenOrANewOneStartedAsksAboutTheRecordAndKeepsToTheAnswer)
{
    // Chooser leaves by picking Sample List in the chooser. AddNewList leaves by pressing
    // imgSave[2], which clears the record to ID 0.
    enum Way { Chooser, AddNewList };
    struct Case {
        const char *name;
        Way way;
        bool newList; // a new list's name typed, else a stored list's owner
        // The reply the stubbed message box gives to the one question each case expects.
        ui::Answer answer;
    };
    // Each way is crossed with Yes, No and Cancel, once for an owner typed on Wedding and once for
    // an unsaved new list. A new list left by pressing Add New List again is tried with Yes and
    // Cancel only.
    const Case cases[] = {
        {"owner, another list chosen, Yes", Chooser, false, ui::Answer::Yes},
        {"owner, another list chosen, No", Chooser, false, ui::Answer::No},
        {"owner, another list chosen, Cancel", Chooser, false, ui::Answer::Cancel},
        {"owner, Add New List, Yes", AddNewList, false, ui::Answer::Yes},
        {"owner, Add New List, No", AddNewList, false, ui::Answer::No},
        {"owner, Add New List, Cancel", AddNewList, false, ui::Answer::Cancel},
        {"new list, another list chosen, Yes", Chooser, true, ui::Answer::Yes},
        {"new list, another list chosen, No", Chooser, true, ui::Answer::No},
        {"new list, another list chosen, Cancel", Chooser, true, ui::Answer::Cancel},
        {"new list, Add New List again, Yes", AddNewList, true, ui::Answer::Yes},
        {"new list, Add New List again, Cancel", AddNewList, true, ui::Answer::Cancel},
    };
    // One screen serves every case, so each case first returns the screen to Wedding and resets
    // Wedding's stored owner.
    MailLists *s = open("Wedding");
    // Numbers the typed text so that no case writes a name an earlier case stored. For example,
    // the Yes cases store "Kim 1", "Kim 4", "Party 7" and "Party 10". A repeated new name would be
    // refused as taken, and this test does not expect that box.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString typed = c.newList ? QStringLiteral("Party %1").arg(++n) : QStringLiteral("Kim %1").arg(++n);
        choose(s, QStringLiteral("Wedding"));
        // An earlier owner case answered Yes may have stored its owner. Clearing it here means the
        // check below sees only what this case saved.
        data().execute(QStringLiteral("UPDATE tblMailList SET MailListOwner = '' WHERE MailListID = ?"), {list});
        if (c.newList) {
            // Add New List first, so the name is typed into an empty record with ID 0.
            click(s->imgSave[2]);
            typeOver(s->txtListName, typed);
        } else {
            typeOver(s->txtOwner, typed);
        }
        // Taken after the typing, so a Cancel can be checked to stay on this very record, and a
        // Yes to add a row only for a new list.
        const std::int32_t before = s->txtMaillistID->text().toInt();
        const long long lists = count(QStringLiteral("SELECT count(*) FROM tblMailList"));
        // Set to OK so that a save during the case shows as Changed, and anything else leaves OK.
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        // shown collects every message request, so it is cleared to count only this case's
        // questions. answer queues the reply the stub gives.
        boxes.shown.clear();
        boxes.answer(c.answer);
        // This way out is what should raise the question about the unsaved record.
        if (c.way == Chooser)
            choose(s, QStringLiteral("Sample List"));
        else
            click(s->imgSave[2]);

        // Exactly one box: a refusal after a Yes, or a second question, would show a second
        // request and stop the case here.
        ASSERT_EQ(boxes.shown.size(), 1u);
        const ui::MessageRequest &asked = boxes.shown[0];
        EXPECT_EQ(asked.title, "Unsaved Mail List");
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(asked.defaultButton, ui::Answer::Yes) << "Return keeps what was typed";
        // A new list is named by the text typed. An edited stored list is named by its stored
        // name, Wedding, whatever was typed into its owner.
        EXPECT_EQ(asked.text, c.newList ? QStringLiteral("The new mail list \"%1\" is not saved.\r\n\r\nSave it before "
                                                         "leaving this list?\r\nYes saves it, No discards it, Cancel "
                                                         "stays here.")
                                              .arg(typed)
                                        : QStringLiteral("The changes to the mail list \"Wedding\" are not saved.\r\n\r\n"
                                                         "Save them before leaving this list?\r\nYes saves them, No "
                                                         "discards them, Cancel stays here."));

        // Only Yes writes. In an owner case Yes stores the typed owner on Wedding's row. In a
        // new-list case it adds exactly one row named by the typed text. Either one sets the flag
        // to Changed. No and Cancel leave rows, owner and flag as they were.
        const bool saved = c.answer == ui::Answer::Yes;
        EXPECT_EQ(storedOwner(list), saved && !c.newList ? typed : QString());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailList WHERE MailListName = ?"), {typed}),
                  saved && c.newList ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailList")), lists + (saved && c.newList ? 1 : 0));
        EXPECT_EQ(basGlobal::ListsChangedFlag, saved ? "Changed" : "OK");

        if (c.answer == ui::Answer::Cancel) {
            // Still on the record typed, and the chooser says which.
            EXPECT_EQ(s->txtMaillistID->text().toInt(), before);
            // The typed text is still in its box, not reloaded from the table.
            EXPECT_EQ((c.newList ? s->txtListName : s->txtOwner)->text(), typed);
            // A new, unsaved list has no entry in the chooser, so nothing is selected.
            if (c.newList)
                EXPECT_EQ(s->cboMailLists->currentIndex(), -1);
            else
                EXPECT_EQ(s->cboMailLists->currentText(), "Wedding");
            // Cancel drops the typed record, so the next case's choice of Wedding finds nothing
            // unsaved and asks nothing.
            click(s->imgSave[1]);
            continue;
        }
        // Yes and No both carry on along the way chosen, after saving or discarding.
        if (c.way == Chooser) {
            // Sample List is shown with its stored ID, 14, and its own name.
            EXPECT_EQ(s->txtMaillistID->text(), "14");
            EXPECT_EQ(s->cboMailLists->currentText(), "Sample List");
            EXPECT_EQ(s->txtListName->text(), "Sample List");
        } else {
            // Add New List leaves an empty record with ID 0, nothing chosen, and the focus on the
            // name box ready for typing.
            EXPECT_EQ(s->txtMaillistID->text(), "0");
            EXPECT_EQ(s->cboMailLists->currentIndex(), -1);
            EXPECT_EQ(s->txtListName->text(), "");
            EXPECT_EQ(s->txtOwner->text(), "");
            EXPECT_EQ(s->focusWidget(), s->txtListName);
            // Cancel of this new list brings back the list left, saved under its new name.
            click(s->imgSave[1]);
            // Worked case: "new list, Add New List again, Yes" typed "Party 10" and saved it, so
            // Cancel returns to Party 10. Every owner case returns to Wedding.
            EXPECT_EQ(s->cboMailLists->currentText(), c.newList && saved ? typed : QStringLiteral("Wedding"));
        }
    }
}

// Choosing, or starting a new list, with nothing typed raises no question. Choosing the list
// already shown, even after typing, neither asks nor throws the typing away.
TEST_F(MailListsLeaving, NothingTypedAsksNothingAndTheListOnTheScreenChosenAgainKeepsItsTyping)
{
    MailLists *s = open("Wedding");
    // Sample List, then Add New List on an untouched record, then Wedding: none of these asks
    // anything.
    choose(s, QStringLiteral("Sample List"));
    click(s->imgSave[2]);
    choose(s, QStringLiteral("Wedding"));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(s->txtListName->text(), "Wedding");

    // A typed description and a moved filter. Choosing Wedding again must keep the first but reset
    // the second.
    typeOver(s->txtDescription, QStringLiteral("Evening guests"));
    s->cboABC->setListIndex(1);
    choose(s, QStringLiteral("Wedding"));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(s->txtDescription->text(), "Evening guests");
    EXPECT_EQ(s->cboABC->Text(), "ALL") << "the choice still shows the whole list";
    // The description was never saved: the stored one is still empty.
    EXPECT_EQ(data().queryValue("SELECT ifnull(MailListDescription, '') FROM tblMailList WHERE MailListID = ?", {list}),
              db::Value(""));
}

// A Yes whose save the list's checks refuse keeps the user on the record typed, with the
// chooser showing it, and writes nothing.
TEST_F(MailListsLeaving, ASaveRefusedOnTheWayKeepsTheRecordAndItsChooser)
{
    MailLists *s = open("Wedding");
    const long long lists = count(QStringLiteral("SELECT count(*) FROM tblMailList"));
    struct Case {
        const char *name;
        QString typed;
        const char *refusal;
    };
    // "wedding" differs from the stored "Wedding" only in case, and is refused as taken. An empty
    // name is refused as missing.
    const Case cases[] = {{"a name another list has", QStringLiteral("wedding"), "List name taken"},
                          {"no name", QString(), "List name needed"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        click(s->imgSave[2]);
        typeOver(s->txtListName, c.typed);
        typeOver(s->txtOwner, QStringLiteral("Kim"));
        boxes.shown.clear();
        // Replies are used in order: Yes to the unsaved-record question, then OK to the refusal
        // that follows it.
        boxes.answer(ui::Answer::Yes);
        boxes.answer(ui::Answer::OK);
        choose(s, QStringLiteral("Sample List"));
        // The question comes first and the refusal second. The refusal's title tells which check
        // refused.
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].title, QString::fromLatin1(c.refusal));
        // Still the unsaved new record, with nothing in the chooser and both typed texts in place.
        EXPECT_EQ(s->txtMaillistID->text(), "0");
        EXPECT_EQ(s->cboMailLists->currentIndex(), -1);
        EXPECT_EQ(s->txtListName->text(), c.typed);
        EXPECT_EQ(s->txtOwner->text(), "Kim");
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailList")), lists);
        // Cancel drops the new record, so the next case starts from the list shown before.
        click(s->imgSave[1]);
    }
}

TEST_F(MailListsLeaving, AddAllAndRemoveAllOnANewListSayToSaveItFirstAndWriteNothing)
{
    MailLists *s = open("Wedding");
    click(s->imgSave[2]);
    typeOver(s->txtListName, QStringLiteral("Brunch"));
    // 3 and 4 are Add All and Remove All, as the messages checked below name them.
    for (int index : {3, 4}) {
        SCOPED_TRACE(index);
        boxes.shown.clear();
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        boxes.answer(ui::Answer::OK);
        click(s->imgSave[index]);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "List not saved");
        EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("This new list is not saved yet, so nobody can be put on it or taken off it.\r\nType "
                                 "its name and press Save first, then press ") +
                      (index == 3 ? QStringLiteral("Add All again.") : QStringLiteral("Remove All again.")));
        // A new record's ID is 0, so household rows under ID 0 would mean the press wrote
        // something.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = 0")), 0);
        EXPECT_EQ(basGlobal::ListsChangedFlag, "OK");
        EXPECT_EQ(s->txtListName->text(), "Brunch");
    }
    // Saved, the same press puts everybody on it.
    click(s->imgSave[0]);
    boxes.shown.clear();
    // The same Add All on the list once saved: no box, and the list stays chosen.
    click(s->imgSave[3]);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(s->cboMailLists->currentText(), "Brunch");
    // Every household is put on the list: as many list-household rows as households.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = ?"),
                    {s->txtMaillistID->text().toInt()}),
              count(QStringLiteral("SELECT count(*) FROM tblHouseHold")));
}

// Return on a question that would delete a list or take guests off one keeps them.
TEST_F(MailListsLeaving, ReturnOnTheDeleteAndRemoveQuestionsKeepsTheListAndItsGuests)
{
    // Two Smith members on the list, so each removal case has someone to take off.
    AddressData::PutOnList(list, smith, {smithMembers[0], smithMembers[1]});
    MailLists *s = open("Wedding");
    struct Case {
        const char *name;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"delete the list", [&] { click(s->imgDelete[0]); }},
        {"remove a household",
         [&] {
             // Nodes are keyed "h" plus the household ID, or "m" plus the member ID.
             s->TreeView2->setCurrentItem(node(s->TreeView2, QStringLiteral("h%1").arg(smith)));
             s->RemoveFromList(false);
         }},
        {"remove a member",
         [&] {
             s->TreeView2->setCurrentItem(node(s->TreeView2, QStringLiteral("m%1").arg(smithMembers[0])));
             s->RemoveFromList(false);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        // The stub answers with the box's default button, as Return would. The default must be No
        // for the list and its guests to stay.
        boxes.pressReturn();
        c.ask();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(boxes.shown[0].defaultButton, ui::Answer::No);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailList WHERE MailListID = ?"), {list}), 1);
        // Both member rows put on above are still there.
        EXPECT_EQ(listRows(QStringLiteral("tblMailListMember")), 2);
        EXPECT_EQ(s->cboMailLists->currentText(), "Wedding");
    }
    // Yes still deletes.
    boxes.answer(ui::Answer::Yes);
    // With Yes queued, the same delete press removes Wedding's row.
    click(s->imgDelete[0]);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailList WHERE MailListID = ?"), {list}), 0);
}

// Two lists an older file gave one name: each keeps it through a save of its owner or
// description, and may write it in other letters; neither takes another list's name.
TEST_F(MailListsLeaving, ListsSharingANameFromAnOlderFileSaveUnderTheirOwnName)
{
    // The two names differ only by a trailing blank.
    const std::int32_t first = AddressData::AddList(QStringLiteral("Party"));
    const std::int32_t second = AddressData::AddList(QStringLiteral("Party "));
    MailLists *s = open();
    auto name = [](std::int32_t id) {
        return data().queryValue(QStringLiteral("SELECT MailListName FROM tblMailList WHERE MailListID = ?"), {id});
    };
    struct Case {
        std::int32_t id;
        // A pointer to member, so each case names which of the screen's boxes it types into.
        QLineEdit *MailLists::*box;
        const char *typed;
        const char *storedName;
    };
    // Saving the first list's owner keeps "Party". Saving the second list's description stores
    // "Party " trimmed to "Party", with no refusal even though the first list has that name.
    // Retyping the first list's name as " PARTY " stores "PARTY".
    const Case cases[] = {{first, &MailLists::txtOwner, "Kim", "Party"},
                          {second, &MailLists::txtDescription, "Garden guests", "Party"},
                          {first, &MailLists::txtListName, " PARTY ", "PARTY"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Picked by ID through findData, with activated emitted by hand, since picking by the
        // shown text could not tell "Party" from "Party ".
        s->cboMailLists->setCurrentIndex(s->cboMailLists->findData(c.id));
        Q_EMIT s->cboMailLists->activated(s->cboMailLists->currentIndex());
        boxes.shown.clear();
        typeOver(s->*c.box, QString::fromLatin1(c.typed));
        click(s->imgSave[0]);
        // On failure, prints the title of the unexpected box.
        EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown[0].title.toStdString());
        EXPECT_EQ(name(c.id), db::Value(QString::fromLatin1(c.storedName)));
        // The save stays on the same list rather than moving to another.
        EXPECT_EQ(s->txtMaillistID->text().toInt(), c.id);
    }
    EXPECT_EQ(storedOwner(first), "Kim");
    EXPECT_EQ(data().queryValue("SELECT MailListDescription FROM tblMailList WHERE MailListID = ?", {second}),
              db::Value("Garden guests"));
    // Another list's name is still refused.
    typeOver(s->txtListName, QStringLiteral("wedding"));
    boxes.answer(ui::Answer::OK);
    click(s->imgSave[0]);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "List name taken");
    // The refused name is not written: the first list keeps "PARTY".
    EXPECT_EQ(name(first), db::Value("PARTY"));
}

// A name is stored without the blanks typed around it, so it stands among the others by its
// letters in every chooser.
TEST_F(MailListsLeaving, BlanksAroundATypedNameAreNotStored)
{
    MailLists *s = open("Wedding");
    click(s->imgSave[2]);
    typeOver(s->txtListName, QStringLiteral("  Brunch  "));
    click(s->imgSave[0]);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailList WHERE MailListName = 'Brunch'")), 1);
    EXPECT_EQ(s->txtListName->text(), "Brunch");
    // The chooser sorts by letters, so the trimmed "Brunch" comes first.
    EXPECT_EQ(s->cboMailLists->itemText(0), "Brunch");
    EXPECT_EQ(s->cboMailLists->itemText(1), "Sample List");
    EXPECT_EQ(s->cboMailLists->itemText(2), "Wedding");
    choose(s, QStringLiteral("Wedding"));
    // A leading no-break space counts as a blank too and is trimmed with the trailing space.
    typeOver(s->txtListName, QStringLiteral("\u00a0Wedding Day "));
    click(s->imgSave[0]);
    EXPECT_EQ(data().queryValue("SELECT MailListName FROM tblMailList WHERE MailListID = ?", {list}),
              db::Value("Wedding Day"));
}

} // namespace
