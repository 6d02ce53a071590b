/*
 * Checks the mail lists screen from two sides. ListTree alone must end, after ShowRows over rows
 * already shown, as a fresh tree would. The whole screen is driven through the fixture: a test
 * queues answers on boxes before an action, then reads the questions from boxes.shown, the trees'
 * shape, the envelope label and the list's rows. TreeView1 holds what is not on the chosen list
 * and TreeView2 what is, as the add and remove steps bear out. Drops run only after settle, and
 * the list with id 14 refuses every change.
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

// For each case the tree first shows before, then the case's rows, and must match a tree given
// only those rows: the same keys, texts and pictures in order and the same member count.
TEST(ListTreeRows, RowsShownOverOthersGiveTheTreeAFreshOneGives)
{
    using basMailLists::HouseholdRow;
    using basMailLists::MemberRow;
    struct Rows {
        std::vector<HouseholdRow> households;
        std::vector<MemberRow> members;
    };
    const QString head = QStringLiteral("Head of House"), son = QStringLiteral("Son"),
                  daughter = QStringLiteral("Daughter");
    // Households are id, name and name-missing; household 3 has an empty name marked missing.
    // Members are id, household, first name and relationship, so members 0 and 1 belong to Adams
    // and 2 to Baker.
    const Rows before{{{1, "Adams", false}, {2, "Baker", false}, {3, "", true}, {4, "Cole", false}},
                      {{10, 1, "Al", head}, {11, 1, "Amy", daughter}, {20, 2, "Bo", son}, {30, 3, "Cy", head},
                       {40, 4, "Di", head}}};
    // Copies before and applies one edit, so most cases differ from before by a single change.
    const auto changed = [&](auto change) {
        Rows rows = before;
        change(rows);
        return rows;
    };
    // In a household's members apart, Zoe comes after Cy and Di, so household 1's members no
    // longer stand together; in without its member's rows, erasing index 2 takes Bo, Baker's only
    // member.
    const struct {
        const char *name;
        Rows after;
    } cases[] = {
        {"the same rows", before},
        {"a household renamed, moving to the end",
         changed([](Rows &r) { r.households = {{2, "Baker", false}, {3, "", true}, {4, "Cole", false}, {1, "Zed", false}}; })},
        {"a member renamed", changed([](Rows &r) { r.members[1].firstName = "Ann"; })},
        {"a member's relationship changed", changed([&](Rows &r) { r.members[1].relationship = son; })},
        {"a member more", changed([&](Rows &r) { r.members.insert(r.members.begin() + 2, {12, 1, "Zoe", daughter}); })},
        {"a member fewer", changed([](Rows &r) { r.members.erase(r.members.begin()); })},
        {"members in another order", changed([](Rows &r) { std::swap(r.members[0], r.members[1]); })},
        {"a household gone", changed([](Rows &r) { r.households.erase(r.households.begin() + 1); })},
        {"a household new", changed([&](Rows &r) {
             r.households.insert(r.households.begin() + 1, {5, "Ames", false});
             r.members.push_back({50, 5, "Ed", head});
         })},
        {"a missing name now empty", changed([](Rows &r) { r.households[2].nameMissing = false; })},
        {"a member moved to another household", changed([](Rows &r) { r.members[1].household = 2; })},
        {"a household's members apart", changed([&](Rows &r) { r.members.push_back({12, 1, "Zoe", daughter}); })},
        {"a household without its member's rows", changed([](Rows &r) { r.members.erase(r.members.begin() + 2); })},
        {"nothing", Rows{}},
    };
    for (const auto &c : cases)
    for (const bool opened : {true, false}) {
        // Opened, the households' member nodes are built; otherwise their rows wait.
        SCOPED_TRACE(std::string(c.name) + (opened ? ", opened" : ", never opened"));
        ListTree tree, fresh;
        tree.ShowRows(before.households, before.members);
        if (opened) {
            tree.expandAll();
            // A member node of the second household is made current, so the rows are replaced
            // while a node is selected.
            tree.setCurrentItem(tree.topLevelItem(1)->child(0));
        }
        // The top-level node pointers are kept to check, for the unchanged case, that ShowRows
        // reused them.
        QList<QTreeWidgetItem *> old;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            old << tree.topLevelItem(i);
        tree.ShowRows(c.after.households, c.after.members);
        fresh.ShowRows(c.after.households, c.after.members);
        EXPECT_EQ(nodes(&tree).toStdString(), nodes(&fresh).toStdString());
        EXPECT_EQ(tree.memberCount(), fresh.memberCount());
        if (&c == &cases[0]) {
            // Nothing changed: no node is built again.
            for (int i = 0; i < tree.topLevelItemCount(); ++i)
                EXPECT_EQ(tree.topLevelItem(i), old[i]);
        }
        // Every node is known by its key: taking each household off empties the tree.
        for (const HouseholdRow &h : c.after.households)
            EXPECT_TRUE(tree.RemoveNode(QStringLiteral("h") + QString::number(h.id))) << h.id;
        // After every removal no top-level node and no counted member remain, so no member node
        // outlived its household.
        EXPECT_EQ(tree.topLevelItemCount(), 0);
        EXPECT_EQ(tree.memberCount(), 0);
    }
}

// The screen starts on Sample List; Wedding is then chosen and, holding nobody, leaves TreeView2
// empty and the label in its no-people form.
TEST_F(MailListsScreen, OpensOnTheFirstListWithBothTreesCollapsedAndTheirPictures)
{
    MailLists *s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Vowlist - Manage Mail Lists");
    EXPECT_EQ(s->cboMailLists->currentText(), "Sample List");
    choose(s, "Wedding");
    EXPECT_EQ(s->txtListName->text(), "Wedding");
    EXPECT_EQ(s->cboABC->Text(), "ALL");
    // Sample household 162 has members of its own; the tree is in name order.
    EXPECT_EQ(shape(s->TreeView1), "Jones(Bob,Ann) Sample, John and Mary(John,Mary) Smith(John,Mary)");
    EXPECT_EQ(shape(s->TreeView2), "");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "0 envelopes in this list.");
    // Option2[1] and Option3[1] start checked; clicking Option2[0] below opens TreeView1's
    // households.
    EXPECT_TRUE(s->Option2[1]->isChecked());
    EXPECT_TRUE(s->Option3[1]->isChecked());
    EXPECT_FALSE(s->TreeView1->topLevelItem(0)->isExpanded());
    // Households are keyed h plus their id, members m plus theirs.
    QTreeWidgetItem *jonesNode = node(s->TreeView1, "h" + QString::number(jones));
    ASSERT_NE(jonesNode, nullptr);
    EXPECT_EQ(ui::TreeView::pictureKey(jonesNode), "House");
    // Sons sort before daughters, as the relationships' order has it.
    EXPECT_EQ(ui::TreeView::pictureKey(jonesNode->child(0)), "GreenMan");
    EXPECT_EQ(ui::TreeView::pictureKey(jonesNode->child(1)), "RedGirl");
    EXPECT_EQ(ui::TreeView::pictureKey(node(s->TreeView1, "m" + QString::number(smithMembers[0]))), "HeadOfHouse");
    click(s->Option2[0]);
    EXPECT_TRUE(jonesNode->isExpanded());
}

TEST_F(MailListsScreen, AHouseholdShowsItsMembersWhenOpenedByHand)
{
    // Both Jones members go on the list first, so Jones opens in TreeView2 while Smith stays in
    // TreeView1.
    AddressData::PutOnList(list, jones, {jonesMembers[0], jonesMembers[1]});
    MailLists *s = open("Wedding");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    // Members count before any household is opened.
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 2 people and 1 envelopes in this list.");
    // Finds a top-level node by its household key, or null.
    const auto household = [](ListTree *tree, std::int32_t id) -> QTreeWidgetItem * {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (ui::TreeView::nodeKey(tree->topLevelItem(i)) == "h" + QString::number(id))
                return tree->topLevelItem(i);
        return nullptr;
    };
    const auto members = [](QTreeWidgetItem *h) {
        QStringList names;
        for (int i = 0; i < h->childCount(); ++i)
            names << h->child(i)->text(0);
        return names.join(QLatin1Char(','));
    };
    QTreeWidgetItem *smithNode = household(s->TreeView1, smith);
    ASSERT_NE(smithNode, nullptr);
    // The arrow shows even before the member nodes are built, so the household can be opened by
    // hand.
    EXPECT_EQ(smithNode->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // A click on the household's arrow opens it with its members.
    const QRect row = s->TreeView1->visualItemRect(smithNode);
    // The point lies half an indentation left of the row, where the branch arrow is drawn.
    QTest::mouseClick(s->TreeView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() - s->TreeView1->indentation() / 2, row.center().y()));
    EXPECT_TRUE(smithNode->isExpanded());
    EXPECT_EQ(members(smithNode), "John,Mary");
    // The right arrow key opens the chosen household.
    QTreeWidgetItem *jonesNode = household(s->TreeView2, jones);
    ASSERT_NE(jonesNode, nullptr);
    s->TreeView2->setFocus();
    s->TreeView2->setCurrentItem(jonesNode);
    QTest::keyClick(s->TreeView2, Qt::Key_Right);
    EXPECT_TRUE(jonesNode->isExpanded());
    EXPECT_EQ(members(jonesNode), "Bob,Ann");
    // Opening households by hand leaves the counts as they were.
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 2 people and 1 envelopes in this list.");
}

TEST_F(MailListsScreen, AddingOneMemberThenTheOtherMovesTheHouseholdWithItsLastMember)
{
    MailLists *s = open("Wedding");
    // The answer is queued before the double-click that raises the question.
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView1, node(s->TreeView1, "m" + QString::number(smithMembers[1])));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Would you like to add Mary to the list?");
    EXPECT_EQ(boxes.shown[0].title, "Add Mary to list");
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::None);
    EXPECT_EQ(boxes.shown[0].buttons, ui::Buttons::YesNo);
    // With only Mary on, Smith shows in both trees, each side holding its own members.
    EXPECT_EQ(shape(s->TreeView1), "Jones(Bob,Ann) Sample, John and Mary(John,Mary) Smith(John)");
    EXPECT_EQ(shape(s->TreeView2), "Smith(Mary)");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 1 people and 1 envelopes in this list.");

    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView1, node(s->TreeView1, "m" + QString::number(smithMembers[0])));
    // Adding the last member takes Smith out of TreeView1 entirely.
    EXPECT_EQ(shape(s->TreeView1), "Jones(Bob,Ann) Sample, John and Mary(John,Mary)");
    EXPECT_EQ(shape(s->TreeView2), "Smith(John,Mary)");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 2 people and 1 envelopes in this list.");
    // One household row serves both member rows.
    EXPECT_EQ(listRows("tblMailListHouseHold"), 1);
    EXPECT_EQ(listRows("tblMailListMember"), 2);
    // An add marks both the global flag and the list's Changed column.
    EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed");
    EXPECT_TRUE(changedColumn());
}

TEST_F(MailListsScreen, AddingAHouseholdPutsEveryMemberOnAndKeepsRowsSingle)
{
    // A member without a relationship row shows in no tree but goes on the list with the household.
    AddressData::AddMember(jones, db::Value::null(), "Zed", "", "Jones", "M", 77);
    AddressData::PutOnList(list, jones, {jonesMembers[0]});
    MailLists *s = open("Wedding");
    EXPECT_EQ(shape(s->TreeView2), "Jones(Ann)");
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView1, node(s->TreeView1, "h" + QString::number(jones)));
    EXPECT_EQ(boxes.shown.at(0).text, "Would you like to include the Jones family in this list?");
    EXPECT_EQ(boxes.shown.at(0).title, "Add entire Household");
    // The whole household left TreeView1, while TreeView2 shows Bob and Ann but not Zed.
    EXPECT_EQ(node(s->TreeView1, "h" + QString::number(jones)), nullptr);
    EXPECT_EQ(shape(s->TreeView2), "Jones(Bob,Ann)");
    // The household row stays single, and the member rows count Ann, Bob and Zed.
    EXPECT_EQ(listRows("tblMailListHouseHold"), 1);
    EXPECT_EQ(listRows("tblMailListMember"), 3);
}

TEST_F(MailListsScreen, RemovingBothMembersTakesTheHouseholdRowAndItsOverrideWithThem)
{
    AddressData::PutOnList(list, smith, {smithMembers[0], smithMembers[1]});
    AddressData::PutOnList(list, jones, {jonesMembers[0]});
    // The override row is for Smith only, so the final zero for the whole list shows it went with
    // Smith's household row.
    data().execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
                   {list, smith, "The Smiths"});
    MailLists *s = open("Wedding");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 3 people and 2 envelopes in this list.");
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView2, node(s->TreeView2, "m" + QString::number(smithMembers[0])));
    EXPECT_EQ(boxes.shown.at(0).text, "Would you like to remove John from the list?");
    EXPECT_EQ(boxes.shown.at(0).title, "Remove John from list");
    // With John off, Smith stays on the list through Mary.
    EXPECT_EQ(shape(s->TreeView2), "Jones(Ann) Smith(Mary)");
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView2, node(s->TreeView2, "m" + QString::number(smithMembers[1])));
    EXPECT_EQ(shape(s->TreeView2), "Jones(Ann)");
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = ? AND HouseholdID = ?",
                    {list, smith}),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM tblCompiledMailList WHERE MailListID = ?", {list}), 0);
    // Smith returns to TreeView1 with both members, and Jones there keeps only Bob since Ann is
    // still on.
    EXPECT_EQ(shape(s->TreeView1), "Jones(Bob) Sample, John and Mary(John,Mary) Smith(John,Mary)");
}

TEST_F(MailListsScreen, RemovingAHouseholdTakesItsMembersOff)
{
    AddressData::PutOnList(list, jones, {jonesMembers[0], jonesMembers[1]});
    MailLists *s = open("Wedding");
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView2, node(s->TreeView2, "h" + QString::number(jones)));
    EXPECT_EQ(boxes.shown.at(0).text, "Would you like to remove the Jones family from this list?");
    EXPECT_EQ(boxes.shown.at(0).title, "Remove entire Household");
    EXPECT_EQ(listRows("tblMailListHouseHold"), 0);
    EXPECT_EQ(listRows("tblMailListMember"), 0);
    // With no one left, the label falls back to its envelopes-only wording.
    EXPECT_EQ(s->lblCountEnvelopes->text(), "0 envelopes in this list.");
}

TEST_F(MailListsScreen, DecliningTheQuestionChangesNoRowButStillMarksTheList)
{
    AddressData::PutOnList(list, jones, {jonesMembers[0]});
    MailLists *s = open("Wedding");
    boxes.answer(ui::Answer::No);
    boxes.answer(ui::Answer::No);
    doubleClick(s->TreeView1, node(s->TreeView1, "h" + QString::number(smith)));
    EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed");
    EXPECT_TRUE(changedColumn());
    // Both markers are reset, so the second double-click must set them again on its own.
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
    data().execute(QStringLiteral("UPDATE tblMailList SET Changed = 0"));
    doubleClick(s->TreeView2, node(s->TreeView2, "m" + QString::number(jonesMembers[0])));
    EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed");
    EXPECT_TRUE(changedColumn());
    // The No answers left Jones's one household row and Ann's member row in place.
    EXPECT_EQ(listRows("tblMailListHouseHold"), 1);
    EXPECT_EQ(listRows("tblMailListMember"), 1);
}

TEST_F(MailListsScreen, DragsMoveNodesWithoutAQuestionAndADropOnTheSameTreeDoesNothing)
{
    MailLists *s = open("Wedding");
    // A drop on the tree it came from does nothing and marks nothing.
    drag(s->TreeView1, node(s->TreeView1, "m" + QString::number(jonesMembers[1])), s->TreeView1);
    settle();
    EXPECT_EQ(basGlobal::PendingDropAction, "Done");
    EXPECT_EQ(listRows("tblMailListMember"), 0);
    EXPECT_EQ(basGlobal::ListsChangedFlag, "OK");

    drag(s->TreeView1, node(s->TreeView1, "m" + QString::number(jonesMembers[1])), s->TreeView2);
    // Right after the drop only the pending action is set; settle runs it.
    EXPECT_EQ(basGlobal::PendingDropAction, "DropADD");
    EXPECT_EQ(listRows("tblMailListMember"), 0); // nothing runs while the drop is under way
    settle();
    EXPECT_EQ(basGlobal::PendingDropAction, "Done");
    EXPECT_EQ(shape(s->TreeView1), "Jones(Ann) Sample, John and Mary(John,Mary) Smith(John,Mary)");
    EXPECT_EQ(shape(s->TreeView2), "Jones(Bob)");

    // Dragging Jones within TreeView2 keeps Bob's row.
    drag(s->TreeView2, node(s->TreeView2, "h" + QString::number(jones)), s->TreeView2);
    settle();
    EXPECT_EQ(listRows("tblMailListMember"), 1);

    drag(s->TreeView2, node(s->TreeView2, "h" + QString::number(jones)), s->TreeView1);
    EXPECT_EQ(basGlobal::PendingDropAction, "DropRemove");
    settle();
    EXPECT_EQ(listRows("tblMailListHouseHold"), 0);
    EXPECT_EQ(shape(s->TreeView2), "");
    // Neither drags nor drops asked any question.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MailListsScreen, AddAllTwiceLeavesOneRowEachAndRemoveAllEmptiesTheList)
{
    AddressData::PutOnList(list, smith, {smithMembers[0]});
    data().execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
                   {list, smith, "The Smiths"});
    MailLists *s = open("Wedding");
    // imgSave[3] adds everything; the second press must not double any row.
    click(s->imgSave[3]);
    click(s->imgSave[3]);
    const long long households = count("SELECT count(*) FROM tblHouseHold");
    const long long members = count("SELECT count(*) FROM tblMember");
    EXPECT_EQ(listRows("tblMailListHouseHold"), households);
    EXPECT_EQ(listRows("tblMailListMember"), members);
    // Counts member ids with more than one row on the list, which must be none.
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT MemberID FROM tblMailListMember WHERE MailListID = ? "
                    "GROUP BY MemberID HAVING count(*) > 1)",
                    {list}),
              0);
    EXPECT_EQ(shape(s->TreeView1), "");
    // Six people and three envelopes: two members each of the sample household, Smith and Jones.
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 6 people and 3 envelopes in this list.");
    EXPECT_TRUE(changedColumn());

    // imgSave[4] removes everything, the override row included, without asking.
    click(s->imgSave[4]);
    EXPECT_EQ(listRows("tblMailListHouseHold"), 0);
    EXPECT_EQ(listRows("tblMailListMember"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblCompiledMailList WHERE MailListID = ?", {list}), 0);
    EXPECT_EQ(shape(s->TreeView2), "");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "0 envelopes in this list.");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MailListsScreen, TheSystemListNeverChangesMembershipAndCannotBeDeleted)
{
    // Rows of list 14 are counted first, to prove none of the six actions changed them.
    const long long households = count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = 14");
    const long long members = count("SELECT count(*) FROM tblMailListMember WHERE MailListID = 14");
    MailLists *s = open("Sample List");
    ASSERT_EQ(s->txtMaillistID->text(), "14");
    const QString single = "This list cannot be changed. \r\nYou can start a new list by pressing the 'Add New List' "
                           "button\r\nor select a different list.";
    const QString bulk = "This list cannot be changed. \r\nTo start a new list press the Create New List button\r\n"
                         "To select a different list use the combobox under the Tips window";
    // Six OK answers, one for each refusal below.
    for (int i = 0; i < 6; ++i)
        boxes.answer(ui::Answer::OK);
    doubleClick(s->TreeView1, node(s->TreeView1, "m" + QString::number(smithMembers[0])));
    drag(s->TreeView1, node(s->TreeView1, "h" + QString::number(jones)), s->TreeView2);
    settle();
    doubleClick(s->TreeView2, s->TreeView2->topLevelItem(0));
    click(s->imgSave[3]);
    click(s->imgSave[4]);
    click(s->imgDelete[0]);
    ASSERT_EQ(boxes.shown.size(), 6u);
    // The three single changes get one wording and the two bulk buttons another; the delete's
    // message has its own text, and its title and icon are not checked.
    for (int i : {0, 1, 2})
        EXPECT_EQ(boxes.shown[i].text, single) << i;
    for (int i : {3, 4})
        EXPECT_EQ(boxes.shown[i].text, bulk) << i;
    for (int i : {0, 1, 2, 3, 4}) {
        EXPECT_EQ(boxes.shown[i].title, "System List") << i;
        EXPECT_EQ(boxes.shown[i].icon, ui::Icon::Exclamation) << i;
    }
    EXPECT_EQ(boxes.shown[5].text, "You can not delete the Vowlist mailing list");
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = 14"), households);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListMember WHERE MailListID = 14"), members);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailList WHERE MailListID = 14"), 1);
    // Refused actions leave the changed flag unset.
    EXPECT_EQ(basGlobal::ListsChangedFlag, "OK");
}

} // namespace
