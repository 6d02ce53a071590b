/*
 * Builds a sample data file by copying an empty data file, optionally upgrading it, and filling it
 * inside one transaction with pseudo-random households, members and mail-list memberships, plus
 * optional records read from a three-column CSV. A fixed-seed generator drives every random
 * choice, so the same household count and mode give the same file on each run. Write is the entry
 * point and calls addHouseholds, then addPeerRecords; both look up prefix keys through prefixId
 * and create lists through addList. LengthenFirstStreet reopens a finished file and overwrites one
 * street with LongStreet's text.
 */
#include "SampleData.h"

#include "store/BasVersions.h"
#include "store/basUtilities.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <stdexcept>

namespace {

// Minimal linear congruential generator: each below call advances the 32-bit state, wrapping
// modulo 2^32, and returns the bits from 8 upward reduced modulo n, so results lie in 0..n-1 for n
// > 0 and the fastest-cycling low bits are dropped.
struct Lcg {
    std::uint32_t s;
    explicit Lcg(std::uint32_t seed) : s(seed) {}
    int below(int n)
    {
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 8) % static_cast<std::uint32_t>(n));
    }
    // Returns the element at index below(N), with N deduced from the array type, so the tables
    // below can grow without touching any caller.
    template <class T, std::size_t N> const T &pick(const T (&a)[N]) { return a[below(static_cast<int>(N))]; }
};

const char *kMen[] = {"John", "José", "Søren", "Björn", "François", "David", "Kenji", "Michael", "Mateo", "James",
                      "Noah", "Liam", "Ömer", "Łukasz", "William", "Robert"};
const char *kWomen[] = {"Mary", "Zoë", "Renée", "Chloé", "Siobhán", "Małgorzata", "Ana", "Priya", "Emily", "Sarah",
                        "Ngozi", "Inês", "Olivia", "Grace", "Fatima", "Hannah"};
const char *kLast[] = {"Smith", "O'Brien", "Müller", "García", "Nguyen", "O'Connor", "Dvořák", "D'Angelo",
                       "Johansson", "Kowalski", "Brown", "Lefèvre", "Patel", "Tanaka", "Williams", "Núñez",
                       "Schröder", "Jones", "Okafor", "Ferreira", "MacDonald", "Hernández", "Lee", "Kim",
                       "Åberg", "Novák", "Rossi", "Walker", "L'Estrange", "Yılmaz"};
const char *kNick[] = {"\"Bud\"", "Bobby", "Liz", "Kate", "Jimmy", "Sam", "Z", "Ike"};
const char *kStreets[] = {"Main", "Oak", "Pine", "Maple", "Cedar", "Elm", "Lakeview", "Hillside", "Washington",
                          "Lincoln", "Park", "Sunset", "Riverside", "Madison", "Church", "Spring"};
const char *kSuffix[] = {"Street", "Avenue", "Road", "Boulevard", "Lane", "Drive", "Court", "Way", "Place", "St",
                         "Ave", "N.E."};
// zip3 holds the leading digits of a ZIP code; addHouseholds multiplies it by 100, adds 0..99 and
// pads to five digits, so Boston's 21 yields codes such as 02117.
struct City {
    const char *city;
    const char *state;
    int zip3;
};
const City kCities[] = {{"Seattle", "WA", 981},    {"Portland", "OR", 972},     {"Boise", "ID", 837},
                        {"San Francisco", "CA", 941}, {"Denver", "CO", 802},   {"Austin", "TX", 787},
                        {"Chicago", "IL", 606},    {"Boston", "MA", 21},        {"New York", "NY", 100},
                        {"Coeur d'Alene", "ID", 838}, {"Minneapolis", "MN", 554}, {"Atlanta", "GA", 303}};
