/*
 * Calls the mail list routines directly, each test on its own temporary data folder. Texts that
 * could upset SQL or sorting must round trip, and both trees must list names in reading order.
 * ReadTrees must give exactly what the separate tree queries give after CopyListMembers, even
 * after writes from another connection, and the scratch table ztempMailListMembers is written only
 * when it differs. The rest covers a list with id 0, the rule that a member row needs its
 * household row, the orphan clean-up and failures logged to tblErrorLog.
 */
#include "GuestsFixture.h"

#include "guests/basMailLists.h"
#include "platform/db/Recordset.h"

using namespace gueststest;
using AddressData::Daughter;
using AddressData::Head;
using AddressData::Son;

namespace
{

class Membership : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A new folder per test, so rows one test adds never reach another.
        folder = std::make_unique<TempAppFolder>();
        AddressData::FastWrites();
    }
    std::unique_ptr<TempAppFolder> folder;
};

QStringList awkwardTexts()
{
    // Quotes, text shaped like SQL, a line break, letters beyond ASCII, a very long string and
    // pattern characters such as % and _.
    return {QStringLiteral("O'Brien \"Bud\""), QStringLiteral("'); DROP TABLE tblMember;--"),
            QStringLiteral("two\r\nlines"), QStringLiteral("Zoë Müller-Łukasiewicz ☺"), QString(10000, QLatin1Char('x')),
            QStringLiteral("%_\\*")};
}

TEST_F(Membership, AwkwardTextsRoundTripAndChangeNoStatement)
{
    const long long members = count("SELECT count(*) FROM tblMember");
    for (const QString &text : awkwardTexts()) {
        // Id 0 saves a new list with the text as name, owner and description and returns its id;
        // tblMailList grows by one each time.
        const std::int32_t id = basMailLists::SaveList(0, {text, text, text});
        const auto stored = basMailLists::LoadList(id);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->name, text);
        EXPECT_EQ(stored->owner, text);
        EXPECT_EQ(stored->description, text);
        // A household of that name shows under its own name, and a filter of such initials is
        // only text.
        const std::int32_t h = household(text, {{"Al", Head}});
        // The not-on-list queries take no list id, so the new list's rows are copied to the
        // scratch table first.
        basMailLists::CopyListMembers(id);
        bool found = false;
        for (const auto &row : basMailLists::HouseholdsNotOnList(std::nullopt))
            found = found || (row.id == h && row.name == text);
        EXPECT_TRUE(found);
        // The first character alone is the filter, so % or _ must match only names starting with
        // that very character.
        const QString initial = text.left(1);
        bool kept = false;
        for (const auto &row : basMailLists::HouseholdsNotOnList(QStringList{initial})) {
            EXPECT_TRUE(row.name.startsWith(initial, Qt::CaseInsensitive)) << row.name.left(20).toStdString();
            kept = kept || row.id == h;
        }
        EXPECT_TRUE(kept) << initial.toStdString();
    }
    // One member per text, the Al of each household, and one list per text on top of the list
    // already there.
    EXPECT_EQ(count("SELECT count(*) FROM tblMember"), members + awkwardTexts().size());
    EXPECT_EQ(count("SELECT count(*) FROM tblMailList"), 1 + awkwardTexts().size());
}

