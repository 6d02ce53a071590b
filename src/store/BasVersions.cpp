#include "store/BasVersions.h"

#include "store/Schema.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <functional>

namespace BasVersions {

namespace {

using db::Connection;
using db::Error;

// Drops a table; a table that is not there is passed over.
void dropIfThere(Connection &c, const QString &table)
{
    try {
        c.execute(QStringLiteral("DROP TABLE ") + table);
    } catch (const Error &e) {
        if (e.jetCode() != Error::TableNotFound)
            throw;
    }
}

db::ColumnDef text250(const QString &name)
{
    return {name, QStringLiteral("TEXT(250)"), QStringLiteral("''")};
}

db::ColumnDef yesNo(const QString &name, bool deflt)
{
    return {name, QStringLiteral("YESNO"), deflt ? QStringLiteral("1") : QStringLiteral("0")};
}

// Runs one step on a connection of its own, in one transaction. A step that throws is
// rolled back whole and counts as not done.
bool runStep(const std::function<bool(Connection &)> &body)
{
    db::ConnectionPtr c;
    try {
        c = Connection::open(basUtilities::DataFile());
        db::Transaction tx(*c);
        bool done = body(*c);
        tx.commit();
        c->close();
        return done;
    } catch (...) {
        if (c) {
            try {
                c->close();
            } catch (...) {
            }
        }
        return false;
    }
}

// A column or row that is already there counts as added: a file that has part of a step
// (from an earlier release, or copied in by hand) is not held at its old version for ever.
void addColumnOnce(Connection &c, const QString &table, const db::ColumnDef &column)
{
    if (!c.columnExists(table, column.name))
        c.addColumn(table, column);
}

void addPrefixOnce(Connection &c, const char *prefix, const char *description, int sort)
{
    const QString p = QString::fromLatin1(prefix);
    if (!c.queryValue(QStringLiteral("SELECT 1 FROM tlkpPrefix WHERE Prefix = ?"), {p}).isEmpty())
        return;
    c.execute(QStringLiteral("INSERT INTO tlkpPrefix (Prefix, Description, Sort, Type) VALUES (?, ?, ?, 'NonMilitary')"),
              {p, QString::fromLatin1(description), sort});
}

void setVersion(Connection &c, const char *v)
{
    c.execute(QStringLiteral("UPDATE tblVersionLog SET Version = ?"), {QString::fromLatin1(v)});
}

} // namespace

QString PhoneListQuerySql()
{
    return QStringLiteral(
        "SELECT tblMailList.MailListID AS MailListID, tblMailList.MailListName AS MailListName,"
        " tblMailListMember.HouseholdID AS HouseholdID, tblHouseHold.HouseHoldName AS HouseHoldName,"
        " tblHouseHold.HomeStreetAddress AS HomeStreetAddress,"
        " ifnull(tblHouseHold.HomeCity,'') || ', ' || ifnull(tblHouseHold.HomeState,'') || ' ' ||"
        " ifnull(tblHouseHold.HomeZip,'') AS CityStateZip,"
        " tblHouseHold.HomePhone AS HomePhone,"
        " CASE WHEN tblMailListHouseHold.OutsideEnvelopePrinted <> 0 THEN '.' ELSE '' END AS OutsidePrinted,"
        " CASE WHEN tblMailListHouseHold.InsideEnvelopePrinted <> 0 THEN '.' ELSE '' END AS InsidePrinted,"
        " CASE WHEN tblMailListHouseHold.ThankYouEnvelopePrinted <> 0 THEN '.' ELSE '' END AS ThankYouPrinted,"
        " tblMailListHouseHold.StandardEnvelopePrinted AS StandardEnvelopePrinted,"
        " CASE WHEN tblMailListHouseHold.ysnRSVP <> 0 THEN 'K' ELSE '' END AS RSVP,"
        " tblMailListHouseHold.RSVPcount AS RSVPcount,"
        " tblMailListHouseHold.MailListHouseHoldNotes AS MailListHouseHoldNotes"
        " FROM tblMailList INNER JOIN PrintParam ON tblMailList.MailListID = PrintParam.MailListID"
        " INNER JOIN tblMailListHouseHold ON tblMailList.MailListID = tblMailListHouseHold.MailListID"
        " INNER JOIN tblHouseHold ON tblHouseHold.HouseHoldID = tblMailListHouseHold.HouseholdID"
        " INNER JOIN tblMailListMember ON tblMailListHouseHold.HouseholdID = tblMailListMember.HouseholdID"
        " AND tblMailListHouseHold.MailListID = tblMailListMember.MailListID"
        " INNER JOIN tblMember ON tblMember.MemberID = tblMailListMember.MemberID"
        " WHERE PrintParam.ParamID = 1"
        " GROUP BY tblMailList.MailListID, tblMailList.MailListName,"
        " tblMailListMember.HouseholdID, tblHouseHold.HouseHoldName,"
        " tblHouseHold.HomeStreetAddress, CityStateZip, tblHouseHold.HomePhone, OutsidePrinted, InsidePrinted,"
        " ThankYouPrinted, tblMailListHouseHold.StandardEnvelopePrinted, RSVP,"
        " tblMailListHouseHold.RSVPcount, tblMailListHouseHold.MailListHouseHoldNotes"
        " ORDER BY tblHouseHold.HouseHoldName");
}

QString GetDbVersion()
{
    basUtilities::OpenDataDb();
    QString version = QStringLiteral("0");
    if (basUtilities::ItemExists(*basGlobal::DataDb, QStringLiteral("tblVersionLog"), true)) {
        db::Value v = basGlobal::DataDb->queryValue(QStringLiteral("SELECT Max(Version) AS MVerNbr FROM tblVersionLog"));
        QString text = v.toString();
        if (!text.isEmpty())
            version = text;
    }
    basGlobal::DataDb->close();
    basGlobal::DataDb.reset();
    return version;
}

bool UpgradeDatabase()
{
    QString v;
    try {
        v = GetDbVersion();
    } catch (...) {
        return false;
    }
    const std::function<bool()> steps[] = {UpgradeTo1, UpgradeTo2, UpgradeTo3, UpgradeTo4,
                                           UpgradeTo5, UpgradeTo6, UpgradeTo7};
    for (int k = 1; k <= 7; ++k) {
        if (v == QString::number(k - 1) && steps[k - 1]())
            v = QString::number(k);
    }
    return true;
}

bool UpgradeTo1()
{
    return runStep([](Connection &c) {
        dropIfThere(c, QStringLiteral("tblVersionLog"));
        c.execute(QStringLiteral("CREATE TABLE tblVersionLog (Version TEXT(255) COLLATE NOCASE)"));
        c.execute(QStringLiteral("INSERT INTO tblVersionlog (Version) VALUES ('1')"));
        return true;
    });
}

bool UpgradeTo2()
{
    return runStep([](Connection &c) {
        addColumnOnce(c, QStringLiteral("tblHouseHold"),
                      {QStringLiteral("AddressLine2"), QStringLiteral("TEXT(255)"), QStringLiteral("''")});
        addPrefixOnce(c, "Pastor", "Pastor", 8010);
        c.execute(QStringLiteral("UPDATE tblNameFieldOrder SET FieldName = 'TwoPrefix' WHERE FieldName = 'Twoprefix'"));
        setVersion(c, "2");
        return true;
    });
}

bool UpgradeTo3()
{
    return runStep([](Connection &c) {
        c.execute(QStringLiteral("UPDATE tblNameFieldOrder SET FieldName = 'TwoPrefix' WHERE FieldName = 'Twoprefix'"));
        setVersion(c, "3");
        return true;
    });
}

bool UpgradeTo4()
{
    return runStep([](Connection &c) {
        try {
            c.execute(QStringLiteral("CREATE VIEW qryRptPhoneList AS ") + PhoneListQuerySql());
        } catch (const Error &e) {
            // An existing query of that name is kept, and the step counts as done.
            if (e.jetCode() == Error::ObjectExists)
                return true;
            throw;
        }
        setVersion(c, "4");
        return true;
    });
}

bool UpgradeTo5()
{
    return runStep([](Connection &c) {
        static const char *seven[] = {"OnePrefix", "OneFirstName", "OneLastName", "NewLine",
                                      "TwoPrefix", "TwoFirstName", "TwoLastName"};
        for (int format : {10, 20, 30, 40}) {
            int rows = format == 40 ? 3 : 7;
            for (int i = 0; i < rows; ++i)
                if (c.queryValue(QStringLiteral("SELECT 1 FROM tblNameFieldOrder WHERE FormatID = ? AND "
                                                "SortOrder = ? AND FieldName = ?"),
                                 {format, i + 1, seven[i]})
                        .isEmpty())
                    c.execute(QStringLiteral("INSERT INTO tblNameFieldOrder (FormatID, SortOrder, FieldName) "
                                             "VALUES (?, ?, ?)"),
                              {format, i + 1, seven[i]});
        }
        setVersion(c, "5");
        return true;
    });
}

bool UpgradeTo6()
{
    return runStep([](Connection &c) {
        addPrefixOnce(c, "Hon.", "Honorable", 8011);
        addPrefixOnce(c, "Master", "Master", 8900);
        setVersion(c, "6");
        return true;
    });
}

bool UpgradeTo7()
{
    return runStep([](Connection &c) {
        dropIfThere(c, QStringLiteral("tblCompiledMailList"));
        c.execute(QStringLiteral("CREATE TABLE tblCompiledMailList (MailListID INTEGER, HouseholdID INTEGER)"));
        const QString compiled = QStringLiteral("tblCompiledMailList");
        c.addColumn(compiled, text250(QStringLiteral("DisplayName")));
        for (const QString &type : Schema::EnvelopeTypes())
            c.addColumn(compiled, text250(type));
        c.addColumn(compiled, yesNo(QStringLiteral("Custom"), false));
        db::Relation rel;
        rel.name = QStringLiteral("MailListIDIndex");
        rel.parentTable = QStringLiteral("tblMailListHouseHold");
        rel.parentColumns = {QStringLiteral("MailListID"), QStringLiteral("HouseholdID")};
        rel.childTable = compiled;
        rel.childColumns = rel.parentColumns;
        rel.cascadeUpdate = true;
        rel.cascadeDelete = true;
        c.addRelation(rel);
        addColumnOnce(c, QStringLiteral("tblErrorLog"), text250(QStringLiteral("LineNumber")));
        const QString list = QStringLiteral("tblMailList");
        addColumnOnce(c, list, yesNo(QStringLiteral("Changed"), true));
        for (const QString &T : Schema::EnvelopeTypes()) {
            addColumnOnce(c, list, yesNo(QStringLiteral("ysn") + T + QStringLiteral("SpellOutState"), false));
            addColumnOnce(c, list, yesNo(QStringLiteral("ysn") + T + QStringLiteral("CenterJustified"), false));
            addColumnOnce(c, list, yesNo(QStringLiteral("ysn") + T + QStringLiteral("CenterJustifiedReturn"), false));
        }
        addColumnOnce(c, list, yesNo(QStringLiteral("ysnRSVPCenterJustified"), false));
        addColumnOnce(c, list, yesNo(QStringLiteral("ysnRSVPCenterJustifiedReturn"), false));
        addColumnOnce(c, QStringLiteral("tblHouseHold"), text250(QStringLiteral("International")));
        dropIfThere(c, QStringLiteral("tblDefault"));
        c.execute(QStringLiteral("CREATE TABLE tblDefault (Auto INTEGER)"));
        c.addColumn(QStringLiteral("tblDefault"), text250(QStringLiteral("DefaultName")));
        c.addColumn(QStringLiteral("tblDefault"), text250(QStringLiteral("DefaultValue")));
        c.execute(QStringLiteral("INSERT INTO tblVersionlog (Version) VALUES ('7')"));
        return true;
    });
}

} // namespace BasVersions
