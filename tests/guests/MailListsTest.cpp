#include "GuestsFixture.h"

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

class MailListsScreen : public MailListsTest
{
protected:
    void SetUp() override
    {
        MailListsTest::SetUp();
        list = AddressData::AddList(QStringLiteral("Wedding"));
        smith = household(QStringLiteral("Smith"), {{"John", Head}, {"Mary", Head}}, &smithMembers);
        jones = household(QStringLiteral("Jones"), {{"Ann", Daughter}, {"Bob", Son}}, &jonesMembers);
        data().execute(QStringLiteral("UPDATE tblMailList SET Changed = 0"));
    }

    long long listRows(const QString &table) const
    {
        return count(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE MailListID = ?"),
                     {list});
    }

    bool changedColumn() const
    {
        return data().queryValue(QStringLiteral("SELECT Changed FROM tblMailList WHERE MailListID = ?"), {list})
            .toBool();
    }

    std::int32_t list = 0;
    std::int32_t smith = 0, jones = 0;
    std::vector<std::int32_t> smithMembers, jonesMembers;
};

// A tree's nodes in order, each with its key, text and picture.
QString nodes(QTreeWidget *tree)
{
    buildMembers(tree);
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        out << ui::TreeView::nodeKey(*it) + QLatin1Char(':') + (*it)->text(0) + QLatin1Char(':') +
                   ui::TreeView::pictureKey(*it);
    return out.join(QLatin1Char(' '));
}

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
    const Rows before{{{1, "Adams", false}, {2, "Baker", false}, {3, "", true}, {4, "Cole", false}},
                      {{10, 1, "Al", head}, {11, 1, "Amy", daughter}, {20, 2, "Bo", son}, {30, 3, "Cy", head},
                       {40, 4, "Di", head}}};
    const auto changed = [&](auto change) {
        Rows rows = before;
        change(rows);
        return rows;
    };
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
            tree.setCurrentItem(tree.topLevelItem(1)->child(0));
        }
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
        EXPECT_EQ(tree.topLevelItemCount(), 0);
        EXPECT_EQ(tree.memberCount(), 0);
    }
}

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
    EXPECT_TRUE(s->Option2[1]->isChecked());
    EXPECT_TRUE(s->Option3[1]->isChecked());
    EXPECT_FALSE(s->TreeView1->topLevelItem(0)->isExpanded());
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
    AddressData::PutOnList(list, jones, {jonesMembers[0], jonesMembers[1]});
    MailLists *s = open("Wedding");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    // Members count before any household is opened.
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 2 people and 1 envelopes in this list.");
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
    EXPECT_EQ(smithNode->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // A click on the household's arrow opens it with its members.
    const QRect row = s->TreeView1->visualItemRect(smithNode);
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
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 2 people and 1 envelopes in this list.");
}

TEST_F(MailListsScreen, AddingOneMemberThenTheOtherMovesTheHouseholdWithItsLastMember)
{
    MailLists *s = open("Wedding");
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView1, node(s->TreeView1, "m" + QString::number(smithMembers[1])));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Would you like to add Mary to the list?");
    EXPECT_EQ(boxes.shown[0].title, "Add Mary to list");
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::None);
    EXPECT_EQ(boxes.shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(shape(s->TreeView1), "Jones(Bob,Ann) Sample, John and Mary(John,Mary) Smith(John)");
    EXPECT_EQ(shape(s->TreeView2), "Smith(Mary)");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 1 people and 1 envelopes in this list.");

    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView1, node(s->TreeView1, "m" + QString::number(smithMembers[0])));
    EXPECT_EQ(shape(s->TreeView1), "Jones(Bob,Ann) Sample, John and Mary(John,Mary)");
    EXPECT_EQ(shape(s->TreeView2), "Smith(John,Mary)");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 2 people and 1 envelopes in this list.");
    EXPECT_EQ(listRows("tblMailListHouseHold"), 1);
    EXPECT_EQ(listRows("tblMailListMember"), 2);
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
    EXPECT_EQ(node(s->TreeView1, "h" + QString::number(jones)), nullptr);
    EXPECT_EQ(shape(s->TreeView2), "Jones(Bob,Ann)");
    EXPECT_EQ(listRows("tblMailListHouseHold"), 1);
    EXPECT_EQ(listRows("tblMailListMember"), 3);
}