TEST_F(Membership, BothTreesListNamesAsTheyRead)
{
    // The expected order ignores case and accents, so abbott comes before Åberg and Östberg before
    // Zeller.
    const QStringList households{QStringLiteral("abbott"), QStringLiteral("Åberg"), QStringLiteral("Östberg"),
                                 QStringLiteral("Zeller")};
    // Households are made out of order, so insertion order cannot pass for sorting.
    for (const char *name : {"Zeller", "Östberg", "abbott", "Åberg"})
        household(QString::fromUtf8(name), {{"Zoë", Head}, {"Åsa", Head}, {"anna", Head}});
    const auto names = [&](const std::vector<basMailLists::HouseholdRow> &rows) {
        QStringList n;
        for (const auto &r : rows)
            if (households.contains(r.name))
                n << r.name;
        return n;
    };
    const auto firstNames = [](const std::vector<basMailLists::MemberRow> &rows, std::int32_t household) {
        QStringList n;
        for (const auto &r : rows)
            if (r.household == household)
                n << r.firstName;
        return n;
    };
    const QStringList members{QStringLiteral("anna"), QStringLiteral("Åsa"), QStringLiteral("Zoë")};
    // An empty list, so every household starts not on it; AddAll then moves them all.
    const std::int32_t list = AddressData::AddList("Reading");
    basMailLists::CopyListMembers(list);
    const auto left = basMailLists::HouseholdsNotOnList(std::nullopt);
    EXPECT_EQ(names(left), households);
    // The name groups take a name under the letter it reads as.
    EXPECT_EQ(names(basMailLists::HouseholdsNotOnList(basMailLists::FilterInitials(1))),
              (QStringList{QStringLiteral("abbott"), QStringLiteral("Åberg")}));
    EXPECT_EQ(names(basMailLists::HouseholdsNotOnList(basMailLists::FilterInitials(5))),
              QStringList{QStringLiteral("Östberg")});
    EXPECT_EQ(names(basMailLists::HouseholdsNotOnList(basMailLists::FilterInitials(9))),
              QStringList{QStringLiteral("Zeller")});
    ASSERT_FALSE(left.empty());
    // Members of the first household read anna, Åsa, Zoë, though they were made as Zoë, Åsa, anna.
    EXPECT_EQ(firstNames(basMailLists::MembersNotOnList(), left.front().id), members);
    basMailLists::AddAll(list);
    const auto right = basMailLists::HouseholdsOnList(list);
    EXPECT_EQ(names(right), households);
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(firstNames(basMailLists::MembersOnList(list), right.front().id), members);
}

QString rowsText(const std::vector<basMailLists::HouseholdRow> &rows)
{
    // Writes each row as id:name, adding (missing) for a name marked missing, so any difference
    // shows in one string.
    QStringList parts;
    for (const auto &r : rows)
        parts << QString::number(r.id) + QLatin1Char(':') + r.name + (r.nameMissing ? QStringLiteral("(missing)") : QString());
    return parts.join(QLatin1Char(' '));
}

QString rowsText(const std::vector<basMailLists::MemberRow> &rows)
{
    QStringList parts;
    // Writes each member as household/id:first name:relationship.
    for (const auto &r : rows)
        parts << QString::number(r.household) + QLatin1Char('/') + QString::number(r.id) + QLatin1Char(':') +
                     r.firstName + QLatin1Char(':') + r.relationship;
    return parts.join(QLatin1Char(' '));
}

