/*
 * Checks the upgrade chain of BasVersions on a Data.mdb kept in a temporary app folder. It covers
 * the seven steps UpgradeTo1 to UpgradeTo7 and UpgradeDatabase, which runs the steps a file still
 * lacks. It also covers GetDbVersion and FileVersion, which tell a file's version from
 * tblVersionLog or, with the log gone, from the tables, columns and query the file holds. The
 * BasVersions calls take no file: they act on the folder's Data.mdb, which each test then reads
 * back through fresh connections from openData. Tests bring a file to a version by calling the
 * steps in order by hand, then add rows or damage and compare what an upgrade leaves.
 */
#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QFile>
#include <functional>
#include <map>
#include <gtest/gtest.h>

using db::Value;

namespace {

// A new connection on each call, so a read sees what the BasVersions calls wrote in between.
db::ConnectionPtr openData(const TempAppFolder &app)
{
    return db::Connection::open(app.file(QStringLiteral("Data.mdb")));
}

// The log's entries, sorted as text; after a full upgrade the tests expect exactly "6" and "7".
QStringList versions(const TempAppFolder &app)
{
    QStringList out;
    db::Recordset rs = openData(app)->openSnapshot(QStringLiteral("SELECT Version FROM tblVersionLog ORDER BY Version"));
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

// The first column of the query's first row as an integer, used here for counts.
std::int64_t scalar(const TempAppFolder &app, const QString &sql)
{
    return openData(app)->queryValue(sql).toInt();
}

} // namespace

TEST(Upgrade, BaselineFileRunsEveryStepOnceAndKeepsItsRows)
{
    TempAppFolder app(TempAppFolder::Data::Baseline);
    // The doubled quote stores O'Hara, a name the upgrade must carry through unchanged, as it is
    // read back below.
    openData(app)->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName) VALUES ('O''Hara')"));
    // The baseline file reports version "0", so every step is due.
    EXPECT_EQ(BasVersions::GetDbVersion(), QStringLiteral("0"));
    EXPECT_FALSE(basGlobal::DataDb); // the shared connection is released
    EXPECT_TRUE(BasVersions::UpgradeDatabase());
    EXPECT_EQ(versions(app), (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
    EXPECT_EQ(BasVersions::GetDbVersion(), QStringLiteral("7"));

    auto c = openData(app);
    EXPECT_TRUE(c->columnExists(QStringLiteral("tblHouseHold"), QStringLiteral("AddressLine2")));
    EXPECT_TRUE(c->columnExists(QStringLiteral("tblHouseHold"), QStringLiteral("International")));
    EXPECT_TRUE(c->columnExists(QStringLiteral("tblErrorLog"), QStringLiteral("LineNumber")));
    EXPECT_TRUE(c->viewExists(QStringLiteral("qryRptPhoneList")));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM tlkpPrefix WHERE Prefix IN ('Pastor','Hon.','Master')"))
                  .toInt(),
              3);
    // Formats 10, 20 and 30 hold 21 layout rows together; format 10 alone holds 7, as later tests
    // count.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM tblNameFieldOrder WHERE FormatID IN (10,20,30)")).toInt(),
              21);
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT group_concat(FieldName, ' ') FROM (SELECT FieldName FROM "
                                           "tblNameFieldOrder WHERE FormatID = 40 ORDER BY SortOrder)"))
                  .toString(),
              QStringLiteral("OnePrefix OneFirstName OneLastName"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT HouseHoldName FROM tblHouseHold WHERE HouseHoldName LIKE 'O%'"))
                  .toString(),
              QStringLiteral("O'Hara"));
    // Household 162 is a baseline row; its new AddressLine2 must read as Value(QString()).
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT AddressLine2 FROM tblHouseHold WHERE HouseHoldID = 162")),
              Value(QString()));
    // the override relation cascades
    c->execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (14, 162, 'x')"));
    // The row for household 1 is refused with db::Error while the one for 162 was taken, so the
    // override table takes only pairs its relation allows.
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID) VALUES (14, 1)")),
                 db::Error);
    // Setting the key to its own value must go through without error; only the delete below must
    // take the override row with it, leaving a count of 0.
    c->execute(QStringLiteral("UPDATE tblMailListHouseHold SET MailListID = 14 WHERE MailListID = 14"));
    c->execute(QStringLiteral("DELETE FROM tblMailListHouseHold WHERE MailListID = 14"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM tblCompiledMailList")).toInt(), 0);
    c->close();

    // a second start runs no step: nothing is added twice
    EXPECT_TRUE(BasVersions::UpgradeDatabase());
    EXPECT_EQ(versions(app), (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
    // Pastor is still stored once, so the prefix rows were not added a second time.
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tlkpPrefix WHERE Prefix = 'Pastor'")), 1);
}

TEST(Upgrade, EmptyOrNullVersionTableCountsAsVersionZero)
{
    // Two logs that exist but hold no usable version: an empty table, and one NULL row; the empty
    // string means no insert is made.
    for (const char *fill : {"", "INSERT INTO tblVersionLog VALUES (NULL)"}) {
        TempAppFolder app(TempAppFolder::Data::Baseline);
        auto c = openData(app);
        // The baseline has no log table here, or this CREATE TABLE would throw.
        c->execute(QStringLiteral("CREATE TABLE tblVersionLog (Version TEXT)"));
        if (*fill)
            c->execute(QString::fromLatin1(fill));
        c->close();
        EXPECT_EQ(BasVersions::GetDbVersion(), QStringLiteral("0")) << fill;
        // Its result is not checked; the log read back below shows that both steps ran.
        BasVersions::UpgradeDatabase();
        EXPECT_EQ(versions(app), (QStringList{QStringLiteral("6"), QStringLiteral("7")})) << fill;
    }
}

TEST(Upgrade, FileAtThreeRunsFourToSevenOnly)
{
    TempAppFolder app(TempAppFolder::Data::Baseline);
    // The hand-run steps leave the log at "3", so UpgradeDatabase begins at step 4.
    ASSERT_TRUE(BasVersions::UpgradeTo1());
    ASSERT_TRUE(BasVersions::UpgradeTo2());
    ASSERT_TRUE(BasVersions::UpgradeTo3());
    EXPECT_EQ(BasVersions::GetDbVersion(), QStringLiteral("3"));
    BasVersions::UpgradeDatabase();
    EXPECT_EQ(versions(app), (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
    // step 2 did not run again
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tlkpPrefix WHERE Prefix = 'Pastor'")), 1);
}

TEST(Upgrade, ExistingReportQueryIsKeptAndCountsAsDone)
{
    TempAppFolder app(TempAppFolder::Data::Baseline);
    ASSERT_TRUE(BasVersions::UpgradeTo1());
    ASSERT_TRUE(BasVersions::UpgradeTo2());
    ASSERT_TRUE(BasVersions::UpgradeTo3());
    // A query of the same name made before step 4, marked so it can be told apart from the one
    // step 4 would create.
    openData(app)->execute(QStringLiteral("CREATE VIEW qryRptPhoneList AS SELECT 'mine' AS Marker"));
    // Step 4 reports success without logging its version, so the file stays at "3"; step 5 then
    // logs "5", and the marked query is kept.
    EXPECT_TRUE(BasVersions::UpgradeTo4());
    EXPECT_EQ(BasVersions::GetDbVersion(), QStringLiteral("3"));
    EXPECT_TRUE(BasVersions::UpgradeTo5());
    EXPECT_EQ(BasVersions::GetDbVersion(), QStringLiteral("5"));
    EXPECT_EQ(openData(app)->queryValue(QStringLiteral("SELECT Marker FROM qryRptPhoneList")).toString(),
              QStringLiteral("mine"));
}

TEST(Upgrade, FailedStepLeavesTheFileAsItWasAndIsRetriedNextStart)
{
    TempAppFolder app(TempAppFolder::Data::Baseline);
    ASSERT_TRUE(BasVersions::UpgradeTo1());
    ASSERT_TRUE(BasVersions::UpgradeTo2());
    ASSERT_TRUE(BasVersions::UpgradeTo3());
    ASSERT_TRUE(BasVersions::UpgradeTo4());
    // make step 5 fail after its first inserts: the layout table cannot take rows
    auto c = openData(app);
    // The trigger lets format 10's rows in and aborts at the first format 20 row, so step 5 fails
    // partway.
    c->execute(QStringLiteral("CREATE TRIGGER block AFTER INSERT ON tblNameFieldOrder WHEN NEW.FormatID = 20 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    c->close();
    BasVersions::UpgradeDatabase();
    // After the failure the log still holds only the "4" the manual steps left and the format 10
    // rows are gone again. Changed, a later step's column, was not added, so no step after the
    // failed one ran.
    EXPECT_EQ(versions(app), QStringList{QStringLiteral("4")});
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblNameFieldOrder WHERE FormatID = 10")), 0);
    EXPECT_FALSE(openData(app)->columnExists(QStringLiteral("tblMailList"), QStringLiteral("Changed")));

    openData(app)->execute(QStringLiteral("DROP TRIGGER block"));
    // With the trigger gone, the next start runs step 5 in full and the chain completes, giving
    // format 10 its 7 rows.
    BasVersions::UpgradeDatabase();
    EXPECT_EQ(versions(app), (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblNameFieldOrder WHERE FormatID = 10")), 7);
}

TEST(Upgrade, StepSevenEmptiesOverridesAndSettings)
{
    TempAppFolder app(TempAppFolder::Data::Baseline);
    // A setting stored before the upgrade; step 7 must leave tblDefault and tblCompiledMailList
    // with no rows.
    openData(app)->execute(QStringLiteral("INSERT INTO tblDefault (DefaultName, DefaultValue) VALUES ('HasWord', 'True')"));
    BasVersions::UpgradeDatabase();
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblDefault")), 0);
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblCompiledMailList")), 0);
}

TEST(Upgrade, UnreadableFileRunsNoStep)
{
    // With no data file in the folder every call fails, and none of them creates the file.
    TempAppFolder app(TempAppFolder::Data::None);
    EXPECT_FALSE(BasVersions::UpgradeDatabase());
    EXPECT_FALSE(BasVersions::UpgradeTo1());
    EXPECT_FALSE(QFile::exists(app.file(QStringLiteral("Data.mdb"))));
}

TEST(Upgrade, ColumnsAndRowsAlreadyThereCountAsAddedAndTheChainGoesOn)
{
    // Each file stands at a version and already has part of the next step.
    struct Case {
        // How many steps are run by hand before the script.
        int version;
        // Statements that do part of the next step's work in advance.
        const char *already;
    };
    const Case cases[] = {
        {1, "ALTER TABLE tblHouseHold ADD COLUMN AddressLine2 TEXT(255) DEFAULT '';"
            "INSERT INTO tlkpPrefix (Prefix, Description, Sort, Type) VALUES ('Pastor', 'Pastor', 8010, 'NonMilitary')"},
        {4, "INSERT INTO tblNameFieldOrder (FormatID, SortOrder, FieldName) VALUES (10, 1, 'OnePrefix');"
            "INSERT INTO tblNameFieldOrder (FormatID, SortOrder, FieldName) VALUES (40, 3, 'OneLastName')"},
        {5, "INSERT INTO tlkpPrefix (Prefix, Description, Sort, Type) VALUES ('Hon.', 'Honorable', 8011, 'NonMilitary')"},
        {6, "ALTER TABLE tblErrorLog ADD COLUMN LineNumber TEXT(250) DEFAULT '';"
            "ALTER TABLE tblMailList ADD COLUMN Changed YESNO DEFAULT 1;"
            "ALTER TABLE tblMailList ADD COLUMN ysnRSVPCenterJustified YESNO DEFAULT 0;"
            "ALTER TABLE tblHouseHold ADD COLUMN International TEXT(250) DEFAULT ''"},
    };
    // steps[k] is step k + 1; the cases stop at version 6, so step 7 is run only by
    // UpgradeDatabase.
    const std::function<bool()> steps[] = {BasVersions::UpgradeTo1, BasVersions::UpgradeTo2, BasVersions::UpgradeTo3,
                                           BasVersions::UpgradeTo4, BasVersions::UpgradeTo5, BasVersions::UpgradeTo6};
    for (const Case &t : cases) {
        SCOPED_TRACE(t.version);
        TempAppFolder app(TempAppFolder::Data::Baseline);
        for (int k = 0; k < t.version; ++k)
            ASSERT_TRUE(steps[k]());
        ASSERT_EQ(BasVersions::GetDbVersion(), QString::number(t.version));
        // Several statements separated by semicolons, run as one script.
        openData(app)->executeScript(QString::fromLatin1(t.already));

        // Each step must count what is already there as done, and must neither fail nor add it
        // twice. For example, case 4 leaves format 10 with 7 rows and format 40 with 3, not 8 and
        // 4.
        EXPECT_TRUE(BasVersions::UpgradeDatabase());
        EXPECT_EQ(versions(app), (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
        for (const char *prefix : {"Pastor", "Hon.", "Master"})
            EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tlkpPrefix WHERE Prefix = '%1'")
                                      .arg(QLatin1String(prefix))),
                      1)
                << prefix;
        EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblNameFieldOrder WHERE FormatID = 10")), 7);
        EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblNameFieldOrder WHERE FormatID = 40")), 3);
        auto c = openData(app);
        for (const char *col : {"AddressLine2", "International"})
            EXPECT_TRUE(c->columnExists(QStringLiteral("tblHouseHold"), QLatin1String(col))) << col;
        // A column the case-6 script did not add, so step 7 still adds whatever was missing.
        EXPECT_TRUE(c->columnExists(QStringLiteral("tblMailList"), QStringLiteral("ysnRSVPCenterJustifiedReturn")));
    }
}

namespace {

// kSteps[k] is step k + 1, all seven of them.
const std::function<bool()> kSteps[] = {BasVersions::UpgradeTo1, BasVersions::UpgradeTo2, BasVersions::UpgradeTo3,
                                        BasVersions::UpgradeTo4, BasVersions::UpgradeTo5, BasVersions::UpgradeTo6,
                                        BasVersions::UpgradeTo7};

// Every row of every table of the file, table by table in stored order.
std::map<QString, QStringList> everyRow(const TempAppFolder &app)
{
    std::map<QString, QStringList> out;
    auto c = openData(app);
    for (const QString &table : c->tableNames()) {
        // Ordering by rowid makes two files with the same rows, inserted in the same order,
        // compare equal.
        db::Recordset rs = c->openSnapshot(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        // Taking the reference creates the entry, so an empty table still appears in the map, with
        // no rows.
        QStringList &rows = out[table];
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.field(i).toString();
            // Cells are joined by '|', e.g. "1|HasWord|True" for the settings row made below.
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// A file brought to a version by its steps, holding rows in the guest book, in the settings
// table and, from step 7, in the override table.
void makeFileAt(const TempAppFolder &app, int version)
{
    // A failing ASSERT here returns from this helper only; the calling test goes on.
    for (int k = 0; k < version; ++k)
        ASSERT_TRUE(kSteps[k]()) << "step " << k + 1;
    auto c = openData(app);
    c->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeCity) VALUES ('Nakamura', 'Tacoma')"));
    c->execute(QStringLiteral("INSERT INTO tblDefault (Auto, DefaultName, DefaultValue) VALUES (1, 'HasWord', 'True')"));
    if (version >= 7)
        c->execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, DisplayName, Outside, "
                                  "Custom) VALUES (14, 162, 'The Samples', 'Mr. and Mrs. John Sample', 1)"));
    c->close();
}

} // namespace

// The loss of the version log changes nothing an upgrade does: a file at each version ends as
// it ends with its log, and no step it had runs again over the rows of what the step created.
TEST(Upgrade, ALostVersionLogIsToldFromTheFileAndRunsNoStepAgain)
{
    struct Case {
        int version;
        int told; // the last step before it that creates a table, a column or the query
    };
    // A file at 3 is told as 2, so its step 3 runs again; the test requires the result to match
    // the file that kept its log.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 4}, {7, 7}};
    for (const Case &t : cases) {
        SCOPED_TRACE(t.version);
        std::map<QString, QStringList> withLog, logLost;
        {
            TempAppFolder app(TempAppFolder::Data::Baseline);
            makeFileAt(app, t.version);
            ASSERT_TRUE(BasVersions::UpgradeDatabase());
            withLog = everyRow(app);
        }
        TempAppFolder app(TempAppFolder::Data::Baseline);
        makeFileAt(app, t.version);
        // Removes the log, so the version must be told from the file itself.
        openData(app)->execute(QStringLiteral("DROP TABLE IF EXISTS tblVersionLog"));
        EXPECT_EQ(BasVersions::GetDbVersion(), QString::number(t.told));
        EXPECT_EQ(BasVersions::FileVersion(*openData(app)), t.told);
        EXPECT_TRUE(BasVersions::UpgradeDatabase());
        logLost = everyRow(app);
        // Every table, the rebuilt log included, must match the run that kept its log.
        EXPECT_EQ(logLost, withLog);
        EXPECT_EQ(logLost["tblVersionLog"], (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
        // Told as 7, the file runs no step, so step 7 does not empty the override and settings
        // rows made after it.
        if (t.version == 7) {
            EXPECT_EQ(logLost["tblCompiledMailList"],
                      QStringList{QStringLiteral("14|162|The Samples|Mr. and Mrs. John Sample||||True")});
            EXPECT_EQ(logLost["tblDefault"], QStringList{QStringLiteral("1|HasWord|True")});
        }
        // An empty log is as lost as a missing one.
        openData(app)->execute(QStringLiteral("DELETE FROM tblVersionLog"));
        // With the log emptied the version is again told from the file, here 7.
        EXPECT_EQ(BasVersions::GetDbVersion(), QStringLiteral("7"));
        EXPECT_TRUE(BasVersions::UpgradeDatabase());
        EXPECT_EQ(everyRow(app), withLog);
    }
}

// A file without its log that holds a step's creations only in part, or a later step's
// without an earlier one's, has no version that can be told: nothing runs and nothing changes.
TEST(Upgrade, AFileWhoseVersionCannotBeToldIsLeftAsItIs)
{
    // Each statement removes one step's creation from a file at 7, leaving a mix that no single
    // version holds.
    const char *damage[] = {
        "DROP VIEW qryRptPhoneList",
        "DROP TABLE tblCompiledMailList",
        "ALTER TABLE tblMailList DROP COLUMN ysnStandardCenterJustified",
        "ALTER TABLE tblCompiledMailList DROP COLUMN Custom",
        "ALTER TABLE tblHouseHold DROP COLUMN AddressLine2",
    };
    for (const char *sql : damage) {
        SCOPED_TRACE(sql);
        TempAppFolder app(TempAppFolder::Data::Baseline);
        makeFileAt(app, 7);
        {
            auto c = openData(app);
            c->execute(QStringLiteral("DROP TABLE tblVersionLog"));
            c->execute(QString::fromLatin1(sql));
            // -1: no version fits what the file holds.
            EXPECT_EQ(BasVersions::FileVersion(*c), -1);
            // With its log the file's version is the log's.
            c->execute(QStringLiteral("CREATE TABLE tblVersionLog (Version TEXT)"));
            c->execute(QStringLiteral("INSERT INTO tblVersionLog VALUES ('7')"));
            EXPECT_EQ(BasVersions::FileVersion(*c), 7);
            // The log goes again, so the calls below see a file whose version cannot be told.
            c->execute(QStringLiteral("DROP TABLE tblVersionLog"));
            c->close();
        }
        QFile file(app.file(QStringLiteral("Data.mdb")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file's bytes before the calls, to show afterwards that nothing at all was written.
        const QByteArray before = file.readAll();
        file.close();
        // GetDbVersion throws db::Error on such a file, while UpgradeDatabase reports failure
        // instead.
        EXPECT_THROW(BasVersions::GetDbVersion(), db::Error);
        EXPECT_FALSE(BasVersions::UpgradeDatabase());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == before);
    }
}
