/*
 * Creates and checks the data file's schema. CreateFile makes an empty SQLite file. CreateBaseline
 * then adds tblMailList, the baseline script's tables and the fixed lookup and sample rows in one
 * transaction, and CreateTips makes the help table the tips editor reads. CheckDataFile classifies
 * an existing file: it asks BasVersions::FileVersion how far the upgrade steps have gone, then
 * uses each DataTables entry's sinceVersion to decide which tables must already be there. The
 * kTypes list feeds both the per-type columns of tblMailList and EnvelopeTypes, which BasVersions
 * uses to name step 7's columns.
 */
#include "store/Schema.h"

#include "store/BasVersions.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

namespace Schema {

namespace {

// Per-envelope-type column defaults. mailListTable turns each entry into 14 tblMailList columns
// prefixed with its type name.
struct TypeDefaults {
    const char *type;
    // Becomes the DEFAULT of the type's Width column, and height likewise of its Height column.
    double width;
    double height;
    // DEFAULT of the type's AddressStyle column.
    int style;
    // The three flags become the DEFAULT 1 or 0 of ysn<Type>IncludeKids, ysn<Type>IncludeAddress
    // and ysn<Type>IncludeReturnAddress.
    bool includeKids;
    bool includeAddress;
    bool includeReturn;
};

// Common wedding stationery: A9 outer, its inner envelope, A2 thank-you cards and #10.
const TypeDefaults kTypes[] = {
    {"Outside", 8.75, 5.75, 1, false, true, true},
    {"Inside", 8.5, 5.5, 2, true, false, false},
    {"ThankYou", 5.75, 4.375, 3, false, true, true},
    {"Standard", 9.5, 4.125, 3, false, true, true},
};

// Ten significant digits in 'g' form, so 8.75 is written as "8.75" and 4.375 as "4.375", with no
// trailing zeros in the DDL.
QString number(double d)
{
    return QString::number(d, 'g', 10);
}

// Builds tblMailList's CREATE statement in code because its columns repeat per envelope type.
// There are 4 fixed columns, 14 for each of the 4 kTypes entries and 22 for RSVP and fonts, 82 in
// all.
QString mailListTable()
{
    QStringList cols;
    cols << QStringLiteral("MailListID INTEGER PRIMARY KEY AUTOINCREMENT")
         << QStringLiteral("MailListName TEXT(50) COLLATE NOCASE")
         << QStringLiteral("MailListOwner TEXT(50) COLLATE NOCASE")
         << QStringLiteral("MailListDescription TEXT(255) COLLATE NOCASE");
    // For "Inside" this yields, among others, InsideWidth DOUBLE DEFAULT 8.5, InsideAddressStyle
    // INTEGER DEFAULT 2 and ysnInsideIncludeKids YESNO DEFAULT 1. Reordering kTypes reorders these
    // columns.
    for (const TypeDefaults &t : kTypes) {
        const QString T = QString::fromLatin1(t.type);
        cols << T + QStringLiteral("Width DOUBLE DEFAULT ") + number(t.width)
             << T + QStringLiteral("Height DOUBLE DEFAULT ") + number(t.height)
             << T + QStringLiteral("AddressStyle INTEGER DEFAULT ") + QString::number(t.style)
             << T + QStringLiteral("AddressNudgeLeft DOUBLE DEFAULT 0")
             << T + QStringLiteral("AddressNudgeTop DOUBLE DEFAULT 0")
             << T + QStringLiteral("ReturnNudgeLeft DOUBLE DEFAULT 0")
             << T + QStringLiteral("ReturnNudgeTop DOUBLE DEFAULT 0")
             << QStringLiteral("ysn") + T + QStringLiteral("OmitLastName YESNO DEFAULT 0")
             << QStringLiteral("ysn") + T + QStringLiteral("UseNickName YESNO DEFAULT 0")
             << QStringLiteral("ysn") + T + QStringLiteral("IncludeKids YESNO DEFAULT ") + (t.includeKids ? "1" : "0")
             << QStringLiteral("ysn") + T + QStringLiteral("KidsOnSameLine YESNO DEFAULT 0")
             << QStringLiteral("ysn") + T + QStringLiteral("IncludeAddress YESNO DEFAULT ") +
                    (t.includeAddress ? "1" : "0")
             << QStringLiteral("ysn") + T + QStringLiteral("IncludeReturnAddress YESNO DEFAULT ") +
                    (t.includeReturn ? "1" : "0")
             << QStringLiteral("ysn") + T + QStringLiteral("IncludeGuest YESNO DEFAULT 0");
    }
    // RSVP has size, nudge and font columns but none of the per-type ysn flags. That is why
    // SizedEnvelopeTypes adds it apart from EnvelopeTypes.
    cols << QStringLiteral("RSVPWidth DOUBLE DEFAULT 5.125") << QStringLiteral("RSVPHeight DOUBLE DEFAULT 3.625")
         << QStringLiteral("RSVPAddressNudgeLeft DOUBLE DEFAULT 0")
         << QStringLiteral("RSVPAddressNudgeTop DOUBLE DEFAULT 0")
         << QStringLiteral("RSVPReturnNudgeLeft DOUBLE DEFAULT 0")
         << QStringLiteral("RSVPReturnNudgeTop DOUBLE DEFAULT 0") << QStringLiteral("RSVPcount INTEGER DEFAULT 0")
         << QStringLiteral("AddressFontName TEXT(50) DEFAULT 'Times New Roman' COLLATE NOCASE")
         << QStringLiteral("AddressFontSize DOUBLE DEFAULT 14") << QStringLiteral("AddressFontBold YESNO DEFAULT 0")
         << QStringLiteral("AddressFontItalic YESNO DEFAULT 0")
         << QStringLiteral("AddressFontColor INTEGER DEFAULT 0")
         << QStringLiteral("ReturnAddressFontName TEXT(50) DEFAULT 'Times New Roman' COLLATE NOCASE")
         << QStringLiteral("ReturnAddressFontSize DOUBLE DEFAULT 10")
         << QStringLiteral("ReturnAddressFontBold YESNO DEFAULT 0")
         << QStringLiteral("ReturnAddressFontItalic YESNO DEFAULT 0")
         << QStringLiteral("ReturnAddressColor INTEGER DEFAULT 0")
         << QStringLiteral("RSVPFontName TEXT(50) DEFAULT 'Times New Roman' COLLATE NOCASE")
         << QStringLiteral("RSVPFontSize DOUBLE DEFAULT 12") << QStringLiteral("RSVPFontBold YESNO DEFAULT 0")
         << QStringLiteral("RSVPFontItalic YESNO DEFAULT 0") << QStringLiteral("RSVPcolor INTEGER DEFAULT 0");
    return QStringLiteral("CREATE TABLE tblMailList (\n  ") + cols.join(QStringLiteral(",\n  ")) +
           QStringLiteral("\n)");
}

// The rest of the baseline. SQLite accepts the YESNO, DOUBLE and TEXT(n) type names as declared.
// The composite foreign key from tblMailListMember needs the UNIQUE (MailListID, HouseholdID) on
// tblMailListHouseHold as its parent key. When foreign-key enforcement is on, deleting a household
// cascades to its members and list rows, and from there to the list-member rows. tblDefault
// already has the columns that step 7 re-creates.
const char *kBaseline = R"SQL(
CREATE TABLE tblHouseHold (
  HouseHoldID INTEGER PRIMARY KEY AUTOINCREMENT,
  HouseHoldName TEXT(100) COLLATE NOCASE,
  HomeStreetAddress TEXT(255) COLLATE NOCASE,
  HomeCity TEXT(50) COLLATE NOCASE,
  HomeState TEXT(50) COLLATE NOCASE,
  HomeZip TEXT(10) COLLATE NOCASE,
  HomePhone TEXT(30) COLLATE NOCASE
);
CREATE TABLE tblMember (
  MemberID INTEGER PRIMARY KEY AUTOINCREMENT,
  HouseholdID INTEGER REFERENCES tblHouseHold (HouseHoldID) ON DELETE CASCADE,
  PrefixID INTEGER,
  FirstName TEXT(50) COLLATE NOCASE,
  NickName TEXT(50) COLLATE NOCASE,
  LastName TEXT(50) COLLATE NOCASE,
  Sex TEXT(1) COLLATE NOCASE,
  Relationship INTEGER
);
CREATE INDEX idxMemberHousehold ON tblMember (HouseholdID);
CREATE TABLE tlkpPrefix (
  PrefixID INTEGER PRIMARY KEY AUTOINCREMENT,
  Prefix TEXT(50) COLLATE NOCASE,
  Description TEXT(100) COLLATE NOCASE,
  Sort INTEGER,
  Type TEXT(20) COLLATE NOCASE
);
CREATE TABLE tlkpRelationship (
  RelationshipID INTEGER PRIMARY KEY,
  Relationship TEXT(50) COLLATE NOCASE,
  Sort INTEGER
);
CREATE TABLE tlkpState (
  State TEXT(2) COLLATE NOCASE,
  Description TEXT(50) COLLATE NOCASE
);
CREATE TABLE tlkpCityStateZip (
  City TEXT(50) COLLATE NOCASE,
  State TEXT(2) COLLATE NOCASE,
  Zip TEXT(10) COLLATE NOCASE
);
CREATE TABLE tblMailListHouseHold (
  MailListID INTEGER REFERENCES tblMailList (MailListID) ON DELETE CASCADE,
  HouseholdID INTEGER REFERENCES tblHouseHold (HouseHoldID) ON DELETE CASCADE,
  OutsideEnvelopePrinted YESNO DEFAULT 0,
  InsideEnvelopePrinted YESNO DEFAULT 0,
  ThankYouEnvelopePrinted YESNO DEFAULT 0,
  StandardEnvelopePrinted YESNO DEFAULT 0,
  ysnRSVP YESNO DEFAULT 0,
  RSVPcount INTEGER DEFAULT 0,
  MailListHouseHoldNotes TEXT COLLATE NOCASE,
  UNIQUE (MailListID, HouseholdID)
);
CREATE INDEX idxMailListHouseHoldHousehold ON tblMailListHouseHold (HouseholdID);
CREATE TABLE tblMailListMember (
  MailListMemberID INTEGER PRIMARY KEY AUTOINCREMENT,
  MailListID INTEGER,
  HouseholdID INTEGER,
  MemberID INTEGER REFERENCES tblMember (MemberID) ON DELETE CASCADE,
  UNIQUE (MailListID, MemberID),
  FOREIGN KEY (MailListID, HouseholdID) REFERENCES tblMailListHouseHold (MailListID, HouseholdID)
    ON DELETE CASCADE
);
CREATE INDEX idxMailListMemberHousehold ON tblMailListMember (MailListID, HouseholdID);
CREATE INDEX idxMailListMemberMember ON tblMailListMember (MemberID);
CREATE TABLE tblNameFieldOrder (
  FormatID INTEGER,
  SortOrder INTEGER,
  FieldName TEXT(50) COLLATE NOCASE
);
CREATE TABLE SystemDefaults (
  DefaultID INTEGER,
  TopMargin DOUBLE,
  BottomMargin DOUBLE,
  LeftMargin DOUBLE,
  RightMargin DOUBLE,
  Report TEXT(10) COLLATE NOCASE,
  ReturnAddress TEXT COLLATE NOCASE,
  RSVPAddress TEXT COLLATE NOCASE,
  PrintWizardWasRun YESNO DEFAULT 0,
  PrinterName TEXT(255) COLLATE NOCASE,
  MaxEnvelopes INTEGER,
  State TEXT(2) COLLATE NOCASE
);
CREATE TABLE tblDefault (
  Auto INTEGER,
  DefaultName TEXT(250) DEFAULT '' COLLATE NOCASE,
  DefaultValue TEXT(250) DEFAULT '' COLLATE NOCASE
);
CREATE TABLE PrintParam (
  ParamID INTEGER,
  MailListID INTEGER
);
CREATE TABLE tblPrint (
  HouseholdID INTEGER,
  MailListID INTEGER,
  EnvelopeType TEXT(20) COLLATE NOCASE
);
CREATE TABLE ztempMailListMembers (
  MailListID INTEGER,
  MemberID INTEGER,
  HouseholdID INTEGER
);
CREATE TABLE tblErrorLog (
  ErrLogID INTEGER PRIMARY KEY AUTOINCREMENT,
  ErrorNumber TEXT(50) COLLATE NOCASE,
  ErrorDescription TEXT COLLATE NOCASE,
  Form TEXT(100) COLLATE NOCASE,
  Routine TEXT(100) COLLATE NOCASE,
  ErrorDate DATETIME
);
)SQL";

// One tlkpPrefix row. Its sort orders heads within a name line, and type is stored in the Type
// column.
struct Prefix {
    const char *prefix;
    const char *description;
    int sort;
    const char *type;
};

// Sort orders the heads of a household within a name line: ranks first, then doctors and
// clergy, then Mr. before Mrs., Ms. and Miss.
const Prefix kPrefixes[] = {
    {"Gen.", "General", 1000, "Military"},      {"Col.", "Colonel", 1100, "Military"},
    {"Lt. Col.", "Lieutenant Colonel", 1150, "Military"},
    {"Maj.", "Major", 1200, "Military"},        {"Capt.", "Captain", 1300, "Military"},
    {"Lt.", "Lieutenant", 1400, "Military"},    {"Sgt.", "Sergeant", 1500, "Military"},
    {"Adm.", "Admiral", 2000, "Navy"},          {"Cmdr.", "Commander", 2100, "Navy"},
    {"Ens.", "Ensign", 2200, "Navy"},           {"Dr.", "Doctor", 5000, "NonMilitary"},
    {"Rev.", "Reverend", 6000, "NonMilitary"},  {"Rabbi", "Rabbi", 6100, "NonMilitary"},
    {"Mr.", "Mister", 7000, "NonMilitary"},     {"Mrs.", "Married woman", 7100, "NonMilitary"},
    {"Ms.", "Woman", 7200, "NonMilitary"},      {"Miss", "Unmarried woman or girl", 7300, "NonMilitary"},
    {"Mx.", "Gender-neutral", 7400, "NonMilitary"},
};

// Pairs of code and name for tlkpState. That table has no key, so running the inserts twice would
// duplicate rows.
const char *kStates[][2] = {
    {"AL", "Alabama"},        {"AK", "Alaska"},        {"AZ", "Arizona"},        {"AR", "Arkansas"},
    {"CA", "California"},     {"CO", "Colorado"},      {"CT", "Connecticut"},    {"DE", "Delaware"},
    {"DC", "District of Columbia"},                    {"FL", "Florida"},        {"GA", "Georgia"},
    {"HI", "Hawaii"},         {"ID", "Idaho"},         {"IL", "Illinois"},       {"IN", "Indiana"},
    {"IA", "Iowa"},           {"KS", "Kansas"},        {"KY", "Kentucky"},       {"LA", "Louisiana"},
    {"ME", "Maine"},          {"MD", "Maryland"},      {"MA", "Massachusetts"},  {"MI", "Michigan"},
    {"MN", "Minnesota"},      {"MS", "Mississippi"},   {"MO", "Missouri"},       {"MT", "Montana"},
    {"NE", "Nebraska"},       {"NV", "Nevada"},        {"NH", "New Hampshire"},  {"NJ", "New Jersey"},
    {"NM", "New Mexico"},     {"NY", "New York"},      {"NC", "North Carolina"}, {"ND", "North Dakota"},
    {"OH", "Ohio"},           {"OK", "Oklahoma"},      {"OR", "Oregon"},         {"PA", "Pennsylvania"},
    {"RI", "Rhode Island"},   {"SC", "South Carolina"}, {"SD", "South Dakota"},  {"TN", "Tennessee"},
    {"TX", "Texas"},          {"UT", "Utah"},          {"VT", "Vermont"},        {"VA", "Virginia"},
    {"WA", "Washington"},     {"WV", "West Virginia"}, {"WI", "Wisconsin"},      {"WY", "Wyoming"},
    {"PR", "Puerto Rico"},    {"GU", "Guam"},          {"VI", "Virgin Islands"}, {"AS", "American Samoa"},
    {"MP", "Northern Mariana Islands"},
};

// The formal layouts: 1 a couple of one surname, 2 a couple with a military rank and the man
// first, 3 the same with the woman first (each then named in full), 4 one person.
const char *kLayouts[][8] = {
    {"OnePrefix", "Separator", "TwoPrefix", "OneFirstName", "OneLastName", nullptr},
    {"OnePrefix", "Separator", "TwoPrefix", "OneFirstName", "OneLastName", nullptr},
    {"OnePrefix", "OneFirstName", "OneLastName", "Separator", "TwoPrefix", "TwoFirstName", "TwoLastName", nullptr},
    {"OnePrefix", "OneFirstName", "OneLastName", nullptr},
};

// Must run after every table exists and inside CreateBaseline's transaction. Several rows use
// fixed IDs that refer to each other, so the IDs change together or not at all.
void addFixedRows(db::Connection &c)
{
    int id = 1;
    // PrefixIDs are 1 upward in kPrefixes order, so Mr. gets 14 and Mrs. gets 15. The members
    // below look them up instead of assuming these numbers.
    for (const Prefix &p : kPrefixes)
        c.execute(QStringLiteral("INSERT INTO tlkpPrefix (PrefixID, Prefix, Description, Sort, Type) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {id++, p.prefix, p.description, p.sort, p.type});
    // The members inserted below use Relationship 5, the head-of-house ID given here.
    c.execute(QStringLiteral("INSERT INTO tlkpRelationship (RelationshipID, Relationship, Sort) VALUES "
                             "(5, 'Head of House', 1), (3, 'Son', 2), (4, 'Daughter', 3), (1, 'Other', 4)"));
    for (const auto &s : kStates)
        c.execute(QStringLiteral("INSERT INTO tlkpState (State, Description) VALUES (?, ?)"), {s[0], s[1]});
    // FormatID is the layout's position plus 1, and SortOrder is the entry's position plus 1,
    // stopping at the nullptr. The third layout gives rows 1 to 7, and all four give 20 rows.
    for (int f = 0; f < 4; ++f)
        for (int i = 0; kLayouts[f][i]; ++i)
            c.execute(QStringLiteral("INSERT INTO tblNameFieldOrder (FormatID, SortOrder, FieldName) VALUES (?, ?, ?)"),
                      {f + 1, i + 1, kLayouts[f][i]});
    c.execute(QStringLiteral("INSERT INTO SystemDefaults (DefaultID, TopMargin, BottomMargin, LeftMargin, "
                             "RightMargin, Report, ReturnAddress, RSVPAddress, PrintWizardWasRun, PrinterName, "
                             "MaxEnvelopes, State) VALUES (1, 0, 0, 0, 0, 'L1U', '', '', 0, '', 10, 'WA')"));
    // ParamID 1 is the row the phone-list query in BasVersions filters on. Here it points at list
    // 14, inserted next.
    c.execute(QStringLiteral("INSERT INTO PrintParam (ParamID, MailListID) VALUES (1, 14)"));
    c.execute(QStringLiteral("INSERT INTO tblMailList (MailListID, MailListName, MailListOwner, MailListDescription) "
                             "VALUES (14, 'Sample List', 'Vowlist', 'The built-in list with the sample household')"));
    c.execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldID, HouseHoldName, HomeStreetAddress, HomeCity, "
                             "HomeState, HomeZip, HomePhone) VALUES (162, 'Sample, John and Mary', "
                             "'123 Main Street', 'Seattle', 'WA', '98101', '(206) 555-0100')"));
    // Reads the IDs back so that reordering kPrefixes cannot attach a wrong prefix.
    const db::Value mr = c.queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = 'Mr.'"));
    const db::Value mrs = c.queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = 'Mrs.'"));
    c.execute(QStringLiteral("INSERT INTO tblMember (MemberID, HouseholdID, PrefixID, FirstName, NickName, LastName, "
                             "Sex, Relationship) VALUES (329, 162, ?, 'John', 'John', 'Sample', 'M', 5), "
                             "(330, 162, ?, 'Mary', 'Mary', 'Sample', 'F', 5)"),
              {mr, mrs});
    // The household's list row comes before the member rows because their composite foreign key
    // refers to it.
    c.execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (14, 162)"));
    c.execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES "
                             "(14, 162, 329), (14, 162, 330)"));
}

} // namespace

