// The mail-list manager on a data file of 10,000 households: filling both trees for a list that
// holds half of them, the screen shown and painted, one household taken off a list that holds
// them all, and Add All on an empty list.
#include "Painted.h"
#include "SampleData.h"
#include "guests/ListTree.h"
#include "guests/MailLists.h"
#include "guests/basMailLists.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TreeView.h"
#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QFile>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace
{

const QString kStage = QStringLiteral(VL_STAGE_DIR);

struct Folder {
    QTemporaryDir dir;
    std::int32_t half = 0;  // a list holding every other household with its members
    std::int32_t empty = 0; // a list holding nobody
    std::int32_t whole = 0; // a list holding every household with its members

    Folder()
    {
        for (const char *name : {"AppInfo.ini", "Data_Empty.mdb", "VLTips.mdb", "House.gif", "HeadOfHouse.gif",
                                 "GreenMan.gif", "RedGirl.gif"})
            QFile::copy(kStage + QLatin1Char('/') + QString::fromLatin1(name),
                        dir.filePath(QString::fromLatin1(name)));
        SampleData::Write(dir.filePath(QStringLiteral("Data_Empty.mdb")), dir.path(), 10000);
        basUtilities::SetAppFolderForTests(dir.path());
        BasVersions::UpgradeDatabase();
        basUtilities::OpenDataDb();
        auto &c = *basGlobal::DataDb;
        half = basMailLists::SaveList(0, {QStringLiteral("Half"), QString(), QString()});
        empty = basMailLists::SaveList(0, {QStringLiteral("Empty"), QString(), QString()});
        whole = basMailLists::SaveList(0, {QStringLiteral("Whole"), QString(), QString()});
        // About 24,000 members: a third child in the first 3,000 households that have members.
        c.execute(QStringLiteral("INSERT INTO tblMember (HouseholdID, FirstName, LastName, Sex, Relationship) "
                                 "SELECT HouseHoldID, 'Kit', 'Extra', 'F', 4 FROM tblHouseHold WHERE HouseHoldID IN "
                                 "(SELECT DISTINCT HouseholdID FROM tblMember ORDER BY HouseholdID LIMIT 3000)"));
        c.execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) SELECT ?, HouseHoldID "
                                 "FROM tblHouseHold WHERE HouseHoldID % 2 = 0"),
                  {half});
        c.execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) SELECT ?, "
                                 "HouseholdID, MemberID FROM tblMember WHERE HouseholdID % 2 = 0"),
                  {half});
        basMailLists::AddAll(whole);
    }

    static Folder &instance()
    {
        static Folder folder;
        return folder;
    }
};

void BM_FillBothTrees(benchmark::State &state)
{
    Folder &folder = Folder::instance();
    ui::ScriptedMessages messages;
    MailLists screen;
    screen.Form_Load();
    const int item = screen.cboMailLists->findData(folder.half);
    screen.cboMailLists->setCurrentIndex(item);
    for (auto _ : state)
        screen.cboMaillists_Click();
    state.counters["households"] = double(basGlobal::DataDb->queryValue("SELECT count(*) FROM tblHouseHold").toInt());
    state.counters["members"] = double(basGlobal::DataDb->queryValue("SELECT count(*) FROM tblMember").toInt());
    state.counters["tree1"] = screen.TreeView1->topLevelItemCount();
    state.counters["tree2"] = screen.TreeView2->topLevelItemCount();
}
BENCHMARK(BM_FillBothTrees)->Unit(benchmark::kMillisecond);