TEST_F(Membership, BothTreesReadAtOnceAreWhatEachTreesQueriesGive)
{
    std::vector<std::int32_t> smith, aberg, odd, emmy, nil;
    // Al and al differ only in case; Smith's second member loses its first name below.
    const std::int32_t smiths = household(QStringLiteral("Smith"),
                                          {{"John", Head}, {"Mary", Head}, {"Al", Son}, {"al", Son}, {"Zoë", Daughter}},
                                          &smith);
    const std::int32_t abergs = household(QStringLiteral("Åberg"), {{"Åsa", Daughter}, {"Olof", Head}}, &aberg);
    household(QStringLiteral("abbott"), {{"Anna", Head}});
    // Names the reading order files alike: their households stand by key.
    household(QStringLiteral("Smith"), {{"Sam", Head}});
    household(QStringLiteral("smith"), {{"Sue", Head}});
    household(QStringLiteral("Östberg"), {{"Ola", AddressData::Other}});
    household(QStringLiteral("   "), {{"Blank", Head}});
    const std::int32_t empty = household(QString(), {{"Emmy", Head}}, &emmy);
    const std::int32_t unnamed = household(QStringLiteral("x"), {{"Nil", Son}}, &nil);
    // The household is made with a name, which is then set to NULL, unlike the empty name above.
    data().execute("UPDATE tblHouseHold SET HouseHoldName = NULL WHERE HouseHoldID = ?", {unnamed});
    const std::int32_t bare = household(QStringLiteral("Bare"), {});
    // Members with no relationship row, a missing first name, a member of no household, and
    // a name whose bytes are not whole letters.
    household(QStringLiteral("Odd"), {{"NoRow", Head}, {"Missing", Head}, {"Kept", Son}}, &odd);
    // NoRow gets a relationship with no row, Missing a NULL one; Mary loses her first name and
    // Stray belongs to no household.
    data().execute("UPDATE tblMember SET Relationship = 99 WHERE MemberID = ?", {odd[0]});
    data().execute("UPDATE tblMember SET Relationship = NULL WHERE MemberID = ?", {odd[1]});
    data().execute("UPDATE tblMember SET FirstName = NULL WHERE MemberID = ?", {smith[1]});
    data().execute("INSERT INTO tblMember (HouseholdID, FirstName, Relationship) VALUES (NULL, 'Stray', 5)");
    const std::int32_t broken = household(QStringLiteral("b"), {{"Bea", Head}});
    data().execute("UPDATE tblHouseHold SET HouseHoldName = CAST(X'41C3' AS TEXT) WHERE HouseHoldID = ?", {broken});

    const std::int32_t part = AddressData::AddList("Part");
    // Part holds some members of Smith, all of Åberg, a household with no members and the empty-
    // and NULL-named ones.
    AddressData::PutOnList(part, smiths, {smith[0], smith[2]});
    AddressData::PutOnList(part, abergs, {aberg[0], aberg[1]});
    AddressData::PutOnList(part, bare, {});
    AddressData::PutOnList(part, empty, {emmy[0]});
    AddressData::PutOnList(part, unnamed, {nil[0]});
    const std::int32_t none = AddressData::AddList("None");
    const std::int32_t all = AddressData::AddList("All");
    basMailLists::AddAll(all);
    // A list row under another household than its member's.
    const std::int32_t crossed = AddressData::AddList("Crossed");
    AddressData::PutOnList(crossed, abergs, {});
    AddressData::PutOnList(crossed, smiths, {smith[0], smith[3]});
    // Moves al's row under Åberg on the crossed list only.
    data().execute("UPDATE tblMailListMember SET HouseholdID = ? WHERE MailListID = ? AND MemberID = ?",
                   {abergs, crossed, smith[3]});

    // Filters: none, three empty strings, an empty list and four initial groups.
    const std::optional<QStringList> filters[] = {std::nullopt,
                                                  QStringList{QString(), QString(), QString()},
                                                  QStringList{},
                                                  basMailLists::FilterInitials(1),
                                                  basMailLists::FilterInitials(5),
                                                  basMailLists::FilterInitials(7),
                                                  basMailLists::FilterInitials(9)};
    const std::int32_t lists[] = {part, none, all, crossed, basMailLists::kSystemListID};
    // Every list read before anything is written, as lists are chosen one after another: the
    // rows of the first reading serve them all.
    std::vector<basMailLists::TreeRows> readFirst;
    // Five lists times seven filters gives 35 reads, taken in the order the next loop walks with
    // at.
    for (std::int32_t list : lists)
        for (const auto &filter : filters)
            readFirst.push_back(basMailLists::ReadTrees(list, filter));
    std::size_t at = 0;
    for (std::int32_t list : lists) {
        for (const auto &filter : filters) {
            SCOPED_TRACE(QString::number(list).toStdString() + " " +
                         (filter ? filter->join(QLatin1Char(',')).toStdString() : std::string("no filter")));
            const basMailLists::TreeRows &read = readFirst[at++];
            // The queries read the scratch copy, which a single add or removal makes the list's.
            basMailLists::CopyListMembers(list);
            EXPECT_EQ(rowsText(read.householdsNotOnList), rowsText(basMailLists::HouseholdsNotOnList(filter)));
            EXPECT_EQ(rowsText(read.membersNotOnList), rowsText(basMailLists::MembersNotOnList()));
            EXPECT_EQ(rowsText(read.householdsOnList), rowsText(basMailLists::HouseholdsOnList(list)));
            EXPECT_EQ(rowsText(read.membersOnList), rowsText(basMailLists::MembersOnList(list)));
            // A household's rows asked alone, as a single add or removal asks them, are its
            // rows of the whole tree.
            for (std::int32_t h : {smiths, abergs, empty, unnamed, bare, broken}) {
                std::vector<basMailLists::HouseholdRow> own;
                for (const auto &row : read.householdsNotOnList)
                    if (row.id == h)
                        own.push_back(row);
                EXPECT_EQ(rowsText(basMailLists::HouseholdsNotOnList(filter, h)), rowsText(own)) << h;
            }
        }
    }
}

