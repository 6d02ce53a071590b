/*
 * Checks that the mail lists screen's two trees, envelope count and option pairs show what a full
 * rebuild shows. The cases are a single add or remove, a switch of list, the screen shown again,
 * and writes from elsewhere. screenState turns all a user sees of both trees into one string. Most
 * tests take it, call PopulateTrees, and take it again, so any difference between an in-place
 * change and a rebuild fails as a text mismatch. Other tests cover the delete question, the
 * initial-letter filter, rows that cannot load, reloading the print screen after each change to a
 * list, and a store that fails.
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

TEST_F(MailListsScreen, TheSmallStatesShowWhatIsSo)
{
    AddressData::PutOnList(list, jones, {jonesMembers[0], jonesMembers[1]});
    MailLists *s = open("Wedding");

    // After a single add the second tree stands rebuilt and collapsed, and its pair says so.
    click(s->Option3[0]);
    // Option3[0] opens the households of the second tree, as the check on Jones shows.
    ASSERT_TRUE(node(s->TreeView2, "h" + QString::number(jones))->isExpanded());
    boxes.answer(ui::Answer::Yes);
    // Answered Yes, this double-click adds John from the first tree.
    doubleClick(s->TreeView1, node(s->TreeView1, "m" + QString::number(smithMembers[0])));
    // Jones with Bob and Ann, and now Smith with the John just added.
    ASSERT_EQ(shape(s->TreeView2), "Jones(Bob,Ann) Smith(John)");
    for (int i = 0; i < s->TreeView2->topLevelItemCount(); ++i)
        EXPECT_FALSE(s->TreeView2->topLevelItem(i)->isExpanded()) << i;
    // After the add, the second tree's pair has moved to its other option, matching the closed
    // nodes.
    EXPECT_TRUE(s->Option3[1]->isChecked());
    EXPECT_FALSE(s->Option3[0]->isChecked());

    // A new list is none of the stored ones and holds nobody; Cancel brings the list back.
    click(s->imgSave[2]);
    EXPECT_EQ(s->TreeView2->topLevelItemCount(), 0);
    EXPECT_EQ(s->cboMailLists->currentText(), "");
    EXPECT_EQ(s->lblCountEnvelopes->text(), "0 envelopes in this list.");
    // Add New List on an already new record, then Cancel, still brings back Wedding.
    click(s->imgSave[2]);
    click(s->imgSave[1]);
    EXPECT_EQ(s->cboMailLists->currentText(), "Wedding");
    EXPECT_EQ(s->txtListName->text(), "Wedding");
    // Three people: the two Joneses put on above and John added by the double-click.
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 3 people and 2 envelopes in this list.");

    // A group typed in small letters reads as the group the tree is filtered by.
    household(QStringLiteral("Stone"), {{"Sue", Head}});
    choose(s, "Wedding");
    s->cboABC->setFocus();
    s->cboABC->comboBox()->lineEdit()->selectAll();
    // "st" typed in small letters is read as the group "ST", at index 7.
    QTest::keyClicks(s->cboABC->comboBox()->lineEdit(), "st");
    EXPECT_EQ(s->cboABC->Text(), "ST");
    EXPECT_EQ(s->cboABC->ListIndex(), 7);
    // Group 7 lists the S households, Sample among them.
    EXPECT_EQ(shape(s->TreeView1), "Sample, John and Mary(John,Mary) Smith(Mary) Stone(Sue)");
}

// Both trees as the user sees them: nodes in order with key, text and picture, which are
// open, which is chosen, where each stands scrolled, the count and the option pairs.
QString screenState(MailLists *s)
{
    QStringList parts;
    for (ListTree *tree : {s->TreeView1, s->TreeView2}) {
        // Called on each tree before its nodes are read.
        buildMembers(tree);
        QStringList nodes;
        // The iterator walks every node, children of closed nodes included, so hidden members are
        // compared too.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            nodes << ui::TreeView::nodeKey(*it) + QLatin1Char(':') + (*it)->text(0) + QLatin1Char(':') +
                         ui::TreeView::pictureKey(*it) + ((*it)->isExpanded() ? QStringLiteral("+") : QString());
        // The key of the chosen node and the scroll position, since a rebuild could reset either.
        parts << nodes.join(QLatin1Char(' '))
              << QStringLiteral("chosen ") + ui::TreeView::nodeKey(tree->currentItem())
              << QStringLiteral("scrolled ") + QString::number(tree->verticalScrollBar()->value());
    }
    // The count label and the second option of each pair.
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
    // The name is set to NULL after the insert to give a missing name, as against the empty one in
    // the next household.
    data().execute("UPDATE tblHouseHold SET HouseHoldName = NULL WHERE HouseHoldID = ?", {unnamed});
    household(QString(), {{"Emmy", Head}});
    const std::int32_t stones = household(QStringLiteral("stone"), {{"Sue", Head}, {"Sam", Son}}, &stone);
    const std::int32_t bare = household(QStringLiteral("Bare"), {});
    // Zero-padded, so the 40 guests sort by number and push the trees past one screen.
    for (int i = 0; i < 40; ++i)
        household(QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0')), {{"Pat", Head}});
    AddressData::PutOnList(list, smith, {smithMembers[0], smithMembers[1]});
    AddressData::PutOnList(list, accented, {aberg[0]});
    AddressData::PutOnList(list, stones, {stone[0], stone[1]});
    // A household on the list with no member rows.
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
        // Filter 7 shows the S households and 1 the A ones, so the Jones case removes a household
        // the filter hides.
        s->cboABC->setListIndex(c.filter);
        // Some of each tree opened and scrolled, as a user leaves them.
        click(s->Option2[0]);
        click(s->Option3[0]);
        // Scrolled to the bottom, so a rebuild that jumped back to the top would not match.
        s->TreeView1->verticalScrollBar()->setValue(s->TreeView1->verticalScrollBar()->maximum());
        s->TreeView2->verticalScrollBar()->setValue(s->TreeView2->verticalScrollBar()->maximum());
        QTreeWidgetItem *n = node(c.tree, c.node);
        ASSERT_NE(n, nullptr);
        boxes.answer(ui::Answer::Yes);
        doubleClick(c.tree, n);
        // Every queued answer was used, so the question was asked and answered.
        ASSERT_EQ(boxes.unanswered, 0);
        s->repaint();
        // An add changes the first tree in place: it keeps its open nodes and its place, which
        // a rebuild would not.
        if (c.tree == s->TreeView1) {
            // Before the compare, the first tree is closed, unchosen and scrolled to the top,
            // which is the state a rebuild gives it.
            click(s->Option2[1]);
            s->TreeView1->setCurrentItem(nullptr);
            s->TreeView1->scrollToTop();
        }
        const QString shown = screenState(s);
        s->PopulateTrees();
        EXPECT_EQ(shown.toStdString(), screenState(s).toStdString());
    }
    // The household on the list with no members was taken off by the clean-up.
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = ? AND HouseholdID = ?", {list, bare}),
              0);
    // The scratch table holds as many rows as the list's member rows.
    EXPECT_EQ(count("SELECT count(*) FROM ztempMailListMembers"), listRows("tblMailListMember"));
}

TEST_F(MailListsScreen, ASingleRemovalRightAfterAnotherListWasShownShowsWhatARebuildShows)
{
    // The other list files John under the Joneses, so a scratch copy left as that list's
    // would hide him from the first tree once he is taken off this one.
    const std::int32_t shower = AddressData::AddList(QStringLiteral("Shower"));
    AddressData::PutOnList(shower, jones, {});
    // John, a Smith, is filed under the Jones household on Shower by a direct insert.
    data().execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (?, ?, ?)"),
                   {shower, jones, smithMembers[0]});
    AddressData::PutOnList(list, smith, {smithMembers[0], smithMembers[1]});
    MailLists *s = open("Wedding");
    // Shower is shown just before Wedding, so its rows are the ones last loaded.
    choose(s, "Shower");
    choose(s, "Wedding");
    click(s->Option3[0]);
    QTreeWidgetItem *john = node(s->TreeView2, QStringLiteral("m") + QString::number(smithMembers[0]));
    ASSERT_NE(john, nullptr);
    boxes.answer(ui::Answer::Yes);
    doubleClick(s->TreeView2, john);
    ASSERT_EQ(boxes.unanswered, 0);
    // John has gone from the second tree.
    ASSERT_EQ(node(s->TreeView2, QStringLiteral("m") + QString::number(smithMembers[0])), nullptr);
    const QString shown = screenState(s);
    // John must still appear, back in the first tree.
    EXPECT_TRUE(shown.contains(QStringLiteral("John"))) << shown.toStdString();
    s->PopulateTrees();
    EXPECT_EQ(shown.toStdString(), screenState(s).toStdString());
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
             // A second connection to the same file, so these writes go past this program's own
             // helpers.
             auto other = db::Connection::open(basGlobal::DataDb->path());
             other->execute("INSERT INTO tblHouseHold (HouseHoldName) VALUES ('Aaron')");
             // The member is put under the household just inserted.
             other->execute("INSERT INTO tblMember (HouseholdID, FirstName, Relationship) VALUES (?, 'Ada', 5)",
                            {other->lastInsertRowId()});
         },
         "Aaron"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        click(s->Option2[0]);
        click(s->Option3[0]);
        // The second top node is chosen, so a lost choice would show in the compare.
        s->TreeView1->setCurrentItem(s->TreeView1->topLevelItem(1));
        s->hide();
        // The write falls between hide and show, and show must reread the trees.
        c.meanwhile();
        s->show();
        const QString shown = screenState(s);
        if (c.newcomer) {
            // Aaron and Abbott sort first, proving the first tree was reread.
            EXPECT_EQ(s->TreeView1->topLevelItem(0)->text(0), c.newcomer);
        }
        s->PopulateTrees();
        EXPECT_EQ(shown.toStdString(), screenState(s).toStdString());
        // The nodes kept from before stand as those of a screen opened afresh.
        MailLists fresh;
        // A screen opened afresh on Wedding must show the same state as the screen that was
        // reused.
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
    // No first: the list and the flag must stay as they were.
    boxes.answer(ui::Answer::No);
    click(s->imgDelete[0]);
    EXPECT_EQ(boxes.shown.at(0).text, "Are you sure you want to delete the Wedding Maillist?");
    EXPECT_EQ(boxes.shown.at(0).title, "Delete confirmation");
    EXPECT_EQ(count("SELECT count(*) FROM tblMailList WHERE MailListID = ?", {list}), 1);
    EXPECT_EQ(basGlobal::ListsChangedFlag, "OK");
    // Yes removes the list along with its household and member rows, and sets the flag.
    boxes.answer(ui::Answer::Yes);
    click(s->imgDelete[0]);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailList WHERE MailListID = ?", {list}), 0);
    EXPECT_EQ(listRows("tblMailListHouseHold"), 0);
    EXPECT_EQ(listRows("tblMailListMember"), 0);
    // With Wedding gone, the screen shows Sample List.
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
    // Lower-case "taylor" falls in the same group as the capitalised names. Group 9 holds nobody
    // here, and group 0 holds everyone.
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
    // Set while filtered, to check that moving the filter keeps edits in the record boxes.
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
    // Smith loads in full despite the nameless household.
    EXPECT_EQ(shape(s->TreeView2), "Smith(John,Mary)");
    // Two people in one envelope, and no error box.
    EXPECT_EQ(s->lblCountEnvelopes->text(), "There are 2 people and 1 envelopes in this list.");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MailListsScreen, TheTreesRebuildWhenTheScreenIsShownAgain)
{
    MailLists *s = open("Wedding");
    s->hide();
    household(QStringLiteral("Abbott"), {{"Amy", Head}});
    s->show();
    // Abbott sorts before everyone, so it being first shows the household added while hidden.
    EXPECT_EQ(s->TreeView1->topLevelItem(0)->text(0), "Abbott");
}

TEST_F(MailListsScreen, TheNextVisitToThePrintScreenReloadsItAfterEveryChange)
{
    auto &sm = ui::ScreenManager::instance();
    AddressData::PutOnList(list, jones, {jonesMembers[0]});
    // Loaded before any change, so the tests can count its loads.
    sm.load(QStringLiteral("PrintEnvelopes"));
    MailLists *s = open("Wedding");
    // Six changes: add and remove by double-click, drag on and drag off, Add All and Remove All.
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
            // The drag is left to finish before the flag is checked.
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
        // This navigation bar button opens PrintEnvelopes. Each change must make it load again
        // exactly once and reset the flag.
        click(s->bar->picButton[2]);
        EXPECT_EQ(print->loads, loads + 1) << i;
        EXPECT_EQ(basGlobal::ListsChangedFlag, "OK") << i;
        ASSERT_TRUE(sm.find("PrintEnvelopes")->isVisible());
        // Back to MailLists with the print screen hidden, so each change starts the same way.
        sm.show(QStringLiteral("MailLists"));
        sm.find("PrintEnvelopes")->hide();
        ++i;
    }
}

TEST_F(MailListsScreen, AFailingStoreIsLoggedShownOnceAndLeavesTheScreenUsable)
{
    MailLists *s = open("Wedding");
    // Renaming the member table makes the tree load fail.
    data().execute(QStringLiteral("ALTER TABLE tblMailListMember RENAME TO tblMailListMemberAway"));
    boxes.answer(ui::Answer::OK);
    choose(s, "Wedding");
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The error box text begins "error :".
    EXPECT_TRUE(boxes.shown[0].text.startsWith("error :")) << boxes.shown[0].text.toStdString();
    // Logged once under PopulateTrees and MailLists.
    EXPECT_EQ(count("SELECT count(*) FROM tblErrorLog WHERE Routine = 'PopulateTrees' AND Form = 'MailLists'"), 1);
    EXPECT_TRUE(s->TreeView1->isVisible());
    EXPECT_TRUE(s->TreeView2->isVisible());
    // With the table back, the trees load again, and no second error box appears.
    data().execute(QStringLiteral("ALTER TABLE tblMailListMemberAway RENAME TO tblMailListMember"));
    choose(s, "Wedding");
    EXPECT_EQ(s->TreeView1->topLevelItemCount(), 3);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

} // namespace