TEST_F(MailListsScreen, RemovingBothMembersTakesTheHouseholdRowAndItsOverrideWithThem)
{
    AddressData::PutOnList(list, smith, {smithMembers[0], smithMembers[1]});
    AddressData::PutOnList(list, jones, {jonesMembers[0]});
    data().execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
                   {list, smith, "The Smiths"});
    MailLists *s = open("Wedding");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 3 people and 2 envelopes in this list.");
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView2, node(s->TreeView2, "m" + QString::number(smithMembers[0])));
    EXPECT_EQ(boxes.shown.at(0).text, "Would you like to remove John from the list?");
    EXPECT_EQ(boxes.shown.at(0).title, "Remove John from list");
    EXPECT_EQ(shape(s->TreeView2), "Jones(Ann) Smith(Mary)");
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView2, node(s->TreeView2, "m" + QString::number(smithMembers[1])));
    EXPECT_EQ(shape(s->TreeView2), "Jones(Ann)");
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = ? AND HouseholdID = ?",
                    {list, smith}),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM tblCompiledMailList WHERE MailListID = ?", {list}), 0);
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
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
    data().execute(QStringLiteral("UPDATE tblMailList SET Changed = 0"));
    doubleClick(s->TreeView2, node(s->TreeView2, "m" + QString::number(jonesMembers[0])));
    EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed");
    EXPECT_TRUE(changedColumn());
    EXPECT_EQ(listRows("tblMailListHouseHold"), 1);
    EXPECT_EQ(listRows("tblMailListMember"), 1);
}

TEST_F(MailListsScreen, DragsMoveNodesWithoutAQuestionAndADropOnTheSameTreeDoesNothing)
{
    MailLists *s = open("Wedding");
    drag(s->TreeView1, node(s->TreeView1, "m" + QString::number(jonesMembers[1])), s->TreeView1);
    settle();
    EXPECT_EQ(basGlobal::PendingDropAction, "Done");
    EXPECT_EQ(listRows("tblMailListMember"), 0);
    EXPECT_EQ(basGlobal::ListsChangedFlag, "OK");

    drag(s->TreeView1, node(s->TreeView1, "m" + QString::number(jonesMembers[1])), s->TreeView2);
    EXPECT_EQ(basGlobal::PendingDropAction, "DropADD");
    EXPECT_EQ(listRows("tblMailListMember"), 0); // nothing runs while the drop is under way
    settle();
    EXPECT_EQ(basGlobal::PendingDropAction, "Done");
    EXPECT_EQ(shape(s->TreeView1), "Jones(Ann) Sample, John and Mary(John,Mary) Smith(John,Mary)");
    EXPECT_EQ(shape(s->TreeView2), "Jones(Bob)");

    drag(s->TreeView2, node(s->TreeView2, "h" + QString::number(jones)), s->TreeView2);
    settle();
    EXPECT_EQ(listRows("tblMailListMember"), 1);

    drag(s->TreeView2, node(s->TreeView2, "h" + QString::number(jones)), s->TreeView1);
    EXPECT_EQ(basGlobal::PendingDropAction, "DropRemove");
    settle();
    EXPECT_EQ(listRows("tblMailListHouseHold"), 0);
    EXPECT_EQ(shape(s->TreeView2), "");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MailListsScreen, AddAllTwiceLeavesOneRowEachAndRemoveAllEmptiesTheList)
{
    AddressData::PutOnList(list, smith, {smithMembers[0]});
    data().execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
                   {list, smith, "The Smiths"});
    MailLists *s = open("Wedding");
    click(s->imgSave[3]);
    click(s->imgSave[3]);
    const long long households = count("SELECT count(*) FROM tblHouseHold");
    const long long members = count("SELECT count(*) FROM tblMember");
    EXPECT_EQ(listRows("tblMailListHouseHold"), households);
    EXPECT_EQ(listRows("tblMailListMember"), members);
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT MemberID FROM tblMailListMember WHERE MailListID = ? "
                    "GROUP BY MemberID HAVING count(*) > 1)",
                    {list}),
              0);
    EXPECT_EQ(shape(s->TreeView1), "");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 6 people and 3 envelopes in this list.");
    EXPECT_TRUE(changedColumn());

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
    const long long households = count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = 14");
    const long long members = count("SELECT count(*) FROM tblMailListMember WHERE MailListID = 14");
    MailLists *s = open("Sample List");
    ASSERT_EQ(s->txtMaillistID->text(), "14");
    const QString single = "This list cannot be changed. \r\nYou can start a new list by pressing the 'Add New List' "
                           "button\r\nor select a different list.";
    const QString bulk = "This list cannot be changed. \r\nTo start a new list press the Create New List button\r\n"
                         "To select a different list use the combobox under the Tips window";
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
    EXPECT_EQ(basGlobal::ListsChangedFlag, "OK");
}