// Complete foreign city lines with the country on a second line joined by CR LF; one of them
// becomes the International value of about one household in twenty.
const char *kAbroad[] = {"75002 Paris\r\nFRANCE", "10115 Berlin\r\nGERMANY", "Toronto ON  M5V 2T6\r\nCANADA",
                         "Shibuya-ku, Tokyo 150-0002\r\nJAPAN"};

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Looks up a prefix's key by its exact text; a missing row throws, which ends Write before its
// transaction is committed.
db::Value prefixId(db::Connection &c, const char *prefix)
{
    db::Value v = c.queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = ?"), {u(prefix)});
    if (v.isEmpty())
        throw std::runtime_error(std::string("missing prefix ") + prefix);
    return v;
}

// Inserts a mail list owned by "Sample" and returns its new key as the connection's last inserted
// row id.
std::int64_t addList(db::Connection &c, const QString &name, const QString &description)
{
    c.execute(QStringLiteral("INSERT INTO tblMailList (MailListName, MailListOwner, MailListDescription) VALUES (?, ?, ?)"),
              {name, QStringLiteral("Sample"), description});
    return c.lastInsertRowId();
}

// Inserts n households with their members and list memberships; the random draws in the loop
// happen in a fixed order, so adding, removing or reordering any draw changes every later
// household.
void addHouseholds(db::Connection &c, int n, bool baseline)
{
    Lcg r(20261215);
    const db::Value mr = prefixId(c, "Mr."), mrs = prefixId(c, "Mrs."), ms = prefixId(c, "Ms."),
                    dr = prefixId(c, "Dr."), capt = prefixId(c, "Capt."), adm = prefixId(c, "Adm."),
                    miss = prefixId(c, "Miss");
    // Baseline mode never looks up "Master" and gives boys Mr.'s key instead, so that prefix row
    // is not required there.
    const db::Value master = baseline ? mr : prefixId(c, "Master");
    const std::int64_t guests = addList(c, QStringLiteral("Wedding Guests"), QStringLiteral("Everyone invited"));
    const std::int64_t shower = addList(c, QStringLiteral("Bridal Shower"), QStringLiteral("Shower invitations"));
    const std::int64_t dinner = addList(c, QStringLiteral("Rehearsal Dinner"), QStringLiteral("Family and party"));

    // The baseline insert leaves out AddressLine2 and International, and the parameter vector
    // below gets those two values only in the other mode; the statement and the vector must stay
    // in step.
    const QString addHousehold =
        baseline ? QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity, HomeState, "
                                  "HomeZip, HomePhone) VALUES (?, ?, ?, ?, ?, ?)")
                 : QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity, HomeState, "
                                  "HomeZip, HomePhone, AddressLine2, International) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const QString addMember = QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, "
                                             "LastName, Sex, Relationship) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < n; ++i) {
        const QString last = u(r.pick(kLast));
        const QString man = u(r.pick(kMen)), woman = u(r.pick(kWomen));
        const int shape = r.below(10); // 0-3 single, 4-9 couple
        const bool couple = shape >= 4;
        // Of the single shapes, 0 and 1 are a woman alone and 2 and 3 a man alone.
        const bool womanAlone = !couple && shape < 2;
        const City &city = r.pick(kCities);
        // Street numbers run from 1 to 9899, giving for example "417 Maple Ave".
        const QString street = QStringLiteral("%1 %2 %3").arg(1 + r.below(9899)).arg(u(r.pick(kStreets)), u(r.pick(kSuffix)));
        const QString zip = QStringLiteral("%1").arg(city.zip3 * 100 + r.below(100), 5, 10, QLatin1Char('0'));
        // Area codes run from 200 to 899 with a line number padded to four digits, e.g. (206)
        // 555-0042.
        const QString phone = QStringLiteral("(%1) 555-%2").arg(200 + r.below(700)).arg(r.below(10000), 4, 10, QLatin1Char('0'));
        // For example "Smith, John and Mary" for a couple or "Smith, Mary" for a woman alone.
        QString name = last + QStringLiteral(", ") + (couple ? man + QStringLiteral(" and ") + woman : (womanAlone ? woman : man));
        db::Params h{name, street, u(city.city), u(city.state), zip, phone};
        // These draws happen only outside baseline mode, so after the first household a baseline
        // file's random choices differ from the other mode's even with the same seed.
        if (!baseline) {
            // About one household in ten gets a second line such as "Apt 12C" (number 1 to 30,
            // letter A to D); the others get an empty string, and likewise for the foreign line.
            h.push_back(r.below(10) == 0 ? QStringLiteral("Apt %1%2").arg(1 + r.below(30)).arg(QChar(u'A' + r.below(4)))
                                         : QString());
            h.push_back(r.below(20) == 0 ? u(r.pick(kAbroad)) : QString());
        }
        c.execute(addHousehold, h);
        const std::int64_t hid = c.lastInsertRowId();

        // principals collects the members inserted with relationship 5; everyone collects all of
        // this household's members in insertion order.
        std::vector<std::int64_t> principals, everyone;
        auto member = [&](const db::Value &prefix, const QString &first, const QString &lastName, const char *sex,
                          int rel) {
            // One member in four gets a nickname from kNick; the others repeat their first name as
            // nickname.
            const QString nick = r.below(4) == 0 ? u(r.pick(kNick)) : first;
            c.execute(addMember, {hid, prefix, first, nick, lastName, u(sex), rel});
            everyone.push_back(c.lastInsertRowId());
            if (rel == 5)
                principals.push_back(everyone.back());
        };
        const int rank = r.below(20);
        // One man in twenty each is Capt., Adm. or Dr.; rank 3 instead makes the woman Dr., so one
        // draw never gives both partners a title.
        const db::Value hisPrefix = rank == 0 ? capt : (rank == 1 ? adm : (rank == 2 ? dr : mr));
        if (couple) {
            member(hisPrefix, man, last, "M", 5);
            // One wife in five gets a separately drawn last name and Ms. instead of Mrs.
            const bool ownName = r.below(5) == 0;
            member(rank == 3 ? dr : (ownName ? ms : mrs), woman, ownName ? u(r.pick(kLast)) : last, "F", 5);
        } else if (womanAlone) {
            member(rank == 3 ? dr : ms, woman, last, "F", 5);
        } else {
            member(hisPrefix, man, last, "M", 5);
        }
        // One household in five gets 1 to 4 children; the cap keeps a household at six members or
        // fewer, e.g. a couple leaves room for at most four.
        const int kids = std::min<int>(6 - static_cast<int>(everyone.size()), r.below(5) == 0 ? 1 + r.below(4) : 0);
        for (int k = 0; k < kids; ++k) {
            if (r.below(2))
                member(master, u(r.pick(kMen)), last, "M", 3);
            else
                member(miss, u(r.pick(kWomen)), last, "F", 4);
        }

        // Puts the household on a list, then each given member; the household row is written even
        // when members is empty.
        auto onList = [&](std::int64_t list, const std::vector<std::int64_t> &members) {
            c.execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"),
                      {list, hid});
            for (std::int64_t m : members)
                c.execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (?, ?, ?)"),
                          {list, hid, m});
        };
        // Every household is a wedding guest with all members; indices 0, 3, 6 and so on also get
        // the shower with only relationship-5 members, and 0, 7, 14 and so on the rehearsal dinner
        // with everyone, so household 0 is on all three lists.
        onList(guests, everyone);
        if (i % 3 == 0)
            onList(shower, principals);
        if (i % 7 == 0)
            onList(dinner, everyone);
    }
}

