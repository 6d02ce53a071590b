/*
 * Tests the schema of the data file through the shared data connection: unique keys that make
 * repeated adds harmless, cascading deletes and required parents, the defaults a new mail list
 * takes, the phone list view, and whether a plain SQLite library can read and query the file. Each
 * test starts from the sample data in a fresh folder. fillTwoLists adds lists 20 and 21, each
 * holding two households of two members. Counts include the sample household 162 wherever it was
 * added to a list along with the others.
 */
#include "store/BasVersions.h"
#include "store/Schema.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

using db::Value;

namespace {

db::Connection &data()
{
    // OpenDataDb runs on every use, so a test that closed the connection gets it back on its next
    // query.
    basUtilities::OpenDataDb();
    return *basGlobal::DataDb;
}

std::int64_t count(const QString &sql, const db::Params &p = {})
{
    // Gives the first column of the first row as an integer; the tests use it for count queries.
    return data().queryValue(sql, p).toInt();
}

// Two lists, two households with two members each, all on both lists, with overrides.
void fillTwoLists()
{
    auto &c = data();
    c.execute(QStringLiteral("INSERT INTO tblMailList (MailListID, MailListName) VALUES (20, 'Family'), (21, 'Friends')"));
    c.execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldID, HouseHoldName) VALUES (1, 'Able'), (2, 'Baker')"));
    c.execute(QStringLiteral("INSERT INTO tblMember (MemberID, HouseholdID, FirstName, Relationship) VALUES "
                             "(11, 1, 'Ann', 5), (12, 1, 'Al', 5), (21, 2, 'Bo', 5), (22, 2, 'Bea', 4)"));
    for (int list : {20, 21}) {
        // Selects every household, so the sample household 162 lands on each list too. OR IGNORE
        // skips pairs already present.
        c.execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (MailListID, HouseholdID) "
                                 "SELECT ?, HouseHoldID FROM tblHouseHold"),
                  {list});
        // Members join a list only when their household is on it. The list id is bound twice, once
        // for the column and once for the EXISTS test.
        c.execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListMember (MailListID, HouseholdID, MemberID) "
                                 "SELECT ?, HouseholdID, MemberID FROM tblMember m WHERE EXISTS (SELECT 1 FROM "
                                 "tblMailListHouseHold h WHERE h.MailListID = ? AND h.HouseholdID = m.HouseholdID)"),
                  {list, list});
        // Compiled rows go in for households 1 and 2 only, so the cascade test has rows to see
        // removed.
        c.execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, 1, 'x'), "
                                 "(?, 2, 'y')"),
                  {list, list});
    }
}

} // namespace

TEST(Schema, AddingEveryoneTwiceKeepsOneRowEach)
{
    TempAppFolder app;
    fillTwoLists();
    auto &c = data();
    // Runs twice; the unique keys make the second pass add nothing.
    for (int i = 0; i < 2; ++i) {
        c.execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (MailListID, HouseholdID) "
                                 "SELECT 20, HouseHoldID FROM tblHouseHold"));
        c.execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListMember (MailListID, HouseholdID, MemberID) "
                                 "SELECT 20, HouseholdID, MemberID FROM tblMember"));
    }
    // the sample household joined list 20 too
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = 20")), 3);
    // Six members: the four added ones plus two from the sample data.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailListMember WHERE MailListID = 20")), 6);
}