TEST_F(MailListsScreen, SavingRenamesAtOnceAndANewListSavesWithItsNameAlone)
{
    MailLists *s = open("Wedding");
    s->txtListName->setFocus();
    s->txtListName->selectAll();
    QTest::keyClicks(s->txtListName, "Rehearsal");
    EXPECT_TRUE(s->imgSave[0]->isVisible());
    click(s->imgSave[0]);
    EXPECT_EQ(s->cboMailLists->currentText(), "Rehearsal");
    EXPECT_EQ(s->cboMailLists->findText("Wedding"), -1);
    EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed");

    click(s->imgSave[2]);
    EXPECT_EQ(s->txtMaillistID->text(), "0");
    EXPECT_EQ(s->TreeView1->topLevelItemCount(), 0);
    EXPECT_FALSE(s->imgSave[0]->isVisible());
    QTest::keyClicks(s->txtListName, "Brunch");
    click(s->imgSave[0]);
    EXPECT_EQ(s->cboMailLists->currentText(), "Brunch");
    const QString key = s->txtMaillistID->text();
    EXPECT_NE(key, "0");
    EXPECT_EQ(data().queryValue("SELECT MailListOwner FROM tblMailList WHERE MailListID = ?", {key.toInt()}), db::Value(""));
    EXPECT_EQ(s->TreeView1->topLevelItemCount(), 3);
    EXPECT_EQ(s->TreeView2->topLevelItemCount(), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MailListsScreen, TheRecordShowsItsTextsFromTheirStartWithItsCaptionsBetweenThePanels)
{
    const QString longDescription = QStringLiteral("Für die Trauung & das Essen: \"Müller-O'Neil\" und alle, ") +
                                    QString(120, QLatin1Char('W'));
    data().execute("UPDATE tblMailList SET MailListOwner = ?, MailListDescription = ? WHERE MailListID = ?",
                   {QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWW"), longDescription, list});
    MailLists *s = open();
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
            const int caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            EXPECT_GE(caret, 0);
            EXPECT_LE(caret, 6);
        }
    }
    EXPECT_EQ(s->txtDescription->text(), longDescription);

    for (QLabel *caption : {s->lblListName, s->lblOwner, s->lblDescription}) {
        SCOPED_TRACE(caption->text().toStdString());
        EXPECT_FALSE(caption->geometry().intersects(s->Shape4->geometry()));
        EXPECT_FALSE(caption->geometry().intersects(s->HouseHoldBack->geometry()));
        EXPECT_LT(caption->geometry().right(), s->txtListName->geometry().left());
        // Whole even in bold, as while its box has the focus.
        QFont bold = caption->font();
        bold.setBold(true);
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(caption->text()), caption->contentsRect().width());
    }
}

TEST_F(MailListsScreen, AnEmptyNameIsRefusedAndCancelBringsBackTheList)
{
    MailLists *s = open("Wedding");
    const long long lists = count("SELECT count(*) FROM tblMailList");
    click(s->imgSave[2]);
    boxes.answer(ui::Answer::OK);
    click(s->imgSave[0]);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "You must enter a list name before you can save this record\r\nor press the Cancel to undo the changes.");
    EXPECT_EQ(boxes.shown[0].title, "List name needed");
    EXPECT_EQ(count("SELECT count(*) FROM tblMailList"), lists);
    EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed");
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
        ASSERT_EQ(s->txtListName->text(), c.typed);
        boxes.answer(ui::Answer::OK);
        click(s->imgSave[0]);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "List name needed");
        EXPECT_EQ(count("SELECT count(*) FROM tblMailList"), lists);
        EXPECT_EQ(count("SELECT count(*) FROM tblMailList WHERE trim(MailListName) = ''"), 0);
        EXPECT_EQ(data().queryValue("SELECT MailListName FROM tblMailList WHERE MailListID = ?", {list}),
                  db::Value("Wedding"));
        click(s->imgSave[1]);
        EXPECT_EQ(s->txtListName->text(), "Wedding");
    }
    // A name with blanks around it is a name, kept as typed.
    s->txtListName->selectAll();
    QTest::keyClicks(s->txtListName, " Brunch ");
    click(s->imgSave[0]);
    EXPECT_EQ(data().queryValue("SELECT MailListName FROM tblMailList WHERE MailListID = ?", {list}),
              db::Value(" Brunch "));
}