// The manager built and loaded hidden, as the start-up does (arg 0), and then shown, as the
// first visit does (arg 1). It opens on its first list by name, the empty one: every household
// is in the first tree.
void BM_LoadScreen(benchmark::State &state)
{
    Folder::instance();
    ui::ScriptedMessages messages;
    const bool shown = state.range(0) != 0;
    int roots = 0;
    for (auto _ : state) {
        auto screen = std::make_unique<MailLists>();
        screen->Form_Load();
        if (shown)
            screen->show();
        state.PauseTiming();
        roots = screen->TreeView1->topLevelItemCount() + screen->TreeView2->topLevelItemCount();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["households in the trees"] = roots;
}
BENCHMARK(BM_LoadScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The screen shown through the navigation (hidden first, as by the navigation away) on a list
// until both trees are painted: arg 0 the empty list, 1 the half, 2 the whole. The second arg
// is 0 for the first showing after the hidden load of the start-up, 1 for a showing again,
// 2 for a showing again after a household was saved meanwhile.
void BM_ShowScreen(benchmark::State &state)
{
    Folder &folder = Folder::instance();
    ui::ScriptedMessages messages;
    const std::int32_t lists[] = {folder.empty, folder.half, folder.whole};
    const std::int32_t list = lists[state.range(0)];
    const bool again = state.range(1) != 0;
    const bool written = state.range(1) == 2;
    std::unique_ptr<MailLists> screen;
    // Loaded hidden as the start-up loads it, with this list first: no tree is built yet.
    auto loadOnList = [&] {
        screen = std::make_unique<MailLists>();
        screen->Form_Load();
        screen->cboMailLists->setCurrentIndex(screen->cboMailLists->findData(list));
        screen->txtMaillistID->setText(QString::number(list));
    };
    if (again) {
        loadOnList();
        screen->show();
        PaintWatch{screen->TreeView1->viewport(), screen->TreeView2->viewport()}.wait();
    }
    int roots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (again) {
            screen->hide();
            if (written)
                basGlobal::DataDb->execute(QStringLiteral("UPDATE tblHouseHold SET HomePhone = HomePhone WHERE "
                                                          "HouseHoldID = (SELECT min(HouseHoldID) FROM tblHouseHold)"));
        } else {
            screen.reset();
            loadOnList();
        }
        QCoreApplication::processEvents();
        PaintWatch painted({screen->TreeView1->viewport(), screen->TreeView2->viewport()});
        state.ResumeTiming();
        screen->show();
        if (!painted.wait()) {
            state.SkipWithError("the trees were not painted");
            break;
        }
        state.PauseTiming();
        roots = screen->TreeView1->topLevelItemCount() + screen->TreeView2->topLevelItemCount();
        state.ResumeTiming();
    }
    state.counters["households in the trees"] = roots;
}
BENCHMARK(BM_ShowScreen)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// Another list chosen in the shown screen's chooser, as a hand chooses it, until both trees
// are painted: by turns the list that holds half the households and the one that holds them
// all. Arg 1: a household's phone is written before each choice, as an edit made meanwhile
// leaves the file; arg 2: a household is put on or taken off the half list before each
// choice, as a single add or removal does. Each run's time is its own; the slowest and the
// median are counters.
void BM_SwitchList(benchmark::State &state)
{
    Folder &folder = Folder::instance();
    ui::ScriptedMessages messages;
    MailLists screen;
    screen.Form_Load();
    screen.show();
    PaintWatch{screen.TreeView1->viewport(), screen.TreeView2->viewport()}.wait();
    const std::int32_t lists[] = {folder.half, folder.whole};
    std::vector<double> runs;
    int turn = 0;
    for (auto _ : state) {
        const int item = screen.cboMailLists->findData(lists[turn++ % 2]);
        if (state.range(0) == 2) {
            const std::int32_t first =
                basGlobal::DataDb->queryValue(QStringLiteral("SELECT min(HouseHoldID) FROM tblHouseHold")).toInt();
            basMailLists::ChangeOnList(folder.half, first, 0, turn % 4 < 2, nullptr);
        } else if (state.range(0) == 1)
            basGlobal::DataDb->execute(QStringLiteral("UPDATE tblHouseHold SET HomePhone = '555-01' || ? WHERE "
                                                      "HouseHoldID = (SELECT min(HouseHoldID) FROM tblHouseHold)"),
                                       {turn});
        PaintWatch painted({screen.TreeView1->viewport(), screen.TreeView2->viewport()});
        QElapsedTimer clock;
        clock.start();
        screen.cboMailLists->setCurrentIndex(item);
        Q_EMIT screen.cboMailLists->activated(item);
        if (!painted.wait()) {
            state.SkipWithError("the trees were not painted");
            break;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        runs.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    if (!messages.shown.empty())
        state.SkipWithError("a box was shown");
    std::sort(runs.begin(), runs.end());
    if (!runs.empty()) {
        state.counters["slowest ms"] = runs.back();
        state.counters["median ms"] = runs[runs.size() / 2];
    }
}
BENCHMARK(BM_SwitchList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// The screen loaded on the list that holds every household, shown and painted.
void showOnWholeList(MailLists &screen, const Folder &folder)
{
    screen.Form_Load();
    screen.cboMailLists->setCurrentIndex(screen.cboMailLists->findData(folder.whole));
    screen.cboMaillists_Click();
    screen.show();
    PaintWatch{screen.TreeView1->viewport(), screen.TreeView2->viewport()}.wait();
}

// One household taken off the list that holds them all (the question's Yes) until both trees
// are painted again; it is put back between the timed steps.
void BM_RemoveHousehold(benchmark::State &state)
{
    Folder &folder = Folder::instance();
    ui::ScriptedMessages messages;
    MailLists screen;
    showOnWholeList(screen, folder);
    int before = 0, after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTreeWidgetItem *node = screen.TreeView2->topLevelItem(3);
        const std::int32_t household = ListTree::keyNumber(ui::TreeView::nodeKey(node));
        screen.TreeView2->setCurrentItem(node);
        before = screen.TreeView2->topLevelItemCount();
        messages.answer(ui::Answer::Yes);
        PaintWatch painted({screen.TreeView1->viewport(), screen.TreeView2->viewport()});
        state.ResumeTiming();
        screen.RemoveFromList(false);
        if (!painted.wait()) {
            state.SkipWithError("the trees were not painted");
            break;
        }
        state.PauseTiming();
        after = screen.TreeView2->topLevelItemCount();
        basMailLists::AddToMailListHousehold(folder.whole, household, true);
        basMailLists::AddToMailListMember(folder.whole, household, 0, true);
        // Put back as the screen would: the scratch copy stays the list's, as in a run of changes.
        basMailLists::CopyListMembers(folder.whole);
        screen.PopulateTrees();
        PaintWatch{screen.TreeView1->viewport(), screen.TreeView2->viewport()}.wait();
        state.ResumeTiming();
    }
    if (after != before - 1)
        state.SkipWithError("the household was not taken off");
    state.counters["households on the list"] = before;
}
BENCHMARK(BM_RemoveHousehold)->Unit(benchmark::kMillisecond);

// Expand chosen for the tree of a list that holds every household, until it is painted open;
// Collapse between the timed steps.
void BM_ExpandTree(benchmark::State &state)
{
    ui::ScriptedMessages messages;
    MailLists screen;
    showOnWholeList(screen, Folder::instance());
    int open = 0;
    for (auto _ : state) {
        PaintWatch painted({screen.TreeView2->viewport()});
        screen.Option3[0]->setChecked(true);
        if (!painted.wait()) {
            state.SkipWithError("the tree was not painted");
            break;
        }
        state.PauseTiming();
        open = screen.TreeView2->topLevelItem(0)->isExpanded() ? screen.TreeView2->topLevelItem(0)->childCount() : 0;
        screen.Option3[1]->setChecked(true);
        PaintWatch{screen.TreeView2->viewport()}.wait();
        // Built afresh, as a first showing builds it: no member node is built before Expand.
        screen.TreeView2->clearNodes();
        screen.PopulateTrees();
        PaintWatch{screen.TreeView2->viewport()}.wait();
        state.ResumeTiming();
    }
    if (open == 0)
        state.SkipWithError("the tree did not open");
}
BENCHMARK(BM_ExpandTree)->Unit(benchmark::kMillisecond);

void BM_AddAll(benchmark::State &state)
{
    Folder &folder = Folder::instance();
    for (auto _ : state) {
        state.PauseTiming();
        basMailLists::RemoveAll(folder.empty);
        state.ResumeTiming();
        basMailLists::AddAll(folder.empty);
    }
    state.counters["members"] = double(
        basGlobal::DataDb->queryValue("SELECT count(*) FROM tblMailListMember WHERE MailListID = ?", {folder.empty})
            .toInt());
}
BENCHMARK(BM_AddAll)->Unit(benchmark::kMillisecond);

} // namespace