TEST(Schema, CascadesRemoveWhatBelongsToTheDeletedRowOnly)
{
    TempAppFolder app;
    fillTwoLists();
    // deleting a list
    data().execute(QStringLiteral("DELETE FROM tblMailList WHERE MailListID = 20"));
    // re-open: cascades hold on every fresh connection
    basGlobal::DataDb->close();
    // Each child table must lose only the rows of list 20 and keep those of list 21.
    for (const char *t : {"tblMailListHouseHold", "tblMailListMember", "tblCompiledMailList"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE MailListID = 20").arg(QLatin1String(t))), 0) << t;
        EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM %1 WHERE MailListID = 21").arg(QLatin1String(t))), 0) << t;
    }
    // removing one household from a list
    data().execute(QStringLiteral("DELETE FROM tblMailListHouseHold WHERE MailListID = 21 AND HouseholdID = 1"));
    // Removing a household from a list takes its member and compiled rows for that list with it.
    // The two members of household 2 stay.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailListMember WHERE MailListID = 21 AND HouseholdID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCompiledMailList WHERE MailListID = 21 AND HouseholdID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailListMember WHERE MailListID = 21 AND HouseholdID = 2")), 2);
    // deleting a household
    data().execute(QStringLiteral("DELETE FROM tblHouseHold WHERE HouseHoldID = 2"));
    // Deleting a household removes its members and their list rows, while members of other
    // households, such as 329 and 330, stay.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = 2")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMailListMember WHERE HouseholdID = 2")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblMember WHERE MemberID IN (329, 330)")), 2);
}

TEST(Schema, ChildRowsNeedTheirParent)
{
    TempAppFolder app;
    // List 999 and household 99999 do not exist, so the foreign keys refuse both rows.
    EXPECT_THROW(data().execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (999, 162)")),
                 db::Error);
    EXPECT_THROW(data().execute(QStringLiteral("INSERT INTO tblMember (HouseholdID, FirstName) VALUES (99999, 'x')")),
                 db::Error);
}

TEST(Schema, NewListTakesTheFileDefaults)
{
    TempAppFolder app;
    // The always-false filter opens the table with no rows just to add one. The new id is read
    // right after addNew, before update.
    db::Recordset rs = data().openTable(QStringLiteral("tblMailList"), QStringLiteral("0 = 1"));
    rs.addNew();
    const Value id = rs.field(QStringLiteral("MailListID"));
    rs.setField(QStringLiteral("MailListName"), QStringLiteral("Work"));
    rs.update();
    // The new id must be greater than 14, the sample list the other tests read.
    EXPECT_GT(id.toInt(), 14);
    auto field = [&](const char *col) {
        return data().queryValue(QStringLiteral("SELECT %1 FROM tblMailList WHERE MailListID = ?").arg(QLatin1String(col)),
                                 {id});
    };
    EXPECT_EQ(field("Changed"), Value(true));
    // For every envelope type, its three ysn option columns must default to false, its address
    // style must lie between 1 and 3, and its width must be above zero. Column names are built
    // from the type name, for example ysn + type + SpellOutState.
    for (const QString &t : Schema::EnvelopeTypes()) {
        for (const char *opt : {"SpellOutState", "CenterJustified", "CenterJustifiedReturn"}) {
            const QString col = QStringLiteral("ysn") + t + QLatin1String(opt);
            EXPECT_EQ(field(col.toLatin1().constData()), Value(false)) << col.toStdString();
        }
        const int style = static_cast<int>(field((t + QStringLiteral("AddressStyle")).toLatin1().constData()).toInt());
        EXPECT_GE(style, 1);
        EXPECT_LE(style, 3);
        EXPECT_GT(field((t + QStringLiteral("Width")).toLatin1().constData()).toDouble(), 0);
    }
    EXPECT_EQ(field("ysnRSVPCenterJustified"), Value(false));
    EXPECT_FALSE(field("AddressFontName").toString().isEmpty());
    // The table must have exactly 97 columns.
    EXPECT_EQ(data().columns(QStringLiteral("tblMailList")).size(), 97u);
}

TEST(Schema, PhoneListQueryGivesOneRowPerHouseholdWithMembersOnTheList)
{
    TempAppFolder app;
    fillTwoLists();
    auto &c = data();
    c.execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldID, HouseHoldName, HomeCity, HomeState, HomeZip) "
                             "VALUES (3, 'Carter', 'Anytown', 'OH', '44000')"));
    // Carter joins list 20 as a household but gets no member row, so the view must leave it out.
    c.execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID, OutsideEnvelopePrinted, ysnRSVP, "
                             "StandardEnvelopePrinted) VALUES (20, 3, 1, 1, 1)"));
    c.execute(QStringLiteral("UPDATE tblMailListHouseHold SET OutsideEnvelopePrinted = 1, ysnRSVP = 1 "
                             "WHERE MailListID = 20 AND HouseholdID = 1"));
    // The view takes its list from the PrintParam row with ParamID 1.
    c.execute(QStringLiteral("UPDATE PrintParam SET MailListID = 20 WHERE ParamID = 1"));
    db::Recordset rs = c.openSnapshot(QStringLiteral("SELECT * FROM qryRptPhoneList"));
    // Able, Baker and the sample household; Carter has no member row on the list
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field(QStringLiteral("HouseHoldName")).toString(), QStringLiteral("Able"));
    // For Able, outside printed shows as '.', inside not printed as empty text, and RSVP as 'K'.
    // An address with no city, state or zip still gives the separators alone.
    EXPECT_EQ(rs.field(QStringLiteral("OutsidePrinted")).toString(), QStringLiteral("."));
    EXPECT_EQ(rs.field(QStringLiteral("InsidePrinted")).toString(), QString());
    EXPECT_EQ(rs.field(QStringLiteral("RSVP")).toString(), QStringLiteral("K"));
    EXPECT_EQ(rs.field(QStringLiteral("StandardEnvelopePrinted")), Value(false));
    EXPECT_EQ(rs.field(QStringLiteral("CityStateZip")).toString(), QStringLiteral(",  "));
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("HouseHoldName")).toString(), QStringLiteral("Baker"));
    EXPECT_EQ(rs.field(QStringLiteral("RSVP")).toString(), QString());
    EXPECT_EQ(rs.field(QStringLiteral("MailListName")).toString(), QStringLiteral("Family"));
    rs.moveNext();
    // The sample household comes third, with its own city, state and zip.
    EXPECT_EQ(rs.field(QStringLiteral("HouseholdID")).toInt(), 162);
    EXPECT_EQ(rs.field(QStringLiteral("CityStateZip")).toString(), QStringLiteral("Seattle, WA 98101"));
}

