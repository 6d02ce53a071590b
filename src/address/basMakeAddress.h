#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Composes the name and address block of a household for a mail list and envelope type, and
// keeps the texts typed by hand in its place.
namespace basMakeAddress
{

// One principal addressee as the name-line query returns it. Missing values are empty texts,
// except the prefix type, which is "NonMilitary" when missing.
struct Principal {
    QString prefix;
    QString type;
    QString lastName;
    QString firstName;
    QString nickName;
    QString sex;
};
using Principals = std::vector<Principal>;

// The address block, lines separated by CR LF, or the household's non-empty override text
// for the list and type (modified is then set true; it is never set false). Empty text on
// any failure; never throws.
QString MakeAddress(std::int32_t householdID, std::int32_t mailListID, const QString &envelopeType,
                    bool &modified, bool forLabel, bool withTabs);

// The override of the household on the list for the type; empty without a row. Throws on
// failure (also for a type that has no override column).
QString GetModifiedAddress(std::int32_t mailListID, std::int32_t householdID, const QString &envelopeType);

// A TAB before the first character and after every line feed; empty text stays empty.
QString IndentAddressLines(const QString &text);

// The full name of a two-letter state code (exact, case-sensitive); any other text unchanged.
QString SpellOutState(const QString &code);

// The name line with the household's children on the list added. Empty text on failure.
QString AddChildren(std::int32_t householdID, std::int32_t mailListID, bool kidsOnSameLine,
                    const QString &nameLine, bool includeKids, bool includeGuest, bool useNickName,
                    bool omitLastName, bool forLabel);

// The text, CR LF, and the household's street block. Empty text on failure.
QString AddStreetAddress(std::int32_t householdID, const QString &text, bool spellOutState);

// The principals' name line in the style (1 formal, 2 semi-formal, other informal); empty
// text when the household has no principal on the list, and on any failure.
QString GetNameLine(std::int32_t householdID, std::int32_t mailListID, std::int32_t addressStyle,
                    bool includeGuest, bool omitLastName, bool useNickName);

// The styles, over the principals in the query's order (never empty). The formal style reads
// its layout from the file and throws when it has no rows.
QString GetFormalName(const Principals &principals, bool includeGuest, bool useNickName);
QString GetSemiFormalName(const Principals &principals, bool includeGuest);
QString GetInformalName(const Principals &principals, bool includeGuest, bool omitLastName, bool useNickName);

// Stores the four texts, of any length, as the override row of the list and household,
// creating the row when there is none. Throws on failure (a household that is not on the
// list, a database error); the row then stays as it was.
void SaveModifiedAddress(const QString &outside, const QString &inside, const QString &thankYou,
                         const QString &standard, std::int32_t mailListID, std::int32_t householdID);

} // namespace basMakeAddress