// Built once, on first call, in kTypes order (Outside, Inside, ThankYou, Standard). BasVersions
// names step 7's columns from it, so a change here changes what step 7 adds and what
// VersionFromContents looks for.
const QStringList &EnvelopeTypes()
{
    static const QStringList types = [] {
        QStringList l;
        for (const TypeDefaults &t : kTypes)
            l << QString::fromLatin1(t.type);
        return l;
    }();
    return types;
}

const QStringList &SizedEnvelopeTypes()
{
    static const QStringList types = EnvelopeTypes() + QStringList{QStringLiteral("RSVP")};
    return types;
}

// Case-insensitive lookup that returns the stored spelling. For example, "thankyou" gives
// "ThankYou" and "rsvp" gives "RSVP". With no match it returns an empty QString, which
// IsEnvelopeType reads as false.
QString CanonicalEnvelopeType(const QString &type)
{
    for (const QString &t : SizedEnvelopeTypes())
        if (t.compare(type, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

bool IsEnvelopeType(const QString &type)
{
    return !CanonicalEnvelopeType(type).isEmpty();
}

// The mail list table is created first, then the script, then the rows that need both. Everything
// happens in one transaction, so a throw before commit leaves none of it.
void CreateBaseline(db::Connection &c)
{
    db::Transaction tx(c);
    c.execute(mailListTable());
    c.executeScript(QString::fromUtf8(kBaseline));
    addFixedRows(c);
    tx.commit();
}

// The columns the tips editor reads and writes. Unlike CreateBaseline, this runs without its own
// transaction.
void CreateTips(db::Connection &c)
{
    c.executeScript(QStringLiteral("CREATE TABLE tblHelp (HelpID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "FormName TEXT(50) COLLATE NOCASE, FieldName TEXT(50) COLLATE NOCASE, "
                                   "Title TEXT(255) COLLATE NOCASE, Description TEXT COLLATE NOCASE);"
                                   "CREATE INDEX idxHelpField ON tblHelp (FieldName);"));
}

// Each entry holds a name, the version from which it must exist and, for qryRptPhoneList, a flag
// that it may be a view. The 15 entries at 0 are what any baseline file must hold.
const std::vector<DataTable> &DataTables()
{
    // The baseline's tables, then those the upgrade steps create (the step that drops and
    // re-creates one, as step 7 does tblDefault, counts as creating it).
    static const std::vector<DataTable> tables = {
        {"tblHouseHold", 0},
        {"tblMember", 0},
        {"tblMailList", 0},
        {"tblMailListHouseHold", 0},
        {"tblMailListMember", 0},
        {"tblPrint", 0},
        {"tblNameFieldOrder", 0},
        {"tlkpPrefix", 0},
        {"tlkpRelationship", 0},
        {"tlkpCityStateZip", 0},
        {"tlkpState", 0},
        {"SystemDefaults", 0},
        {"PrintParam", 0},
        {"tblErrorLog", 0},
        {"ztempMailListMembers", 0},
        {"tblVersionLog", 1},
        {"qryRptPhoneList", 4, true},
        {"tblCompiledMailList", 7},
        {"tblDefault", 7},
    };
    return tables;
}

// Possible outcomes: Missing when there is no path, Foreign for a non-file, an empty file, an
// unknown version, a missing table or a failed check, Sound when everything passes, and Unreadable
// for other database errors. Exceptions other than db::Error are not caught here.
DataFileState CheckDataFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return DataFileState::Missing;
    if (!info.isFile() || info.size() == 0)
        return DataFileState::Foreign;
    const auto damaged = [](const db::Error &e) {
        // Only the low byte is compared, so extended result codes still count as their primary
        // code.
        const int primary = e.code() & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
    };
    try {
        auto c = db::Connection::open(path, true);
        // The version the file's upgrade steps have reached; a file that lost its version log
        // and whose tables do not tell it is not upgraded over its rows.
        const int version = BasVersions::FileVersion(*c);
        if (version < 0)
            return DataFileState::Foreign;
        // Example: at version 4, qryRptPhoneList is required and may be a view, while
        // tblCompiledMailList and tblDefault (both 7) are not required. At version 0 only the 15
        // baseline tables are required.
        for (const DataTable &t : DataTables()) {
            if (version < t.sinceVersion)
                continue; // an upgrade step still to come creates it
            if (qstrcmp(t.name, "tblVersionLog") == 0)
                continue; // a lost log is told from the rest, and the upgrade writes it back
            const QString name = QString::fromLatin1(t.name);
            if (!c->tableExists(name) && !(t.view && c->viewExists(name)))
                return DataFileState::Foreign;
        }
        // Limits quick_check to its first error. Any result other than "ok" marks the file as
        // Foreign rather than Unreadable.
        const QString check = c->queryValue(QStringLiteral("PRAGMA quick_check(1)")).toString();
        c->close();
        return check == QLatin1String("ok") ? DataFileState::Sound : DataFileState::Foreign;
    } catch (const db::Error &e) {
        // Not a database, corrupt or a wrong format counts as Foreign. Anything else, such as a
        // lock or a permission error, counts as Unreadable.
        return damaged(e) ? DataFileState::Foreign : DataFileState::Unreadable;
    }
}

// Refuses an existing path instead of overwriting it. The file is created through the plain SQLite
// API, given DELETE journalling and user_version 0, closed, and then reopened as a Connection for
// CreateBaseline.
db::ConnectionPtr CreateFile(const QString &path)
{
    if (QFileInfo::exists(path))
        throw db::Error(SQLITE_CANTOPEN, QStringLiteral("the file '%1' already exists").arg(path));
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA user_version=0;", nullptr, nullptr, nullptr);
    // Called whatever the outcome, because sqlite3_open_v2 can hand back a handle even when it
    // fails. Closing a null handle does nothing.
    sqlite3_close_v2(raw);
    if (rc != SQLITE_OK)
        throw db::Error(rc, QStringLiteral("cannot create '%1'").arg(path));
    return db::Connection::open(path);
}

} // namespace Schema
