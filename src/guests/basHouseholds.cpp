/*
 * Holds the store reads and writes and the field checks behind the household and member entry
 * screen, all on the data database reached through data(). Households and members are saved by
 * update when an ID is given and by insert when it is 0 or the update finds no row, returning the
 * ID then in use. The filter rows of FilterGroups become SQL through GetWhere and HouseholdList.
 * The checks take plain text and return codes, leaving every message to the caller.
 */
#include "guests/basHouseholds.h"

#include "platform/db/Connection.h"
#include "platform/db/ReadingOrder.h"
#include "platform/db/Recordset.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

namespace basHouseholds
{

namespace
{

db::Connection &data()
{
    basUtilities::OpenDataDb();
    return *basGlobal::DataDb;
}

// Indexed by filter row 1 to 9; row 0 has no letters, and GetWhere refuses any row outside 1 to 9
// before reading here.
const char *const kGroupLetters[] = {nullptr, "ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "SST", "UVW", "XYZ"};

// Empty text counts as digits, which is why zipDigits checks for empty text itself.
bool isDigits(const QString &text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The first five characters are digits, and so are the last four.
bool zipDigits(const QString &zip)
{
    // Example: for "12345-6789" the first five are "12345" and the last four "6789"; the character
    // between is not looked at. A five-character ZIP is checked twice over, as its last four lie
    // inside its first five.
    return !zip.isEmpty() && isDigits(zip.left(5)) && isDigits(zip.right(4));
}

bool zipLength(const QString &zip)
{
    return zip.size() == 5 || zip.size() == 10;
}

} // namespace

const QStringList &FilterGroups()
{
    // Position in this list is the filter row passed to GetWhere and HouseholdList: 0 is ALL and 1
    // to 9 take the letters of kGroupLetters.
    static const QStringList groups = {
        QStringLiteral("ALL"), QStringLiteral("ABC"), QStringLiteral("DEF"), QStringLiteral("GHI"),
        QStringLiteral("JKL"), QStringLiteral("MNO"), QStringLiteral("PQR"), QStringLiteral("ST"),
        QStringLiteral("UVW"), QStringLiteral("XYZ"), QStringLiteral("Missing Info")};
    return groups;
}

QString GetWhere(int filterRow)
{
    // Rows outside 1 to 9, ALL among them, give an empty string, and HouseholdList then reads
    // every household.
    if (filterRow < 1 || filterRow > 9)
        return QString();
    // A name counts under the letter the reading order files it under: "Åberg" under A.
    const QString letters = QString::fromLatin1(kGroupLetters[filterRow]).toLower();
    // Example: row 1 gives the letters "abc" and the clause "WHERE
    // <kReadingInitial>(tblHouseHold.HouseHoldName) IN ('a', 'b', 'c')".
    QStringList terms;
    for (QChar l : letters)
        terms << QStringLiteral("'%1'").arg(l);
    return QStringLiteral("WHERE ") + QLatin1String(db::kReadingInitial) +
           QStringLiteral("(tblHouseHold.HouseHoldName) IN (") + terms.join(QStringLiteral(", ")) + QLatin1Char(')');
}

std::vector<HouseholdEntry> HouseholdList(int filterRow)
{
    QString sql;
    if (filterRow == kMissingInfoRow) {
        // The LEFT JOIN keeps a household with no members, whose member columns are then Null, so
        // it counts as missing information; GROUP BY gives each such household one row however
        // many of its members lack a field.
        sql = QStringLiteral(
            "SELECT tblHouseHold.HouseHoldID AS HouseHoldID, tblHouseHold.HouseHoldName AS HouseHoldName"
            " FROM tblHouseHold LEFT JOIN tblMember ON tblHouseHold.HouseHoldID = tblMember.HouseholdID"
            " WHERE ifnull(tblHouseHold.HomeStreetAddress, '') = ''"
            " OR ifnull(tblHouseHold.HomeCity, '') = ''"
            " OR ifnull(tblHouseHold.HomeState, '') = ''"
            " OR ifnull(tblHouseHold.HomeZip, '') = ''"
            " OR tblMember.PrefixID IS NULL"
            " OR ifnull(tblMember.LastName, '') = ''"
            " OR ifnull(tblMember.FirstName, '') = ''"
            " OR ifnull(tblMember.Sex, '') = ''"
            " OR tblMember.Relationship IS NULL"
            " GROUP BY tblHouseHold.HouseHoldID, tblHouseHold.HouseHoldName");
    } else {
        sql = QStringLiteral("SELECT tblHouseHold.HouseHoldID AS HouseHoldID, tblHouseHold.HouseHoldName AS "
                             "HouseHoldName FROM tblHouseHold ") +
              GetWhere(filterRow) + QStringLiteral(" ORDER BY HouseHoldName COLLATE READING, HouseHoldID");
    }
    db::Recordset rs = data().openSnapshot(sql);
    std::vector<HouseholdEntry> list;
    list.reserve(std::size_t(rs.recordCount()));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        list.push_back({std::int32_t(rs.field(0).toInt()), rs.field(1).toString()});
    return list;
}

std::optional<QString> DomesticPhone(const QString &text)
{
    QString digits;
    // Spaces and the characters -./() are ignored; any other non-digit refuses the text.
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (!c.isSpace() && !QStringLiteral("-./()").contains(c))
            return std::nullopt;
    }
    // The digits must fill every '#' of kPhoneMask exactly: too few or too many give none.
    if (digits.size() != kPhoneMask.count(QLatin1Char('#')))
        return std::nullopt;
    QString form = kPhoneMask;
    qsizetype next = 0;
    // Each '#' takes the next digit in order; the mask's other characters stay as they are.
    // Example: "(555) 123 4567" yields the digits 5551234567, placed into the mask left to right.
    for (QChar &c : form)
        if (c == QLatin1Char('#'))
            c = digits[next++];
    return form;
}

std::optional<HouseholdRecord> LoadHousehold(std::int32_t id)
{
    db::Recordset rs = data().openSnapshot(
        QStringLiteral("SELECT HouseHoldName, HomeStreetAddress, AddressLine2, HomeCity, HomeState, HomeZip,"
                       " HomePhone, International FROM tblHouseHold WHERE HouseHoldID = ?"),
        {id});
    if (!basUtilities::HasRecords(rs))
        return std::nullopt;
    HouseholdRecord h;
    h.name = rs.field(0).toString();
    h.address = rs.field(1).toString();
    h.address2 = rs.field(2).toString();
    h.city = rs.field(3).toString();
    h.state = rs.field(4).toString();
    h.zip = rs.field(5).toString();
    h.phone = rs.field(6).toString();
    h.international = rs.field(7).toString();
    return h;
}

bool IsBlank(const HouseholdRecord &h)
{
    return h.name.isEmpty() && h.address.isEmpty() && h.address2.isEmpty() && h.city.isEmpty() &&
           h.state.isEmpty() && h.zip.isEmpty() && h.phone.isEmpty() && h.international.isEmpty();
}

std::int32_t SaveHousehold(std::int32_t id, const HouseholdRecord &h, bool *added)
{
    db::Connection &c = data();
    // A household is never stored without a name: an empty one is saved as "Unknown".
    const QString name = h.name.isEmpty() ? QStringLiteral("Unknown") : h.name;
    // Same column order for the update and the insert: AddressLine2 comes before HomeStreetAddress
    // in both.
    const db::Params values = {name,         h.address2, h.address, h.city,
                               h.state, h.zip, h.phone,
                               h.international};
    if (id != 0) {
        db::Params p = values;
        p.push_back(id);
        // An ID that matches no row makes the update change nothing; the insert below then stores
        // the record under a new ID, and added, when not null, reports which happened.
        if (c.execute(QStringLiteral("UPDATE tblHouseHold SET HouseHoldName = ?, AddressLine2 = ?,"
                                     " HomeStreetAddress = ?, HomeCity = ?, HomeState = ?, HomeZip = ?,"
                                     " HomePhone = ?, International = ? WHERE HouseHoldID = ?"),
                      p) > 0) {
            if (added)
                *added = false;
            return id;
        }
    }
    c.execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, AddressLine2, HomeStreetAddress, HomeCity,"
                             " HomeState, HomeZip, HomePhone, International) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              values);
    if (added)
        *added = true;
    // The new row's ID, narrowed to 32 bits.
    return std::int32_t(c.lastInsertRowId());
}

int DeleteHousehold(std::int32_t id)
{
    // The relations cascade to the members and to every mail-list row of both.
    return data().execute(QStringLiteral("DELETE FROM tblHouseHold WHERE HouseHoldID = ?"), {id});
}

std::optional<MemberRecord> LoadMember(std::int32_t id)
{
    db::Recordset rs = data().openSnapshot(
        QStringLiteral("SELECT PrefixID, FirstName, NickName, LastName, Sex, Relationship FROM tblMember"
                       " WHERE MemberID = ?"),
        {id});
    if (!basUtilities::HasRecords(rs))
        return std::nullopt;
    MemberRecord m;
    // Prefix and relationship stay db::Value, so a Null is kept as the stored value.
    m.prefixId = rs.field(0);
    m.firstName = rs.field(1).toString();
    m.nickName = rs.field(2).toString();
    m.lastName = rs.field(3).toString();
    m.sex = rs.field(4).toString();
    m.relationship = rs.field(5);
    return m;
}

std::int32_t SaveMember(std::int32_t memberId, std::int32_t householdId, const MemberRecord &m)
{
    db::Connection &c = data();
    // No household, or one not stored: nothing is written and 0 is returned.
    if (householdId == 0 ||
        c.queryValue(QStringLiteral("SELECT 1 FROM tblHouseHold WHERE HouseHoldID = ?"), {householdId}).isEmpty())
        return 0;
    // The household is written on update too, so a save can move the member to this household.
    const db::Params values = {m.prefixId, m.lastName, m.firstName, m.nickName, m.sex, m.relationship, householdId};
    if (memberId != 0) {
        db::Params p = values;
        p.push_back(memberId);
        if (c.execute(QStringLiteral("UPDATE tblMember SET PrefixID = ?, LastName = ?, FirstName = ?, NickName = ?,"
                                     " Sex = ?, Relationship = ?, HouseholdID = ? WHERE MemberID = ?"),
                      p) > 0)
            return memberId;
    }
    c.execute(QStringLiteral("INSERT INTO tblMember (PrefixID, LastName, FirstName, NickName, Sex, Relationship,"
                             " HouseholdID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              values);
    return std::int32_t(c.lastInsertRowId());
}

int DeleteMember(std::int32_t id)
{
    return data().execute(QStringLiteral("DELETE FROM tblMember WHERE MemberID = ?"), {id});
}

QString RelationshipLetter(const db::Value &relationship)
{
    // Only the numeric values 5, 4 and 3 have their own letters; Null, text and every other number
    // give "O".
    if (relationship.isNumeric()) {
        switch (relationship.toInt()) {
        case 5:
            return QStringLiteral("H");
        case 4:
            return QStringLiteral("D");
        case 3:
            return QStringLiteral("S");
        default:
            break;
        }
    }
    return QStringLiteral("O");
}

std::vector<GridRow> MemberGrid(std::int32_t householdId)
{
    db::Recordset rs = data().openSnapshot(
        QStringLiteral("SELECT tblMember.MemberID AS MemberID, tlkpPrefix.Prefix AS Prefix,"
                       " tblMember.FirstName AS FirstName, tblMember.NickName AS NickName,"
                       " tblMember.LastName AS LastName, tblMember.Sex AS Sex,"
                       " tblMember.Relationship AS Relationship"
                       " FROM tblMember LEFT JOIN tlkpPrefix ON tblMember.PrefixID = tlkpPrefix.PrefixID"
                       " WHERE tblMember.HouseholdID = ? ORDER BY tblMember.rowid"),
        {householdId});
    std::vector<GridRow> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                        rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString(),
                        RelationshipLetter(rs.field(6))});
    return rows;
}

QStringList Cities()
{
    db::Recordset rs = data().openSnapshot(
        QStringLiteral("SELECT City FROM tlkpCityStateZip GROUP BY City ORDER BY City"));
    QStringList list;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        list << rs.field(0).toString();
    return list;
}

QStringList Zips(const QString &city)
{
    db::Recordset rs = data().openSnapshot(
        QStringLiteral("SELECT Zip FROM tlkpCityStateZip WHERE City = ? GROUP BY Zip ORDER BY Zip"), {city});
    QStringList list;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        list << rs.field(0).toString();
    return list;
}

std::optional<CityState> StateOfCity(const QString &city)
{
    db::Recordset rs = data().openSnapshot(
        QStringLiteral("SELECT Zip, State FROM tlkpCityStateZip WHERE City = ? ORDER BY Zip"), {city});
    if (!basUtilities::HasRecords(rs))
        return std::nullopt;
    return CityState{rs.field(1).toString(), rs.field(0).toString()};
}

namespace
{
std::vector<LookupRow> lookupRows(const QString &sql)
{
    db::Recordset rs = data().openSnapshot(sql);
    std::vector<LookupRow> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({rs.field(0).toString(), rs.field(1).toString(),
                        rs.fieldCount() > 2 ? rs.field(2).toString() : QString()});
    return rows;
}
} // namespace

std::vector<LookupRow> Prefixes()
{
    return lookupRows(QStringLiteral("SELECT Prefix, PrefixID, Description FROM tlkpPrefix ORDER BY Prefix"));
}

std::vector<LookupRow> Relationships()
{
    return lookupRows(QStringLiteral("SELECT Relationship, RelationshipID FROM tlkpRelationship ORDER BY Sort"));
}

std::vector<LookupRow> States()
{
    // The empty NoKey column gives every state an empty key, as the rows take their key from the
    // second column.
    return lookupRows(QStringLiteral("SELECT State, '' AS NoKey, Description FROM tlkpState ORDER BY State"));
}

bool ZipKnown(const QString &city, const QString &zip)
{
    // Known when the query finds a value that is not blank.
    return !data()
                .queryValue(QStringLiteral("SELECT Zip FROM tlkpCityStateZip WHERE City = ? AND Zip = ?"),
                            {city, zip})
                .isBlank();
}

void AddCityStateZip(const QString &city, const QString &state, const QString &zip)
{
    // Added as given: an existing combination is stored again.
    data().execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES (?, ?, ?)"),
                   {city, state, zip});
}

ZipProblem CheckZipAnswer(const QString &zip)
{
    // The same checks as CheckZipBox in the other order, so text failing both gives a different
    // code: "12a" is NotNumeric here and WrongLength there.
    if (!zipDigits(zip))
        return ZipProblem::NotNumeric;
    if (!zipLength(zip))
        return ZipProblem::WrongLength;
    return ZipProblem::None;
}

ZipProblem CheckZipBox(const QString &zip)
{
    if (!zipLength(zip))
        return ZipProblem::WrongLength;
    if (!zipDigits(zip))
        return ZipProblem::NotNumeric;
    return ZipProblem::None;
}

std::optional<QString> SexCode(const QString &text)
{
    // Empty text passes as empty, so a missing sex is left to CheckMember.
    if (text.isEmpty() || text == QLatin1String("M") || text == QLatin1String("F"))
        return text;
    if (text == QLatin1String("m") || text == QLatin1String("f"))
        return text.toUpper();
    return std::nullopt;
}

MemberCheck CheckMember(const MemberFields &f)
{
    // The nickname is not part of this test, so a member with only a nickname counts as all empty.
    if (f.prefix.isEmpty() && f.firstName.isEmpty() && f.lastName.isEmpty() && f.relationship.isEmpty() &&
        f.sex.isEmpty())
        return MemberCheck::AllEmpty;
    // The first missing field in this order is the one reported.
    if (f.prefix.isEmpty())
        return MemberCheck::PrefixEmpty;
    if (f.firstName.isEmpty())
        return MemberCheck::FirstNameEmpty;
    if (f.lastName.isEmpty())
        return MemberCheck::LastNameEmpty;
    if (f.relationship.isEmpty())
        return MemberCheck::RelationshipEmpty;
    if (f.sex.isEmpty())
        return MemberCheck::SexEmpty;
    if (!SexCode(f.sex))
        return MemberCheck::SexInvalid;
    // Whether the prefix and relationship came from their lists is checked only after every field
    // has text.
    if (!f.prefixChosen)
        return MemberCheck::PrefixNotInList;
    if (!f.relationshipChosen)
        return MemberCheck::RelationshipNotInList;
    return MemberCheck::Ok;
}

} // namespace basHouseholds
