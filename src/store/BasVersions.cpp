#include "store/BasVersions.h"

#include "store/Schema.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <sqlite3.h>

#include <functional>

namespace BasVersions {

namespace {

using db::Connection;
using db::Error;

constexpr int kLatest = 7;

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

// The override table's columns after its two keys, and the yes/no columns step 7 gives the
// mail lists (default False, but the first), in the order the step adds them.
QStringList overrideColumns()
{
    return QStringList{QStringLiteral("DisplayName")} + Schema::EnvelopeTypes() +
           QStringList{QStringLiteral("Custom")};
}

QStringList listColumnsOfStep7()
{
    QStringList out{QStringLiteral("Changed")};
    for (const QString &T : Schema::EnvelopeTypes())
        out << QStringLiteral("ysn") + T + QStringLiteral("SpellOutState")
            << QStringLiteral("ysn") + T + QStringLiteral("CenterJustified")
            << QStringLiteral("ysn") + T + QStringLiteral("CenterJustifiedReturn");
    out << QStringLiteral("ysnRSVPCenterJustified") << QStringLiteral("ysnRSVPCenterJustifiedReturn");
    return out;
}

// What a step creates that only a file that had the step holds: a table or the stored query
// (no column), or a column. Step 1 creates only the version log; steps 3, 5 and 6 change and
// add rows, which a user may have changed since. tblDefault, which step 7 creates anew, is
// the baseline's too, so it tells nothing.
struct Creation {
    QString table;
    QString column;
};

std::vector<Creation> createdBy(int step)
{
    std::vector<Creation> out;
    switch (step) {
    case 2:
        out.push_back({QStringLiteral("tblHouseHold"), QStringLiteral("AddressLine2")});
        break;
    case 4:
        out.push_back({QStringLiteral("qryRptPhoneList"), QString()});
        break;
    case 7: {
        const QString compiled = QStringLiteral("tblCompiledMailList");
        out.push_back({compiled, QString()});
        for (const QString &col : QStringList{QStringLiteral("MailListID"), QStringLiteral("HouseholdID")} +
                                      overrideColumns())
            out.push_back({compiled, col});
        out.push_back({QStringLiteral("tblErrorLog"), QStringLiteral("LineNumber")});
        for (const QString &col : listColumnsOfStep7())
            out.push_back({QStringLiteral("tblMailList"), col});
        out.push_back({QStringLiteral("tblHouseHold"), QStringLiteral("International")});
        break;
    }
    default:
        break;
    }
    return out;
}

bool holds(Connection &c, const Creation &what)
{
    if (what.column.isEmpty())
        return c.tableExists(what.table) || c.viewExists(what.table);
    return c.columnExists(what.table, what.column);
}

// The greatest version the file's log records; empty when the log is lost (no table, no
// row, or no version in it). A file that cannot be read now throws: its log is not lost.
QString recordedVersion(Connection &c)
{
    if (!c.tableExists(QStringLiteral("tblVersionLog")))
        return QString();
    return c.queryValue(QStringLiteral("SELECT Max(Version) AS MVerNbr FROM tblVersionLog")).toString();
}

// The file's version as GetDbVersion gives it, and whether it was told from the contents.
QString readVersion(bool *toldFromContents)
{
    basUtilities::OpenDataDb();
    const auto release = [] {
        basGlobal::DataDb->close();
        basGlobal::DataDb.reset();
    };
    QString version;
    int told = 0;
    try {
        version = recordedVersion(*basGlobal::DataDb);
        if (version.isEmpty())
            told = VersionFromContents(*basGlobal::DataDb);
    } catch (...) {
        release();
        throw;
    }
    release();
    if (toldFromContents)
        *toldFromContents = version.isEmpty();
    if (!version.isEmpty())
        return version;
    if (told < 0)
        throw Error(SQLITE_CORRUPT, QStringLiteral("the data file has no version log, and its tables do not tell "
                                                   "which upgrade it has reached"));
    return QString::number(told);
}

// A log written as the steps up to that version leave it: one row, which steps 2 to 6 set,
// and the row step 7 adds.
bool RestoreVersionLog(int version)
{
    return runStep([version](Connection &c) {
        dropIfThere(c, QStringLiteral("tblVersionLog"));
        c.execute(QStringLiteral("CREATE TABLE tblVersionLog (Version TEXT(255) COLLATE NOCASE)"));
        if (version == 7)
            c.execute(QStringLiteral("INSERT INTO tblVersionLog (Version) VALUES ('6')"));
        c.execute(QStringLiteral("INSERT INTO tblVersionLog (Version) VALUES (?)"), {QString::number(version)});
        return true;
    });
}

} // namespace

int VersionFromContents(Connection &c)
{
    int version = 0;
    bool missingBefore = false;
    for (int step = 1; step <= kLatest; ++step) {
        const std::vector<Creation> made = createdBy(step);
        if (made.empty())
            continue;
        std::size_t there = 0;
        for (const Creation &m : made)
            there += holds(c, m) ? 1 : 0;
        if (there == 0) {
            missingBefore = true;
            continue;
        }
        if (there < made.size() || missingBefore)
            return -1;
        version = step;
    }
    return version;
}

int FileVersion(Connection &c)
{
    if (!recordedVersion(c).isEmpty())
        return int(c.queryValue(QStringLiteral("SELECT Max(CAST(Version AS INTEGER)) FROM tblVersionLog")).toInt());
    return VersionFromContents(c);
}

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
    return readVersion(nullptr);
}

bool UpgradeDatabase()
{
    QString v;
    bool logLost = false;
    try {
        v = readVersion(&logLost);
    } catch (...) {
        return false;
    }
    // A lost log is written back first, so no step the file has had runs again over its rows.
    if (logLost && v != QLatin1String("0") && !RestoreVersionLog(v.toInt()))
        return true;
    const std::function<bool()> steps[] = {UpgradeTo1, UpgradeTo2, UpgradeTo3, UpgradeTo4,
                                           UpgradeTo5, UpgradeTo6, UpgradeTo7};
    for (int k = 1; k <= kLatest; ++k) {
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
        for (const QString &col : overrideColumns())
            c.addColumn(compiled, col == QLatin1String("Custom") ? yesNo(col, false) : text250(col));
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
        for (const QString &col : listColumnsOfStep7())
            addColumnOnce(c, list, yesNo(col, col == QLatin1String("Changed")));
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
