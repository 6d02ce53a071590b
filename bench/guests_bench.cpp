// The address entry screen's figures on a guest book of 10,000 households and 24,000 members:
// filling the household list for "ALL", for a letter group and for "Missing Info", choosing a
// household on the screen (its fields, its member grid and its drop-downs), and the screen
// shown and painted.
#include "Painted.h"
#include "guests/EnterAddresses.h"
#include "guests/HouseholdListPanel.h"
#include "guests/HouseholdPanel.h"
#include "guests/MemberPanel.h"
#include "guests/GuestsScreens.h"
#include "guests/basHouseholds.h"
#include "platform/db/Connection.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/ScreenManager.h"
#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

// Times the address entry screen and its household list over one guest book that every benchmark
// shares. guestBook prepares the copied, upgraded data file once, and fill adds the households and
// members the first time it sees the file short of them. loadedScreen runs both and then loads the
// screen hidden. Each screen benchmark unloads its screen at the end.
constexpr int kHouseholds = 10000;
// Households with i below 24,000 − 2 × 10,000 = 4,000 get three members and the other 6,000 get
// two, so 12,000 + 12,000 = 24,000 in all.
constexpr int kMembers = 24000;

QTemporaryDir &guestBook()
{
    static QTemporaryDir dir;
    static bool written = false;
    // Later calls return the same folder without copying or upgrading again, and they do not set
    // the app folder again either.
    if (written)
        return dir;
    written = true;
    const QString data = dir.filePath(QStringLiteral("Data.mdb"));
    QFile::copy(QStringLiteral(VL_STAGE_DIR "/Data_Empty.mdb"), data);
    // The copy is made writable because the upgrade and the fill write to it.
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(QStringLiteral(VL_STAGE_DIR "/VLTips.mdb"), dir.filePath(QStringLiteral("VLTips.mdb")));
    basUtilities::SetAppFolderForTests(dir.path());
    // The first start's upgrade adds the columns the screen reads.
    BasVersions::UpgradeDatabase();
    return dir;
}

void fill()
{
    basUtilities::OpenDataDb();
    db::Connection &c = *basGlobal::DataDb;
    // Skipped when the file already holds the households, so every benchmark after the first
    // reuses them.
    if (c.queryValue(QStringLiteral("SELECT count(*) FROM tblHouseHold")).toInt() >= kHouseholds)
        return;
    const char *cities[][3] = {{"Seattle", "WA", "98101"}, {"Tacoma", "WA", "98402"}, {"Portland", "OR", "97201"},
                               {"Boise", "ID", "83702"},   {"Spokane", "WA", "99201"}};
    c.begin();
    for (auto &city : cities)
        c.execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES (?, ?, ?)"),
                  {city[0], city[1], city[2]});
    int members = 0;
    for (int i = 0; i < kHouseholds; ++i) {
        // Since 7 and 26 share no factor, each run of 26 consecutive households covers every
        // letter. For example, i = 1 gives 'H' and the name "Hamily 1".
        const QChar initial = QLatin1Char(char('A' + (i * 7) % 26));
        const auto &city = cities[i % 5];
        // One household in fifty has a gap in its address.
        c.execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity, HomeState,"
                                 " HomeZip, HomePhone) VALUES (?, ?, ?, ?, ?, '(206) 555-0100')"),
                  {QString(initial) + QStringLiteral("amily %1").arg(i), i % 50 ? QStringLiteral("%1 Elm Street").arg(i) : QString(),
                   city[0], city[1], city[2]});
        const auto id = c.lastInsertRowId();
        const int count = i < kMembers - 2 * kHouseholds ? 3 : 2;
        // The members < kMembers guard stops the total at kMembers.
        for (int m = 0; m < count && members < kMembers; ++m, ++members)
            c.execute(QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName,"
                                     " Sex, Relationship) VALUES (?, ?, 'Pat', 'Pat', 'Family', ?, ?)"),
                      {id, m == 0 ? 12 : 13, m == 0 ? QStringLiteral("M") : QStringLiteral("F"), m < 2 ? 5 : 3});
    }
    c.commit();
}

void BM_HouseholdList(benchmark::State &state)
{
    guestBook();
    fill();
    const int row = int(state.range(0));
    std::size_t n = 0;
    for (auto _ : state) {
        n = basHouseholds::HouseholdList(row).size();
        benchmark::DoNotOptimize(n);
    }
    // The label takes the last iteration's count along with the group's name from FilterGroups.
    state.SetLabel(basHouseholds::FilterGroups()[row].toStdString() + ": " + std::to_string(n) + " households");
}
BENCHMARK(BM_HouseholdList)->Arg(0)->Arg(7)->Arg(basHouseholds::kMissingInfoRow)->Unit(benchmark::kMillisecond);