// A CSV line of the peer's file: fields separated by commas, quoted fields with "" inside.
QStringList splitCsv(const QString &line)
{
    // A quote switches quoted mode wherever it appears, not only at a field's start, and is never
    // copied; inside quotes a comma is kept and "" yields one quote, so "Smith, John",1 Main gives
    // two fields.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    cur += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            out << cur;
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The last field is always appended, so an empty line gives one empty field and a trailing
    // comma gives an empty last field.
    out << cur;
    return out;
}

// Adds one list of CSV households with fixed envelope settings and sets the file's return address;
// the columns it writes exist only in the upgraded schema, which Write requires before calling it.
void addPeerRecords(db::Connection &c, const QString &csvPath)
{
    QFile f(csvPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + csvPath.toStdString());
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    const std::int64_t list = addList(c, QStringLiteral("Peer Envelopes"), QStringLiteral("Records of the peer's CSV"));
    c.execute(QStringLiteral("UPDATE tblMailList SET StandardWidth = 9.5, StandardHeight = 4.125, StandardAddressStyle = 1, "
                             "ysnStandardIncludeAddress = 1, ysnStandardIncludeReturnAddress = 1, "
                             "ysnStandardIncludeKids = 0, ysnStandardIncludeGuest = 0, ysnStandardSpellOutState = 0, "
                             "AddressFontName = 'Liberation Sans', AddressFontSize = 12, "
                             "ReturnAddressFontName = 'Liberation Sans', ReturnAddressFontSize = 10 "
                             "WHERE MailListID = ?"),
              {list});
    // Only the defaults row with key 1 is changed; the address lines are joined with CR LF like
    // the other multi-line texts written here.
    c.execute(QStringLiteral("UPDATE SystemDefaults SET ReturnAddress = ? WHERE DefaultID = 1"),
              {u("Emma Carter & Kenji Nakamura\r\n1200 Lakeview Ave\r\nSeattle, WA 98101")});
    const db::Value mr = prefixId(c, "Mr."), mrs = prefixId(c, "Mrs."), dr = prefixId(c, "Dr.");
    // The first line holds the column names and is discarded.
    in.readLine(); // the keys
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty())
            continue;
        const QStringList fields = splitCsv(line);
        // Each nonempty record must split into exactly a name, a street and a city line; anything
        // else throws and ends the whole write.
        if (fields.size() != 3)
            throw std::runtime_error("bad CSV line: " + line.toStdString());
        const QString &name = fields[0], &street = fields[1], &cityLine = fields[2];
        // Splitting at the last ", " keeps any earlier comma in the city: "Coeur d'Alene, ID
        // 83814" gives city "Coeur d'Alene", state "ID" and zip "83814", and value returns an
        // empty string when a part is missing.
        const int comma = cityLine.lastIndexOf(QStringLiteral(", "));
        const QString city = cityLine.left(comma);
        const QStringList stateZip = cityLine.mid(comma + 2).split(QLatin1Char(' '));
        c.execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity, HomeState, HomeZip) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {name, street, city, stateZip.value(0), stateZip.value(1)});
        const std::int64_t hid = c.lastInsertRowId();
        c.execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"), {list, hid});
        // Names the formal style writes the same way become members; the others keep the
        // record's text as the household's own address text for this list.
        auto member = [&](const db::Value &prefix, const QString &first, const QString &last, const char *sex) {
            c.execute(QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName, Sex, "
                                     "Relationship) VALUES (?, ?, ?, ?, ?, ?, 5)"),
                      {hid, prefix, first, first, last, u(sex)});
            c.execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (?, ?, ?)"),
                      {list, hid, c.lastInsertRowId()});
        };
        const QStringList words = name.split(QLatin1Char(' '));
        // "Mr. and Mrs. John Smith" has five words and becomes a Mr. and a Mrs. John Smith; "Dr.
        // Ana Lee" becomes one female Dr.; neither shape gets a compiled text row.
        if (name.startsWith(QLatin1String("Mr. and Mrs. ")) && words.size() == 5) {
            member(mr, words[3], words[4], "M");
            member(mrs, words[3], words[4], "F");
        } else if (name.startsWith(QLatin1String("Dr. ")) && words.size() == 3) {
            member(dr, words[1], words[2], "F");
        } else {
            // A one-word name gets no member; a name of two or more words gets a Mr. member whose
            // last name is every word after the first, and the record's three lines joined by CR
            // LF are stored as the list's compiled address text.
            if (words.size() >= 2)
                member(mr, words[0], words.mid(1).join(QLatin1Char(' ')), "M");
            c.execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Standard) VALUES (?, ?, ?)"),
                      {list, hid, name + QStringLiteral("\r\n") + street + QStringLiteral("\r\n") + cityLine});
        }
    }
}

} // namespace