// ReadTrees may serve rows from an earlier reading; each case checks that a write before the next
// reading, here or through another connection, makes it read again.
TEST_F(Membership, RowsReadForOneListGiveWayToAnyWriteBeforeTheNext)
{
    std::vector<std::int32_t> smith;
    const std::int32_t smiths = household(QStringLiteral("Smith"), {{"John", Head}, {"Mary", Head}}, &smith);
    const std::int32_t jones = household(QStringLiteral("Jones"), {{"Ann", Head}, {"Cy", Son}});
    const std::int32_t list = AddressData::AddList("Wedding");
    AddressData::PutOnList(list, smiths, {smith[0]});
    const std::int32_t other = AddressData::AddList("Other");
    // Written by this program or by another one holding the file open, then a list's own rows
    // changed here (which alone leaves the rows read before standing).
    enum Then { Nothing, JonesOn, JonesOff, SmithsOnOther };
    // statement runs first, on this connection or another as elsewhere says, then the list change
    // named by then.
    struct Case {
        const char *name;
        QString statement;
        bool elsewhere;
        Then then;
    };
    const Case cases[] = {
        {"a household renamed here", QStringLiteral("UPDATE tblHouseHold SET HouseHoldName = 'Adams' WHERE "
                                                    "HouseHoldID = %1").arg(jones), false, Nothing},
        {"a member added elsewhere", QStringLiteral("INSERT INTO tblMember (HouseholdID, FirstName, Relationship) "
                                                    "VALUES (%1, 'Bob', %2)").arg(jones).arg(int(Son)), true, Nothing},
        {"only a household put on the other list", QString(), false, SmithsOnOther},
        {"a first name changed here, then a household put on the list",
         QStringLiteral("UPDATE tblMember SET FirstName = 'Jack' WHERE MemberID = %1").arg(smith[0]), false, JonesOn},
        {"a first name changed elsewhere, then a household taken off the list",
         QStringLiteral("UPDATE tblMember SET FirstName = 'Jo' WHERE MemberID = %1").arg(smith[1]), true, JonesOff},
        {"a relationship's order changed elsewhere", QStringLiteral("UPDATE tlkpRelationship SET Sort = -Sort"),
         true, Nothing},
        {"a household taken away here", QStringLiteral("DELETE FROM tblHouseHold WHERE HouseHoldID = %1").arg(jones),
         false, Nothing},
    };
    // Cases run on the same data one after another, so Jones is Adams from the first case on, and
    // the last case deletes that household.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reading the other list first leaves rows that the following write must make stale.
        basMailLists::ReadTrees(other, std::nullopt);
        if (c.statement.isEmpty()) {
        } else if (c.elsewhere) {
            // A second connection on the same file, closed right after, writes as another program
            // would.
            auto second = db::Connection::open(basGlobal::DataDb->path());
            second->execute(c.statement);
            second->close();
        } else {
            data().execute(c.statement);
        }
        // The boolean chooses between putting the household on and taking it off.
        if (c.then == JonesOn || c.then == JonesOff)
            ASSERT_TRUE(basMailLists::ChangeOnList(list, jones, 0, c.then == JonesOn, nullptr));
        else if (c.then == SmithsOnOther)
            ASSERT_TRUE(basMailLists::ChangeOnList(other, smiths, 0, true, nullptr));
        const basMailLists::TreeRows read = basMailLists::ReadTrees(list, std::nullopt);
        // The separate queries need the list copied to the scratch table first.
        basMailLists::CopyListMembers(list);
        EXPECT_EQ(rowsText(read.householdsNotOnList), rowsText(basMailLists::HouseholdsNotOnList(std::nullopt)));
        EXPECT_EQ(rowsText(read.membersNotOnList), rowsText(basMailLists::MembersNotOnList()));
        EXPECT_EQ(rowsText(read.householdsOnList), rowsText(basMailLists::HouseholdsOnList(list)));
        EXPECT_EQ(rowsText(read.membersOnList), rowsText(basMailLists::MembersOnList(list)));
    }
}

