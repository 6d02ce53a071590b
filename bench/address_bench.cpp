// Address composition figures on a list of 10,000 households of 1 to 6 members: the outside,
// inside, thank-you and standard blocks of every household, composed through MakeAddress as
// the print runs call it, and one block of a household of six.
#include "address/basMakeAddress.h"
#include "store/BasVersions.h"
#include "store/Schema.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>
#include <vector>

namespace
{

// Builds one mail list of 10,000 households in a copied empty data file once, through fixture(),
// and times MakeAddress over it. fill writes the list row, households, members and list
// memberships in one transaction and records the household ids. Every benchmark calls fixture()
// first, which builds the data on the first call only and points the app folder at it on every
// call. BM_ComposeListAllTypes walks every household for every envelope type, while
// BM_OneBlockSixMembers repeats a single household and type.
constexpr int kHouseholds = 10000;

// ids of the one mail list, of every household in insertion order, and of the last household of
// six members.
struct Fixture {
    QTemporaryDir dir;
    std::int32_t list = 0;
    std::vector<std::int32_t> households;
    std::int32_t sixMembers = 0;
};

// Throws when the lookup table has no row for the prefix text, so a missing prefix stops the fill
// instead of storing an empty PrefixID.
db::Value prefix(db::Connection &c, const char *p)
{
    db::Value v = c.queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = ?"), {p});
    if (v.isEmpty())
        throw std::runtime_error(std::string("no prefix ") + p);
    return v;
}

// Plain inserts, in one transaction.
void fill(Fixture &f)
{
    const QString path = f.dir.path() + QStringLiteral("/Data.mdb");
    if (!QFile::copy(QStringLiteral(VL_STAGE_DIR "/Data_Empty.mdb"), path))
        throw std::runtime_error("cannot copy the empty data file");
    // Makes the copy writable by its owner before the upgrade writes to it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    basUtilities::SetAppFolderForTests(f.dir.path());
    BasVersions::UpgradeDatabase();
    basUtilities::OpenDataDb();
    db::Connection &c = *basGlobal::DataDb;
    db::Transaction tx(c);
    c.execute(QStringLiteral(
        "INSERT INTO tblMailList (MailListName, OutsideAddressStyle, ysnOutsideIncludeAddress, "
        "ysnOutsideIncludeGuest,"
        " InsideAddressStyle, ysnInsideIncludeKids, ysnInsideKidsOnSameLine, ysnInsideIncludeAddress,"
        " ThankYouAddressStyle, ysnThankYouIncludeKids, ysnThankYouIncludeAddress, ysnThankYouSpellOutState,"
        " StandardAddressStyle, ysnStandardIncludeAddress, ysnStandardUseNickName)"
        " VALUES ('Bench', 1, 1, 1, 2, 1, 1, 0, 3, 1, 1, 1, 3, 1, 1)"));
    // The new list's id, used by every household and member row below.
    f.list = static_cast<std::int32_t>(c.lastInsertRowId());

    const db::Value mr = prefix(c, "Mr."), mrs = prefix(c, "Mrs."), ms = prefix(c, "Ms."),
                    capt = prefix(c, "Capt."), dr = prefix(c, "Dr."), master = prefix(c, "Master"),
                    miss = prefix(c, "Miss");
    const char *surnames[] = {"Smith", "O'Brien", "Müller", "García", "Nguyen", "Dvořák", "Johansson", "Lee"};
    const char *cities[][3] = {{"Seattle", "WA", "98101"},
                               {"Portland", "OR", "97201"},
                               {"Austin", "TX", "78701"},
                               {"Boston", "MA", "02108"}};
    const QString addHousehold = QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, "
                                                "AddressLine2, HomeCity, HomeState, HomeZip,"
                                                " International) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString addMember = QStringLiteral(
        "INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName, Sex, Relationship)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString onList =
        QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (?, ?, ?)");
    for (int i = 0; i < kHouseholds; ++i) {
        const QString last = QString::fromUtf8(surnames[i % 8]);
        // Households cycle through the eight surnames and the four cities; every seventh gets a
        // second address line and every fiftieth an international block.
        const char *const *city = cities[i % 4];
        c.execute(addHousehold,
                  {last, QStringLiteral("%1 Elm Street").arg(100 + i),
                   i % 7 == 0 ? QStringLiteral("Apt %1").arg(i % 40) : QString(), city[0], city[1], city[2],
                   i % 50 == 0 ? QStringLiteral("10115 Berlin\r\nGERMANY") : QString()});
        const std::int32_t h = static_cast<std::int32_t>(c.lastInsertRowId());
        f.households.push_back(h);
        c.execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"),
                  {f.list, h});
        auto member = [&](const db::Value &p, const char *first, const char *nick, const QString &surname,
                          const char *sex, int relationship) {
            c.execute(addMember, {h, p, first, nick, surname, sex, relationship});
            c.execute(onList, {f.list, h, c.lastInsertRowId()});
        };
        // Sizes 1 to 6 in turn: one person, a couple, a couple of two surnames with a child, families.
        const int size = i % 6 + 1;
        if (size == 1) {
            // i % 12 == 0 implies i % 6 == 0, so Capt. only ever falls on single-person
            // households.
            member(i % 12 == 0 ? capt : ms, "Jane", "Janie", last, "F", 5);
            // Single-person households skip the compiled-list insert below, so households with i a
            // multiple of 60 never get one.
            continue;
        }
        member(i % 10 == 1 ? dr : mr, "John", "Jack", last, "M", 5);
        // In households of three, the wife keeps a different surname.
        member(mrs, "Mary", "Molly", size == 3 ? QStringLiteral("Doe") : last, "F", 5);
        const char *kids[][3] = {
            {"Tom", "Tommy", "M"}, {"Anna", "Annie", "F"}, {"Bob", "Bobby", "M"}, {"Zoë", "Zo", "F"}};
        // The children take the kids table in order, up to four of them, with Master or Miss
        // chosen by sex and relationship 3 and 4 alternating.
        for (int k = 0; k < size - 2; ++k)
            member(kids[k][2][0] == 'M' ? master : miss, kids[k][0], kids[k][1], last, kids[k][2],
                   k % 2 ? 4 : 3);
        if (size == 6)
            f.sixMembers = h;
        // One household in twenty gets a stored compiled outside block.
        if (i % 20 == 0)
            c.execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) "
                                     "VALUES (?, ?, ?)"),
                      {f.list, h, QStringLiteral("The %1 Family\r\n%2 Elm Street").arg(last).arg(100 + i)});
    }
    tx.commit();
}