namespace SampleData {

void Write(const QString &emptyPath, const QString &folder, int households, bool baseline, const QString &peerCsv)
{
    // Peer records need columns that only the upgraded schema has, so this pairing is refused
    // before any file is touched.
    if (baseline && !peerCsv.isEmpty())
        throw std::runtime_error("the peer records need the current schema");
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/Data.mdb");
    // An existing Data.mdb in the folder is never replaced.
    if (QFile::exists(target))
        throw std::runtime_error("refusing to overwrite " + target.toStdString());
    if (!QFile::copy(emptyPath, target))
        throw std::runtime_error("cannot copy " + emptyPath.toStdString());
    // Makes the copy readable and writable by its owner before it is upgraded and filled.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!baseline) {
        // UpgradeDatabase works on the app folder, so the folder is pointed at the new file for
        // the call and cleared again before the result is checked.
        basUtilities::SetAppFolderForTests(QDir(folder).absolutePath());
        const bool upgraded = BasVersions::UpgradeDatabase();
        basUtilities::SetAppFolderForTests(QString());
        if (!upgraded)
            throw std::runtime_error("the upgrade failed");
    }
    auto c = db::Connection::open(target);
    // The inserts of both filling steps are committed together by this one transaction.
    db::Transaction tx(*c);
    addHouseholds(*c, households, baseline);
    if (!peerCsv.isEmpty())
        addPeerRecords(*c, peerCsv);
    tx.commit();
    c->close();
}

