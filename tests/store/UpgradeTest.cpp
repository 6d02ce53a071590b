#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using db::Value;

namespace {

db::ConnectionPtr openData(const TempAppFolder &app)
{
    return db::Connection::open(app.file(QStringLiteral("Data.mdb")));
}

QStringList versions(const TempAppFolder &app)
{
    QStringList out;
    db::Recordset rs = openData(app)->openSnapshot(QStringLiteral("SELECT Version FROM tblVersionLog ORDER BY Version"));
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

std::int64_t scalar(const TempAppFolder &app, const QString &sql)
{
    return openData(app)->queryValue(sql).toInt();
}

} // namespace

TEST(Upgrade, BaselineFileRunsEveryStepOnceAndKeepsItsRows)
{
    TempAppFolder app(TempAppFolder::Data::Baseline);
    openData(app)->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName) VALUES ('O''Hara')"));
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
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM tblNameFieldOrder WHERE FormatID IN (10,20,30)")).toInt(),
              21);
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT group_concat(FieldName, ' ') FROM (SELECT FieldName FROM "
                                           "tblNameFieldOrder WHERE FormatID = 40 ORDER BY SortOrder)"))
                  .toString(),
              QStringLiteral("OnePrefix OneFirstName OneLastName"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT HouseHoldName FROM tblHouseHold WHERE HouseHoldName LIKE 'O%'"))
                  .toString(),
              QStringLiteral("O'Hara"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT AddressLine2 FROM tblHouseHold WHERE HouseHoldID = 162")),
              Value(QString()));
    // the override relation cascades
    c->execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (14, 162, 'x')"));
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID) VALUES (14, 1)")),
                 db::Error);
    c->execute(QStringLiteral("UPDATE tblMailListHouseHold SET MailListID = 14 WHERE MailListID = 14"));
    c->execute(QStringLiteral("DELETE FROM tblMailListHouseHold WHERE MailListID = 14"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM tblCompiledMailList")).toInt(), 0);
    c->close();

    // a second start runs no step: nothing is added twice
    EXPECT_TRUE(BasVersions::UpgradeDatabase());
    EXPECT_EQ(versions(app), (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tlkpPrefix WHERE Prefix = 'Pastor'")), 1);
}

TEST(Upgrade, EmptyOrNullVersionTableCountsAsVersionZero)
{
    for (const char *fill : {"", "INSERT INTO tblVersionLog VALUES (NULL)"}) {
        TempAppFolder app(TempAppFolder::Data::Baseline);
        auto c = openData(app);
        c->execute(QStringLiteral("CREATE TABLE tblVersionLog (Version TEXT)"));
        if (*fill)
            c->execute(QString::fromLatin1(fill));
        c->close();
        EXPECT_EQ(BasVersions::GetDbVersion(), QStringLiteral("0")) << fill;
        BasVersions::UpgradeDatabase();
        EXPECT_EQ(versions(app), (QStringList{QStringLiteral("6"), QStringLiteral("7")})) << fill;
    }
}

TEST(Upgrade, FileAtThreeRunsFourToSevenOnly)
{
    TempAppFolder app(TempAppFolder::Data::Baseline);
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
    openData(app)->execute(QStringLiteral("CREATE VIEW qryRptPhoneList AS SELECT 'mine' AS Marker"));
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
    c->execute(QStringLiteral("CREATE TRIGGER block AFTER INSERT ON tblNameFieldOrder WHEN NEW.FormatID = 20 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    c->close();
    BasVersions::UpgradeDatabase();
    EXPECT_EQ(versions(app), QStringList{QStringLiteral("4")});
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblNameFieldOrder WHERE FormatID = 10")), 0);
    EXPECT_FALSE(openData(app)->columnExists(QStringLiteral("tblMailList"), QStringLiteral("Changed")));

    openData(app)->execute(QStringLiteral("DROP TRIGGER block"));
    BasVersions::UpgradeDatabase();
    EXPECT_EQ(versions(app), (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblNameFieldOrder WHERE FormatID = 10")), 7);
}

TEST(Upgrade, StepSevenEmptiesOverridesAndSettings)
{
    TempAppFolder app(TempAppFolder::Data::Baseline);
    openData(app)->execute(QStringLiteral("INSERT INTO tblDefault (DefaultName, DefaultValue) VALUES ('HasWord', 'True')"));
    BasVersions::UpgradeDatabase();
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblDefault")), 0);
    EXPECT_EQ(scalar(app, QStringLiteral("SELECT count(*) FROM tblCompiledMailList")), 0);
}

TEST(Upgrade, UnreadableFileRunsNoStep)
{
    TempAppFolder app(TempAppFolder::Data::None);
    EXPECT_FALSE(BasVersions::UpgradeDatabase());
    EXPECT_FALSE(BasVersions::UpgradeTo1());
    EXPECT_FALSE(QFile::exists(app.file(QStringLiteral("Data.mdb"))));
}

TEST(Upgrade, ColumnsAndRowsAlreadyThereCountAsAddedAndTheChainGoesOn)
{
    // Each file stands at a version and already has part of the next step.
    struct Case {
        int version;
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
    const std::function<bool()> steps[] = {BasVersions::UpgradeTo1, BasVersions::UpgradeTo2, BasVersions::UpgradeTo3,
                                           BasVersions::UpgradeTo4, BasVersions::UpgradeTo5, BasVersions::UpgradeTo6};
    for (const Case &t : cases) {
        SCOPED_TRACE(t.version);
        TempAppFolder app(TempAppFolder::Data::Baseline);
        for (int k = 0; k < t.version; ++k)
            ASSERT_TRUE(steps[k]());
        ASSERT_EQ(BasVersions::GetDbVersion(), QString::number(t.version));
        openData(app)->executeScript(QString::fromLatin1(t.already));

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
        EXPECT_TRUE(c->columnExists(QStringLiteral("tblMailList"), QStringLiteral("ysnRSVPCenterJustifiedReturn")));
    }
}
