/*
 * Gives each address test its own data database and one mail list, then lets the test build
 * households, members, prefixes and list entries with direct INSERTs. SetUp must run before any
 * helper: it makes the temporary folder, opens the database through db() and keeps the new list's
 * id in list. The two-argument onList, setStyle and compose all use that list. setStyle writes one
 * envelope type's settings, and compose applies them just before calling MakeAddress, so each
 * compose call sees exactly the Opt it was given. smiths() builds a standard four-member household
 * that tests then put on the list member by member.
 */
#pragma once

// Address blocks checked against hand-written expectations, on fixtures built with plain
// INSERTs so that no shared test helper stands between the data and the result.

#include "address/basAddress.h"
#include "address/basMakeAddress.h"
#include "address/frmModifyAddress.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include "StateNames.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace reviewtest
{

using basMakeAddress::MakeAddress;
using db::Value;

// Lines joined by CR LF ("a|b" gives "a\r\nb").
inline QString L(const char *barSeparated)
{
    // Every bar becomes CR LF, so an expected text built here can never hold a literal bar.
    QString s = QString::fromUtf8(barSeparated);
    s.replace(QLatin1Char('|'), QLatin1String("\r\n"));
    return s;
}

inline std::string shown(const QString &s)
{
    // CR, LF and tab become visible escapes inside quotes, so a failed comparison shows which line
    // break or blank differs: "a\r\nb" prints as "a\r\nb" with the escapes spelled out.
    QString t = s;
    t.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    t.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return '"' + t.toStdString() + '"';
}

// The style settings of one envelope type.
struct Opt {
    // Style 3 is Informal, and every flag starts off, so {} means an informal name with nothing
    // added.
    int style = 3;
    bool guest = false;
    bool kids = false;
    bool same = false;
    bool address = false;
    bool spell = false;
    bool omit = false;
    bool nick = false;
};

// AddressStyle values as written by setStyle; the second set are the Relationship codes written to
// tblMember.
constexpr int Formal = 1, SemiFormal = 2, Informal = 3;
constexpr int Principal = 5, Other = 1, Son = 3, Daughter = 4;

class Review : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary application folder is made before the first db() call.
        folder = std::make_unique<TempAppFolder>();
        // Turning off SQLite's syncing speeds up the many small INSERTs; the data needs no
        // durability past the test.
        db().execute(QStringLiteral("PRAGMA synchronous = OFF"));
        // Every helper without an explicit list id works on this list.
        list = insert(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES ('Review')"));
    }

    db::Connection &db()
    {
        // OpenDataDb runs on every access, and the global connection is then dereferenced without
        // a check.
        basUtilities::OpenDataDb();
        return *basGlobal::DataDb;
    }

    std::int32_t insert(const QString &sql, const db::Params &params = {})
    {
        db().execute(sql, params);
        // The id is read straight after the statement on the same connection, then narrowed to 32
        // bits.
        return static_cast<std::int32_t>(db().lastInsertRowId());
    }

    std::int32_t household(const Value &street, const Value &line2, const Value &city, const Value &state,
                           const Value &zip, const Value &international)
    {
        // The household name is always 'H'; the six address values are bound in column order, so a
        // Value::null() gives a NULL column.
        return insert(
            QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, AddressLine2, "
                           "HomeCity, HomeState, HomeZip, International) VALUES ('H', ?, ?, ?, ?, ?, ?)"),
            {street, line2, city, state, zip, international});
    }

    std::int32_t elmStreet() { return household("12 Elm St", "", "Anytown", "OH", "44000", ""); }

    std::int32_t prefixID(const char *prefix)
    {
        const Value v =
            db().queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = ?"), {prefix});
        // An unknown prefix text throws instead of inserting a member with a NULL PrefixID.
        if (v.isEmpty() || v.isNull())
            throw std::runtime_error("unknown prefix");
        return static_cast<std::int32_t>(v.toInt());
    }

    std::int32_t newPrefix(const char *prefix, const Value &sort, const Value &type)
    {
        // Description repeats the prefix text; sort and type may be Value::null() to test missing
        // values.
        return insert(
            QStringLiteral("INSERT INTO tlkpPrefix (Prefix, Description, Sort, Type) VALUES (?, ?, ?, ?)"),
            {prefix, prefix, sort, type});
    }

    std::int32_t member(std::int32_t h, const Value &prefix, const Value &first, const Value &nick,
                        const Value &last, const Value &sex, int relationship)
    {
        return insert(
            QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName, "
                           "Sex, Relationship) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {h, prefix, first, nick, last, sex, relationship});
    }

    // A string literal selects this overload, which looks the prefix up by text; the Value
    // overload takes an id from newPrefix or a NULL directly.
    std::int32_t member(std::int32_t h, const char *prefix, const Value &first, const Value &nick,
                        const Value &last, const Value &sex, int relationship)
    {
        return member(h, Value(prefixID(prefix)), first, nick, last, sex, relationship);
    }

    void onList(std::int32_t l, std::int32_t h, std::initializer_list<std::int32_t> members)
    {
        // OR IGNORE lets onList be called again for a household already on the list, as the tests
        // do when they add members one at a time.
        db().execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (MailListID, HouseholdID) "
                                    "VALUES (?, ?)"),
                     {l, h});
        // An empty member list puts the household on the list with no members chosen.
        for (std::int32_t m : members)
            db().execute(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) "
                                        "VALUES (?, ?, ?)"),
                         {l, h, m});
    }
    void onList(std::int32_t h, std::initializer_list<std::int32_t> members) { onList(list, h, members); }

    void setStyle(const QString &T, const Opt &o)
    {
        // T is spliced into the column names: "Outside" gives OutsideAddressStyle and
        // ysnOutsideIncludeGuest, so T must be a column-name stem.
        const QString y = QStringLiteral("ysn") + T;
        db().execute(QStringLiteral(
                         "UPDATE tblMailList SET %1AddressStyle = ?, %2IncludeGuest = ?, %2IncludeKids = ?, "
                         "%2KidsOnSameLine = ?, %2IncludeAddress = ?, %2SpellOutState = ?, "
                         "%2OmitLastName = ?, %2UseNickName = ? WHERE MailListID = ?")
                         .arg(T, y),
                     {o.style, o.guest, o.kids, o.same, o.address, o.spell, o.omit, o.nick, list});
    }

    QString compose(std::int32_t h, const Opt &o, bool forLabel = false, bool withTabs = false,
                    const QString &T = QStringLiteral("Outside"))
    {
        setStyle(T, o);
        bool modified = false;
        // modified starts false and must stay false, so compose is only for households with no
        // stored override for T.
        const QString s = MakeAddress(h, list, T, modified, forLabel, withTabs);
        EXPECT_FALSE(modified);
        return s;
    }

    // The Smith household: Mr. John and Mrs. Mary Smith, Tom and Anna, 12 Elm St.
    struct Smiths {
        std::int32_t h, john, mary, tom, anna;
    };
    Smiths smiths()
    {
        // Zero-initialised so unset ids are 0.
        Smiths s{};
        s.h = elmStreet();
        s.john = member(s.h, "Mr.", "John", "Johnny", "Smith", "M", Principal);
        s.mary = member(s.h, "Mrs.", "Mary", "Molly", "Smith", "F", Principal);
        // The girl is entered first: boys still come first.
        s.anna = member(s.h, "Miss", "Anna", "Annie", "Smith", "F", Daughter);
        s.tom = member(s.h, "Master", "Tom", "Tommy", "Smith", "M", Son);
        // The household goes on the list with no members; each test chooses which members to add.
        onList(s.h, {});
        return s;
    }

    // Kept for the fixture's whole lifetime so the database stays in place for every helper call.
    std::unique_ptr<TempAppFolder> folder;
    std::int32_t list = 0;
};

} // namespace reviewtest