QString LongStreet(int length, bool unbroken)
{
    // 27 characters ending in a blank, so the repeats break into words; length 30 gives "1200
    // Lakeview Avenue North 120".
    static const QString word = QStringLiteral("1200 Lakeview Avenue North ");
    // Has no blank, so the result is a single word of the requested length.
    static const QString letters = QStringLiteral("Lakeviewavenuenorth");
    const QString &piece = unbroken ? letters : word;
    QString street;
    street.reserve(length);
    // Appends whole pieces until the text is long enough, then cuts it to exactly length
    // characters; length 0 gives an empty string.
    while (street.size() < length)
        street += piece;
    street.truncate(length);
    return street;
}

std::int64_t LengthenFirstStreet(const QString &dataPath, int length, bool unbroken)
{
    auto c = db::Connection::open(dataPath);
    // The first list by case-insensitive name, ties broken by key.
    const db::Value list = c->queryValue(
        QStringLiteral("SELECT MailListID FROM tblMailList ORDER BY MailListName COLLATE NOCASE, MailListID LIMIT 1"));
    // Among households with at least one member on that list, picks the first by name in the
    // READING collation, ties broken by key; a household on the list with no member rows there is
    // not considered.
    const db::Value household = c->queryValue(
        QStringLiteral("SELECT h.HouseHoldID FROM tblHouseHold AS h WHERE h.HouseHoldID IN "
                       "(SELECT HouseholdID FROM tblMailListMember WHERE MailListID = ?) "
                       "ORDER BY h.HouseHoldName COLLATE READING, h.HouseHoldID LIMIT 1"),
        {list});
    if (household.isEmpty())
        throw std::runtime_error("the first list has no household");
    c->execute(QStringLiteral("UPDATE tblHouseHold SET HomeStreetAddress = ? WHERE HouseHoldID = ?"),
               {LongStreet(length, unbroken), household});
    c->close();
    return household.toInt();
}

} // namespace SampleData