// Two lists never share a name: a name another list has, read without regard to case or the
// blanks around it, is refused and nothing is written; a list may take its own name in other
// letters.
TEST_F(MailListsScreen, ANameAnotherListHasIsRefusedWhateverItsLettersAndNothingIsWritten)
{
    AddressData::AddList(QStringLiteral("Åsa's Party"));
    data().execute(QStringLiteral("UPDATE tblMailList SET Changed = 0"));
    MailLists *s = open("Wedding");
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
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("There is already a list named \"") + QString::fromUtf8(c.taken) +
                                           QStringLiteral("\".\r\nGive this list another name, or press the Cancel "
                                                          "to undo the changes."));
        EXPECT_EQ(lists(), before);
        EXPECT_EQ(s->txtListName->text(), QString::fromUtf8(c.typed)) << "the name typed stays to be mended";
        EXPECT_TRUE(s->imgSave[0]->isVisible());
        click(s->imgSave[1]);
        EXPECT_EQ(s->txtListName->text(), "Wedding");
    }
    for (int i = 0; i < s->cboMailLists->count(); ++i)
        for (int j = i + 1; j < s->cboMailLists->count(); ++j)
            EXPECT_NE(s->cboMailLists->itemText(i).toLower(), s->cboMailLists->itemText(j).toLower());

    // Its own name in other letters is still its name.
    boxes.shown.clear();
    s->txtListName->setFocus();
    s->txtListName->selectAll();
    QTest::keyClicks(s->txtListName, "WEDDING");
    click(s->imgSave[0]);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(data().queryValue("SELECT MailListName FROM tblMailList WHERE MailListID = ?", {list}),
              db::Value("WEDDING"));
}

TEST_F(MailListsScreen, TheSmallStatesShowWhatIsSo)
{
    AddressData::PutOnList(list, jones, {jonesMembers[0], jonesMembers[1]});
    MailLists *s = open("Wedding");

    // After a single add the second tree stands rebuilt and collapsed, and its pair says so.
    click(s->Option3[0]);
    ASSERT_TRUE(node(s->TreeView2, "h" + QString::number(jones))->isExpanded());
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView1, node(s->TreeView1, "m" + QString::number(smithMembers[0])));
    ASSERT_EQ(shape(s->TreeView2), "Jones(Bob,Ann) Smith(John)");
    for (int i = 0; i < s->TreeView2->topLevelItemCount(); ++i)
        EXPECT_FALSE(s->TreeView2->topLevelItem(i)->isExpanded()) << i;
    EXPECT_TRUE(s->Option3[1]->isChecked());
    EXPECT_FALSE(s->Option3[0]->isChecked());

    // A new list is none of the stored ones and holds nobody; Cancel brings the list back.
    click(s->imgSave[2]);
    EXPECT_EQ(s->TreeView2->topLevelItemCount(), 0);
    EXPECT_EQ(s->cboMailLists->currentText(), "");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "0 envelopes in this list.");
    click(s->imgSave[2]);
    click(s->imgSave[1]);
    EXPECT_EQ(s->cboMailLists->currentText(), "Wedding");
    EXPECT_EQ(s->txtListName->text(), "Wedding");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 3 people and 2 envelopes in this list.");

    // A group typed in small letters reads as the group the tree is filtered by.
    household(QStringLiteral("Stone"), {{"Sue", Head}});
    choose(s, "Wedding");
    s->cboABC->setFocus();
    s->cboABC->comboBox()->lineEdit()->selectAll();
    QTest::keyClicks(s->cboABC->comboBox()->lineEdit(), "st");
    EXPECT_EQ(s->cboABC->Text(), "ST");
    EXPECT_EQ(s->cboABC->ListIndex(), 7);
    EXPECT_EQ(shape(s->TreeView1), "Sample, John and Mary(John,Mary) Smith(Mary) Stone(Sue)");
}