TEST_F(Membership, TheScratchCopyIsWrittenOnlyWhenItHoldsOtherRowsThanTheList)
{
    // Both lists hold every member, so the scratch table's rows can be compared with the list's
    // own.
    std::vector<std::int32_t> ids;
    household(QStringLiteral("Smith"), {{"John", Head}, {"Mary", Head}, {"Al", Son}}, &ids);
    const std::int32_t jones = household(QStringLiteral("Jones"), {{"Ann", Head}});
    const std::int32_t list = AddressData::AddList("Wedding");
    const std::int32_t other = AddressData::AddList("Other");
    basMailLists::AddAll(list);
    basMailLists::AddAll(other);
    // Reads each row as MailListID/MemberID/HouseholdID, sorted and space-joined, so the order in
    // the table does not count.
    const auto rows = [](const char *table, const QString &where) {
        QStringList out;
        db::Recordset rs = data().openSnapshot(QStringLiteral("SELECT MailListID, MemberID, HouseholdID FROM ") +
                                               QLatin1String(table) + where +
                                               QStringLiteral(" ORDER BY MailListID, MemberID, HouseholdID"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char('/') + rs.field(1).toString() + QLatin1Char('/') +
                       rs.field(2).toString();
        return out.join(QLatin1Char(' '));
    };
    // The fixed text of the list's rows that the scratch table must match after each copy.
    const QString listed = rows("tblMailListMember", QStringLiteral(" WHERE MailListID = ") + QString::number(list));
    struct Case {
        const char *name;
        QString change;
        bool written;
    };
    const QString id0 = QString::number(ids[0]);
    // Each change leaves the scratch table differing from the list, except the first two, where at
    // most row order differs.
    const Case cases[] = {
        {"the same rows", QString(), false},
        {"the same rows in another order",
         QStringLiteral("DELETE FROM ztempMailListMembers; INSERT INTO ztempMailListMembers SELECT MailListID, "
                        "MemberID, HouseholdID FROM tblMailListMember WHERE MailListID = %1 ORDER BY MemberID DESC")
             .arg(list),
         false},
        {"a row missing", QStringLiteral("DELETE FROM ztempMailListMembers WHERE MemberID = ") + id0, true},
        {"a row twice",
         QStringLiteral("INSERT INTO ztempMailListMembers SELECT * FROM ztempMailListMembers WHERE MemberID = ") + id0,
         true},
        {"a row of another list",
         QStringLiteral("UPDATE ztempMailListMembers SET MailListID = %1 WHERE MemberID = ").arg(other) + id0, true},
        {"a row under another household",
         QStringLiteral("UPDATE ztempMailListMembers SET HouseholdID = %1 WHERE MemberID = ").arg(jones) + id0, true},
        {"a key as text",
         QStringLiteral("UPDATE ztempMailListMembers SET MemberID = 'x' WHERE MemberID = ") + id0, true},
        {"another list's copy",
         QStringLiteral("DELETE FROM ztempMailListMembers; INSERT INTO ztempMailListMembers SELECT MailListID, "
                        "MemberID, HouseholdID FROM tblMailListMember WHERE MailListID = %1")
             .arg(other),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied, then copied, so each case starts from an exact copy.
        data().execute(QStringLiteral("DELETE FROM ztempMailListMembers"));
        basMailLists::CopyListMembers(list);
        ASSERT_EQ(rows("ztempMailListMembers", QString()), listed);
        // Changes with two statements are split on the semicolon and run one by one.
        for (const QString &statement : c.change.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            data().execute(statement);
        // Reading the trees writes nothing, whatever the copy holds: every member is on the list.
        const std::int64_t before = basMailLists::CurrentStoreState().changes;
        const basMailLists::TreeRows read = basMailLists::ReadTrees(list, std::nullopt);
        EXPECT_EQ(basMailLists::CurrentStoreState().changes, before);
        // listed joins rows with single spaces, so spaces plus one is its row count; with all
        // members on the list it is never empty.
        EXPECT_EQ(qsizetype(read.membersOnList.size()), listed.count(QLatin1Char(' ')) + 1);
        EXPECT_TRUE(read.membersNotOnList.empty());
        // Made the list's, as before a single add or removal, it is written only when it differs.
        basMailLists::CopyListMembers(list);
        // Only cases marked written may raise the store's change count; the same rows in another
        // order must not.
        EXPECT_EQ(basMailLists::CurrentStoreState().changes != before, c.written);
        // Whatever was written, the scratch table then matches the list.
        EXPECT_EQ(rows("ztempMailListMembers", QString()), listed);
    }
}

TEST_F(Membership, AListNotSavedYetTakesNoRowAndRaisesNothing)
{
    std::vector<std::int32_t> ids;
    const std::int32_t h = household("Smith", {{"John", Head}}, &ids);
    const long long households = count("SELECT count(*) FROM tblMailListHouseHold");
    const long long members = count("SELECT count(*) FROM tblMailListMember");
    // Id 0 stands for a list not saved yet: each call answers true but writes no row.
    EXPECT_TRUE(basMailLists::AddToMailListHousehold(0, h, true));
    EXPECT_TRUE(basMailLists::AddToMailListMember(0, h, 0, true));
    EXPECT_TRUE(basMailLists::AddToMailListMember(0, h, ids[0], true));
    EXPECT_NO_THROW(basMailLists::AddAll(0));
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold"), households);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListMember"), members);
    // Nor is any error logged.
    EXPECT_EQ(count("SELECT count(*) FROM tblErrorLog"), 0);
}

TEST_F(Membership, AMemberNeverGoesOnWithoutItsHouseholdRowAndTheCleanUpCoversEveryList)
{
    std::vector<std::int32_t> ids;
    const std::int32_t h = household("Smith", {{"John", Head}, {"Mary", Head}}, &ids);
    const std::int32_t a = AddressData::AddList("A");
    const std::int32_t b = AddressData::AddList("B");
    // A member alone writes nothing while the household is not on the list.
    EXPECT_TRUE(basMailLists::AddToMailListMember(a, h, ids[0], true));
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListMember WHERE MailListID = ?", {a}), 0);
    // Adding twice keeps the rows single.
    for (int i = 0; i < 2; ++i) {
        // Household first, then the member; the second pass must leave both rows single.
        EXPECT_TRUE(basMailLists::AddToMailListHousehold(a, h, true));
        EXPECT_TRUE(basMailLists::AddToMailListMember(a, h, ids[0], true));
    }
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = ?", {a}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListMember WHERE MailListID = ?", {a}), 1);
    // List b holds the household without members: the clean-up after a removal on list a takes it.
    EXPECT_TRUE(basMailLists::AddToMailListHousehold(b, h, true));
    // Taking John off list a leaves list a's household row without members, like list b's.
    EXPECT_TRUE(basMailLists::AddToMailListMember(a, h, ids[0], false));
    // The clean-up takes the memberless household rows of both a and b, while list 14's one
    // household row stays.
    EXPECT_TRUE(basMailLists::DeleteOrphneListHouseHolds());
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID IN (?, ?)", {a, b}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = 14"), 1);
}

TEST_F(Membership, AFailingStatementIsLoggedUnderItsRoutineAndAnswersFalse)
{
    // Without the member table, both the member change and the clean-up fail.
    data().execute(QStringLiteral("DROP TABLE tblMailListMember"));
    basMailLists::Failure failure;
    // The failure's description is filled in.
    EXPECT_FALSE(basMailLists::AddToMailListMember(14, 162, 329, false, &failure));
    EXPECT_FALSE(failure.description.isEmpty());
    EXPECT_FALSE(basMailLists::DeleteOrphneListHouseHolds());
    // Each failure logs exactly one row under form MailLists and its own routine name.
    EXPECT_EQ(count("SELECT count(*) FROM tblErrorLog WHERE Form = 'MailLists' AND Routine = 'AddToMailListMember'"),
              1);
    EXPECT_EQ(
        count("SELECT count(*) FROM tblErrorLog WHERE Form = 'MailLists' AND Routine = 'DeleteOrphaneListHouseHolds'"),
        1);
}

} // namespace