Fixture &fixture()
{
    // Built once; its folder goes when the program ends.
    static Fixture f;
    // The comma expression runs fill once, during the static's initialisation, and is never
    // repeated on later calls.
    static const bool filled = (fill(f), true);
    (void)filled;
    // Set on every call, not only the first, so each benchmark composes against this fixture's
    // folder.
    basUtilities::SetAppFolderForTests(f.dir.path());
    return f;
}

void BM_ComposeListAllTypes(benchmark::State &state)
{
    Fixture &f = fixture();
    const QStringList &types = Schema::EnvelopeTypes();
    std::int64_t chars = 0;
    std::int64_t empty = 0;
    // Every iteration composes households × types blocks, which is 40,000 blocks with the four
    // envelope types.
    for (auto _ : state) {
        for (std::int32_t h : f.households) {
            for (const QString &type : types) {
                bool modified = false;
                const QString block = basMakeAddress::MakeAddress(h, f.list, type, modified, false, false);
                chars += block.size();
                empty += block.isEmpty();
            }
        }
    }
    // Any empty block marks the whole run as failed, rather than timing compositions that produced
    // nothing.
    if (empty)
        state.SkipWithError("some blocks came out empty");
    benchmark::DoNotOptimize(chars);
    // Items processed and the blocks/s rate (divided by elapsed time, since the counter is
    // kIsRate) count the same blocks.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.households.size()) *
                            types.size());
    state.counters["blocks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * f.households.size() * types.size()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComposeListAllTypes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One block of a household of two principals and four children; the argument picks the type.
void BM_OneBlockSixMembers(benchmark::State &state)
{
    Fixture &f = fixture();
    // range(0) from 0 to 3 indexes the envelope types, and the label names the type that was
    // picked.
    const QString type = Schema::EnvelopeTypes().at(static_cast<int>(state.range(0)));
    state.SetLabel(type.toStdString());
    std::int64_t chars = 0;
    for (auto _ : state) {
        bool modified = false;
        chars += basMakeAddress::MakeAddress(f.sixMembers, f.list, type, modified, false, false).size();
    }
    // chars is only zero when every composition came out empty.
    if (chars == 0)
        state.SkipWithError("the block came out empty");
    benchmark::DoNotOptimize(chars);
}
BENCHMARK(BM_OneBlockSixMembers)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
