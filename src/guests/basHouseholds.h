#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The guest book's rules: the household list and its name groups, households and members
// read, saved and deleted, the look-up lists behind the entry screen's drop-downs and the
// checks of typed values. Every routine opens the data file first; failures of the store
// reach the caller as db::Error.
namespace basHouseholds
{

// The filter rows: "ALL", nine letter groups, then "Missing Info".
const QStringList &FilterGroups();
constexpr int kMissingInfoRow = 10;
// The filter clause of a letter group (rows 1 to 9); empty for "ALL", "Missing Info" and
// any other row. The letters are constants of the program, never typed text.
QString GetWhere(int filterRow);

struct HouseholdEntry {
    std::int32_t id = 0;
    QString name;
};
// The households of a filter row: by name for the groups, once each for "Missing Info".
std::vector<HouseholdEntry> HouseholdList(int filterRow);

struct HouseholdRecord {
    QString name, address, address2, city, state, zip, phone, international;
    bool operator==(const HouseholdRecord &) const = default;
};

// The mask of the entry screen's domestic phone box: its 10 digits.
inline const QString kPhoneMask = QStringLiteral("(###) ###-####");
// A phone in the domestic box's form: the text's digits in the mask, when the text holds
// exactly 10 digits and otherwise only blanks and the signs that part them ("-", ".", "/",
// parentheses); none for any other text (an international number, a longer or shorter one).
std::optional<QString> DomesticPhone(const QString &text);
std::optional<HouseholdRecord> LoadHousehold(std::int32_t id);
// True when there is nothing to write: every field empty.
bool IsBlank(const HouseholdRecord &household);
// Updates the household of that key, or adds one when the key is 0 or has no row (an empty
// name is stored as "Unknown"). Returns the key written and tells whether the row is new.
std::int32_t SaveHousehold(std::int32_t id, const HouseholdRecord &household, bool *added = nullptr);
// Deletes the household; its members and every mail-list row of both go with it.
int DeleteHousehold(std::int32_t id);

struct MemberRecord {
    db::Value prefixId; // Null when none
    QString firstName, nickName, lastName, sex;
    db::Value relationship;
};
std::optional<MemberRecord> LoadMember(std::int32_t id);
// Updates the member of that key, or adds one when it has no row. A household key without a
// household row writes nothing and answers 0; otherwise the key written.
std::int32_t SaveMember(std::int32_t memberId, std::int32_t householdId, const MemberRecord &member);
int DeleteMember(std::int32_t id);

// "H" for relationship 5, "D" for 4, "S" for 3, "O" for anything else or none.
QString RelationshipLetter(const db::Value &relationship);
struct GridRow {
    QString memberId, prefix, firstName, nickName, lastName, sex, relationship;
};
// The members of a household in stored order; a member without a known prefix shows an
// empty prefix.
std::vector<GridRow> MemberGrid(std::int32_t householdId);

struct LookupRow {
    QString text, key, description;
};
QStringList Cities();
QStringList Zips(const QString &city);
struct CityState {
    QString state, zip;
};
// The state and ZIP of the city's lowest ZIP code; nullopt when the city has no row.
std::optional<CityState> StateOfCity(const QString &city);
std::vector<LookupRow> Prefixes();
std::vector<LookupRow> Relationships();
std::vector<LookupRow> States();

// Whether the city and ZIP are known together (the city compared without regard to case).
bool ZipKnown(const QString &city, const QString &zip);
void AddCityStateZip(const QString &city, const QString &state, const QString &zip);

enum class ZipProblem { None, NotNumeric, WrongLength };
// The ZIP of the new-city prompt: digits first, then the length.
ZipProblem CheckZipAnswer(const QString &zip);
// The ZIP typed in the ZIP box: the length first, then the digits.
ZipProblem CheckZipBox(const QString &zip);

// The sex code: "", "M" and "F" as they are, "m" and "f" upper-cased; nullopt for any other.
std::optional<QString> SexCode(const QString &text);

// The member fields as the save checks them, in the order of the checks.
struct MemberFields {
    QString prefix;
    bool prefixChosen = false;
    QString firstName, lastName, nickName;
    QString relationship;
    bool relationshipChosen = false;
    QString sex;
};
enum class MemberCheck {
    Ok,
    AllEmpty,
    PrefixEmpty,
    FirstNameEmpty,
    LastNameEmpty,
    RelationshipEmpty,
    SexEmpty,
    SexInvalid,
    PrefixNotInList,
    RelationshipNotInList
};
MemberCheck CheckMember(const MemberFields &fields);

} // namespace basHouseholds