// The screen loaded hidden on the guest book, as the start-up loads it.
EnterAddresses *loadedScreen(benchmark::State &state)
{
    guestBook();
    fill();
    auto &sm = ui::ScreenManager::instance();
    guests::RegisterScreens(sm);
    // load leaves the screen hidden, and a failed cast marks the run as skipped and returns null
    // for the caller to check.
    auto *screen = dynamic_cast<EnterAddresses *>(sm.load(QStringLiteral("EnterAddresses")));
    if (!screen)
        state.SkipWithError("the screen did not load");
    return screen;
}

void BM_ChooseHousehold(benchmark::State &state)
{
    auto &sm = ui::ScreenManager::instance();
    EnterAddresses *screen = loadedScreen(state);
    if (!screen)
        return;
    QListWidget *list = screen->list->lstHouseholds;
    int row = 0;
    long long members = 0;
    for (auto _ : state) {
        // Stepping 997 rows at a time spreads the choices over the whole list rather than
        // neighbouring rows.
        row = (row + 997) % list->count();
        list->setCurrentRow(row);
        // Summing the grid's rows keeps the work observable and lets the check below catch a
        // household that loaded no members.
        members += screen->member->grdMembers->Rows();
    }
    // The ID field must match the last chosen row's UserRole data, which shows that setting the
    // current row loaded that household.
    if (screen->txtHouseholdID->text() != list->item(row)->data(Qt::UserRole).toString() || members == 0)
        state.SkipWithError("the household was not chosen");
    state.SetLabel(std::to_string(list->count()) + " households listed");
    sm.unload(screen);
}
BENCHMARK(BM_ChooseHousehold)->Unit(benchmark::kMillisecond);

// The same lists filled into the screen's list box, as the filter drop-down does it.
void BM_ScreenHouseholdList(benchmark::State &state)
{
    auto &sm = ui::ScreenManager::instance();
    EnterAddresses *screen = loadedScreen(state);
    if (!screen)
        return;
    // With the drop-down's signals blocked, setListIndex only selects the filter; each refill then
    // happens inside the timed loop.
    const QSignalBlocker quiet(screen->list->cboABC);
    screen->list->cboABC->setListIndex(int(state.range(0)));
    for (auto _ : state)
        screen->list->HouseholdRefreshList();
    state.SetLabel(screen->list->cboABC->Text().toStdString() + ": " + std::to_string(screen->list->lstHouseholds->count()) +
                   " entries");
    sm.unload(screen);
}
BENCHMARK(BM_ScreenHouseholdList)->Arg(0)->Arg(7)->Arg(basHouseholds::kMissingInfoRow)->Unit(benchmark::kMillisecond);

// The screen shown through the navigation until its household list is painted: arg 0 the
// first showing after the hidden load of the start-up, 1 a showing again after a hide.
void BM_ShowScreen(benchmark::State &state)
{
    auto &sm = ui::ScreenManager::instance();
    const bool again = state.range(0) != 0;
    EnterAddresses *screen = loadedScreen(state);
    if (!screen)
        return;
    // The watch is on the list's viewport, since that is the widget that receives the list's paint
    // events.
    auto watch = [&] { return std::make_unique<PaintWatch>(std::initializer_list<QWidget *>{screen->list->lstHouseholds->viewport()}); };
    if (again) {
        // One showing beforehand, so every timed showing is a showing again.
        screen->show();
        watch()->wait();
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (again) {
            screen->hide();
        } else {
            sm.unload(screen);
            // Deletes the unloaded screen before the next load builds a new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            screen = loadedScreen(state);
        }
        // Handles the hide or the reload's pending events while timing is paused, so their paints
        // are not counted.
        QCoreApplication::processEvents();
        // The watch is made before the show so the show's own paint is seen, and while paused so
        // installing the filter is not timed.
        auto painted = watch();
        state.ResumeTiming();
        screen->show();
        // A paint missed within five seconds marks the run as failed, though the loop carries on.
        if (!painted->wait())
            state.SkipWithError("the household list was not painted");
    }
    state.SetLabel(std::to_string(screen->list->lstHouseholds->count()) + " households listed");
    sm.unload(screen);
}
BENCHMARK(BM_ShowScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
