#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QFile>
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