// Both trees as the user sees them: nodes in order with key, text and picture, which are
// open, which is chosen, where each stands scrolled, the count and the option pairs.
QString screenState(MailLists *s)
{
    QStringList parts;
    for (ListTree *tree : {s->TreeView1, s->TreeView2}) {
        buildMembers(tree);
        QStringList nodes;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            nodes << ui::TreeView::nodeKey(*it) + QLatin1Char(':') + (*it)->text(0) + QLatin1Char(':') +
                         ui::TreeView::pictureKey(*it) + ((*it)->isExpanded() ? QStringLiteral("+") : QString());
        parts << nodes.join(QLatin1Char(' '))
              << QStringLiteral("chosen ") + ui::TreeView::nodeKey(tree->currentItem())
              << QStringLiteral("scrolled ") + QString::number(tree->verticalScrollBar()->value());
    }
    parts << s->lblCountEnvelopes->text() << QString::number(s->Option2[1]->isChecked())
          << QString::number(s->Option3[1]->isChecked());
    return parts.join(QLatin1Char('\n'));
}

TEST_F(MailListsScreen, ASingleAddOrRemoveShowsWhatARebuildOfBothTreesShows)
{
    // Names that sort by their letters as read, a missing name and an empty one, a household
    // of the list without member rows, and enough households for the trees to scroll.
    std::vector<std::int32_t> aberg, stone;
    const std::int32_t accented = household(QStringLiteral("Åberg"), {{"Åsa", Daughter}, {"Olof", Head}}, &aberg);
    household(QStringLiteral("Aberg"), {{"Al", Head}});
    const std::int32_t unnamed = household(QStringLiteral("x"), {{"Nil", Son}});
    data().execute("UPDATE tblHouseHold SET HouseHoldName = NULL WHERE HouseHoldID = ?", {unnamed});
    household(QString(), {{"Emmy", Head}});
    const std::int32_t stones = household(QStringLiteral("stone"), {{"Sue", Head}, {"Sam", Son}}, &stone);
    const std::int32_t bare = household(QStringLiteral("Bare"), {});
    for (int i = 0; i < 40; ++i)
        household(QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0')), {{"Pat", Head}});
    AddressData::PutOnList(list, smith, {smithMembers[0], smithMembers[1]});
    AddressData::PutOnList(list, accented, {aberg[0]});
    AddressData::PutOnList(list, stones, {stone[0], stone[1]});
    AddressData::PutOnList(list, bare, {});
    MailLists *s = open("Wedding");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    auto key = [](char kind, std::int32_t id) { return QString(QLatin1Char(kind)) + QString::number(id); };
    struct Case {
        const char *name;
        int filter;
        ListTree *tree;
        QString node;
    };
    const Case cases[] = {
        {"a member off, its household staying, the list's bare household going with the clean-up", 0, s->TreeView2,
         key('m', smithMembers[0])},
        {"the last member off, its household with it", 0, s->TreeView2, key('m', smithMembers[1])},
        {"a household off under a filter that shows it", 7, s->TreeView2, key('h', stones)},
        {"a member on whose household is partly on", 0, s->TreeView1, key('m', aberg[1])},
        {"a household on", 0, s->TreeView1, key('h', jones)},
        {"a household off under a filter that hides it", 1, s->TreeView2, key('h', jones)},
        {"a whole household on, sorted among the accented names", 0, s->TreeView1, key('h', stones)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        s->cboABC->setListIndex(c.filter);
        // Some of each tree opened and scrolled, as a user leaves them.
        click(s->Option2[0]);
        click(s->Option3[0]);
        s->TreeView1->verticalScrollBar()->setValue(s->TreeView1->verticalScrollBar()->maximum());
        s->TreeView2->verticalScrollBar()->setValue(s->TreeView2->verticalScrollBar()->maximum());
        QTreeWidgetItem *n = node(c.tree, c.node);
        ASSERT_NE(n, nullptr);
        boxes.answer(ui::Answer::Yes);
        doubleClick(c.tree, n);
        ASSERT_EQ(boxes.unanswered, 0);
        s->repaint();
        // An add changes the first tree in place: it keeps its open nodes and its place, which
        // a rebuild would not.
        if (c.tree == s->TreeView1) {
            click(s->Option2[1]);
            s->TreeView1->setCurrentItem(nullptr);
            s->TreeView1->scrollToTop();
        }
        const QString shown = screenState(s);
        s->PopulateTrees();
        EXPECT_EQ(shown.toStdString(), screenState(s).toStdString());
    }
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = ? AND HouseholdID = ?", {list, bare}),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM ztempMailListMembers"), listRows("tblMailListMember"));
}

