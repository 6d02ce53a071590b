/*
 * Test helpers that write households, members, prefixes and lists straight into the data file
 * through the shared connection. Every call reaches the connection through OpenDataDb, so a new
 * temporary folder picks up its own file. Insert helpers return the new row's id by reading
 * lastInsertRowId right after their statement. Column setters check the column name, then update
 * one row by its id.
 */
#include "AddressData.h"

#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <stdexcept>

using db::Value;

namespace AddressData
{

namespace
{
// Every helper goes through here, so a connection closed or dropped in between is reopened before
// use.
db::Connection &data()
{
    basUtilities::OpenDataDb();
    return *basGlobal::DataDb;
}

Value textOrNull(const QString &s)
{
    // A null QString becomes SQL Null, while an empty but non-null QString stays the empty text.
    return s.isNull() ? Value::null() : Value(s);
}

void requireName(const QString &column)
{
    if (!basUtilities::IsSafeName(column))
        throw std::invalid_argument("not a column name");
}
} // namespace

std::int32_t AddList(const QString &name)
{
    data().execute(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES (?)"), {name});
    // Must follow the insert directly, since it reads the id of the last insert made on this
    // connection.
    return static_cast<std::int32_t>(data().lastInsertRowId());
}

std::int32_t AddHousehold(const Street &s)
{
    // Every household gets the fixed name 'x'; only the address fields come from the argument.
    data().execute(
        QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, AddressLine2, HomeCity, "
                       "HomeState, HomeZip, International) VALUES ('x', ?, ?, ?, ?, ?, ?)"),
        {textOrNull(s.street), textOrNull(s.line2), textOrNull(s.city), textOrNull(s.state),
         textOrNull(s.zip), textOrNull(s.international)});
    return static_cast<std::int32_t>(data().lastInsertRowId());
}

std::int32_t PrefixID(const QString &prefix)
{
    Value v = data().queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = ?"), {prefix});
    // An unknown prefix fails the test setup instead of storing a missing id.
    if (v.isEmpty())
        throw std::runtime_error("no such prefix");
    return static_cast<std::int32_t>(v.toInt());
}

std::int32_t AddPrefix(const QString &prefix, int sort, const QString &type)
{
    data().execute(
        QStringLiteral("INSERT INTO tlkpPrefix (Prefix, Description, Sort, Type) VALUES (?, ?, ?, ?)"),
        {prefix, prefix, sort, textOrNull(type)});
    return static_cast<std::int32_t>(data().lastInsertRowId());
}

std::int32_t AddMember(std::int32_t household, const Value &prefix, const Value &first, const Value &nick,
                       const Value &last, const Value &sex, int relationship)
{
    // A null prefix stores PrefixID 999999 without a lookup; any other prefix must already exist,
    // or PrefixID throws.
    Value prefixID = prefix.isNull() ? Value(999999) : Value(PrefixID(prefix.toString()));
    data().execute(
        QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName, Sex, "
                       "Relationship) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {household, prefixID, first, nick, last, sex, relationship});
    return static_cast<std::int32_t>(data().lastInsertRowId());
}

void PutOnList(std::int32_t list, std::int32_t household, std::initializer_list<std::int32_t> members)
{
    // OR IGNORE lets a second call for the same household pass when the table rejects a duplicate
    // row; member rows get no such allowance.
    data().execute(
        QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"),
        {list, household});
    // An empty member list adds only the household row.
    for (std::int32_t m : members)
        data().execute(
            QStringLiteral(
                "INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (?, ?, ?)"),
            {list, household, m});
}

void SetListColumn(std::int32_t list, const QString &column, const Value &value)
{
    requireName(column);
    data().execute(QStringLiteral("UPDATE tblMailList SET ") + column +
                       QStringLiteral(" = ? WHERE MailListID = ?"),
                   {value, list});
}

void SetHouseholdColumn(std::int32_t household, const QString &column, const Value &value)
{
    requireName(column);
    data().execute(QStringLiteral("UPDATE tblHouseHold SET ") + column +
                       QStringLiteral(" = ? WHERE HouseHoldID = ?"),
                   {value, household});
}

void SetMemberColumn(std::int32_t member, const QString &column, const Value &value)
{
    requireName(column);
    data().execute(QStringLiteral("UPDATE tblMember SET ") + column +
                       QStringLiteral(" = ? WHERE MemberID = ?"),
                   {value, member});
}

void ApplyStyle(std::int32_t list, const QString &T, const Style &s)
{
    requireName(T);
    // Example: T "Envelope" updates EnvelopeAddressStyle, ysnEnvelopeIncludeKids and the other
    // ysnEnvelope columns, since %1 takes T and %2 takes y. The values follow the same order as
    // the placeholders.
    const QString y = QStringLiteral("ysn") + T;
    data().execute(
        QStringLiteral("UPDATE tblMailList SET %1AddressStyle = ?, %2IncludeKids = ?, %2KidsOnSameLine = ?, "
                       "%2IncludeAddress = ?, %2SpellOutState = ?, %2IncludeGuest = ?, %2OmitLastName = ?, "
                       "%2UseNickName = ? WHERE MailListID = ?")
            .arg(T, y),
        {s.style, s.kids, s.sameLine, s.address, s.spell, s.guest, s.omit, s.nick, list});
}

void FastWrites()
{
    data().execute(QStringLiteral("PRAGMA synchronous = OFF"));
}

QString Lines(const QString &barSeparated)
{
    QString s = barSeparated;
    // Every bar becomes CR LF, so "a||b" gives an empty middle line.
    s.replace(QLatin1Char('|'), QLatin1String("\r\n"));
    return s;
}

} // namespace AddressData