// The program sorts names with a collation of its own; the file itself must not need it.
TEST(Schema, AnySqliteReadsTheUpgradedFile)
{
    TempAppFolder app;
    fillTwoLists();
    // Drops the program's connection, so the plain library opens the file alone and read-only.
    basGlobal::DataDb.reset();
    sqlite3 *plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(app.file(QStringLiteral("Data.mdb"))).constData(), &plain,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // Runs one statement on the plain connection and collects the first column of each row as
    // text. A failed prepare, or a step ending in anything but SQLITE_DONE, fails the test with
    // SQLite's message.
    auto rows = [plain](const char *sql) {
        QStringList values;
        sqlite3_stmt *st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(plain, sql, -1, &st, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(plain);
        int rc = SQLITE_ROW;
        while (st && (rc = sqlite3_step(st)) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        EXPECT_EQ(rc, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(plain);
        sqlite3_finalize(st);
        return values;
    };
    EXPECT_EQ(rows("PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
    // No stored schema SQL may name the READING collation, since a plain library does not have it.
    EXPECT_TRUE(rows("SELECT name FROM sqlite_master WHERE sql LIKE '%COLLATE READING%'").isEmpty());
    const QStringList views = rows("SELECT name FROM sqlite_master WHERE type = 'view'");
    EXPECT_TRUE(views.contains(QStringLiteral("qryRptPhoneList")));
    // Every view is queried, so a view that needs an unknown function or collation fails here.
    for (const QString &view : views)
        rows(("SELECT count(*) FROM \"" + view + "\"").toUtf8().constData());
    sqlite3_close_v2(plain);
}