TEST_F(MailListsScreen, ShowingTheScreenAgainShowsWhatARebuildShowsWhoeverWroteMeanwhile)
{
    AddressData::PutOnList(list, jones, {jonesMembers[0]});
    MailLists *s = open("Wedding");
    struct Case {
        const char *name;
        std::function<void()> meanwhile;
        const char *newcomer; // a household the first tree shows afterwards
    };
    const Case cases[] = {
        {"nothing written", [] {}, nullptr},
        {"a phone changed, which no tree shows",
         [] { data().execute("UPDATE tblHouseHold SET HomePhone = '5550100' WHERE HouseHoldName = 'Smith'"); },
         nullptr},
        {"a household entered by this program", [] { household(QStringLiteral("Abbott"), {{"Amy", Head}}); },
         "Abbott"},
        {"a household written by another program",
         [] {
             auto other = db::Connection::open(basGlobal::DataDb->path());
             other->execute("INSERT INTO tblHouseHold (HouseHoldName) VALUES ('Aaron')");
             other->execute("INSERT INTO tblMember (HouseholdID, FirstName, Relationship) VALUES (?, 'Ada', 5)",
                            {other->lastInsertRowId()});
         },
         "Aaron"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        click(s->Option2[0]);
        click(s->Option3[0]);
        s->TreeView1->setCurrentItem(s->TreeView1->topLevelItem(1));
        s->hide();
        c.meanwhile();
        s->show();
        const QString shown = screenState(s);
        if (c.newcomer) {
            EXPECT_EQ(s->TreeView1->topLevelItem(0)->text(0), c.newcomer);
        }
        s->PopulateTrees();
        EXPECT_EQ(shown.toStdString(), screenState(s).toStdString());
        // The nodes kept from before stand as those of a screen opened afresh.
        MailLists fresh;
        fresh.Form_Load();
        choose(&fresh, "Wedding");
        fresh.show();
        EXPECT_EQ(shown.toStdString(), screenState(&fresh).toStdString());
    }
}

TEST_F(MailListsScreen, DeleteAsksFirstAndTakesTheListsRowsWithIt)
{
    AddressData::PutOnList(list, smith, {smithMembers[0]});
    MailLists *s = open("Wedding");
    boxes.answer(ui::Answer::No);
    click(s->imgDelete[0]);
    EXPECT_EQ(boxes.shown.at(0).text, "Are you sure you want to delete the Wedding Maillist?");
    EXPECT_EQ(boxes.shown.at(0).title, "Delete confirmation");
    EXPECT_EQ(count("SELECT count(*) FROM tblMailList WHERE MailListID = ?", {list}), 1);
    EXPECT_EQ(basGlobal::ListsChangedFlag, "OK");
    boxes.answer(ui::Answer::Yes);
    click(s->imgDelete[0]);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailList WHERE MailListID = ?", {list}), 0);
    EXPECT_EQ(listRows("tblMailListHouseHold"), 0);
    EXPECT_EQ(listRows("tblMailListMember"), 0);
    EXPECT_EQ(s->cboMailLists->currentText(), "Sample List");
    EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed");
}

TEST_F(MailListsScreen, TheFilterShowsTheHouseholdsOfItsInitialsInEitherCase)
{
    household(QStringLiteral("taylor"), {{"Tim", Head}});
    household(QStringLiteral("Stone"), {{"Sue", Head}});
    household(QStringLiteral("Adams"), {{"Al", Head}});
    MailLists *s = open("Wedding");
    struct Case {
        int group;
        const char *shown;
    };
    const Case cases[] = {{7, "Sample, John and Mary Smith Stone taylor"}, {1, "Adams"}, {4, "Jones"}, {9, ""},
                          {0, "Adams Jones Sample, John and Mary Smith Stone taylor"}};
    for (const Case &c : cases) {
        s->cboABC->setListIndex(c.group);
        QStringList names;
        for (int i = 0; i < s->TreeView1->topLevelItemCount(); ++i)
            names << s->TreeView1->topLevelItem(i)->text(0);
        EXPECT_EQ(names.join(' '), c.shown) << c.group;
    }
    // Choosing a list puts the filter back to "ALL"; filtering keeps the record boxes' edits.
    s->cboABC->setListIndex(1);
    s->txtOwner->setText("edited");
    s->cboABC->setListIndex(2);
    EXPECT_EQ(s->txtOwner->text(), "edited");
    choose(s, "Wedding");
    EXPECT_EQ(s->cboABC->Text(), "ALL");
}

TEST_F(MailListsScreen, OneBadRowNeverTruncatesATree)
{
    // A household on the list with an empty name has no node: its member is left out, the rest load.
    const std::int32_t nameless = household(QString(), {{"Nat", Head}});
    AddressData::PutOnList(list, nameless, {});
    data().execute("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) "
                   "SELECT ?, ?, MemberID FROM tblMember WHERE HouseholdID = ?",
                   {list, nameless, nameless});
    AddressData::PutOnList(list, smith, {smithMembers[0], smithMembers[1]});
    MailLists *s = open("Wedding");
    EXPECT_EQ(shape(s->TreeView2), "Smith(John,Mary)");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 2 people and 1 envelopes in this list.");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MailListsScreen, TheTreesRebuildWhenTheScreenIsShownAgain)
{
    MailLists *s = open("Wedding");
    s->hide();
    household(QStringLiteral("Abbott"), {{"Amy", Head}});
    s->show();
    EXPECT_EQ(s->TreeView1->topLevelItem(0)->text(0), "Abbott");
}

TEST_F(MailListsScreen, TheNextVisitToThePrintScreenReloadsItAfterEveryChange)
{
    auto &sm = ui::ScreenManager::instance();
    AddressData::PutOnList(list, jones, {jonesMembers[0]});
    sm.load(QStringLiteral("PrintEnvelopes"));
    MailLists *s = open("Wedding");
    const std::function<void()> changes[] = {
        [&] {
            boxes.answer(ui::Answer::Yes);
            doubleClick(s->TreeView1, node(s->TreeView1, "m" + QString::number(smithMembers[0])));
        },
        [&] {
            boxes.answer(ui::Answer::Yes);
            doubleClick(s->TreeView2, node(s->TreeView2, "m" + QString::number(smithMembers[0])));
        },
        [&] {
            drag(s->TreeView1, node(s->TreeView1, "h" + QString::number(smith)), s->TreeView2);
            settle();
        },
        [&] {
            drag(s->TreeView2, node(s->TreeView2, "h" + QString::number(smith)), s->TreeView1);
            settle();
        },
        [&] { click(s->imgSave[3]); },
        [&] { click(s->imgSave[4]); },
    };
    int i = 0;
    for (const auto &change : changes) {
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        change();
        EXPECT_EQ(basGlobal::ListsChangedFlag, "Changed") << i;
        auto *print = dynamic_cast<TaskScreen *>(sm.find("PrintEnvelopes"));
        const int loads = print->loads;
        click(s->bar->picButton[2]);
        EXPECT_EQ(print->loads, loads + 1) << i;
        EXPECT_EQ(basGlobal::ListsChangedFlag, "OK") << i;
        ASSERT_TRUE(sm.find("PrintEnvelopes")->isVisible());
        sm.show(QStringLiteral("MailLists"));
        sm.find("PrintEnvelopes")->hide();
        ++i;
    }
}

TEST_F(MailListsScreen, AFailingStoreIsLoggedShownOnceAndLeavesTheScreenUsable)
{
    MailLists *s = open("Wedding");
    data().execute(QStringLiteral("DROP TABLE ztempMailListMembers"));
    boxes.answer(ui::Answer::OK);
    choose(s, "Wedding");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("error :")) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM tblErrorLog WHERE Routine = 'PopulateTrees' AND Form = 'MailLists'"), 1);
    EXPECT_TRUE(s->TreeView1->isVisible());
    EXPECT_TRUE(s->TreeView2->isVisible());
    data().execute(QStringLiteral("CREATE TABLE ztempMailListMembers (MailListID INTEGER, MemberID INTEGER, "
                                  "HouseholdID INTEGER)"));
    choose(s, "Wedding");
    EXPECT_EQ(s->TreeView1->topLevelItemCount(), 3);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

} // namespace
