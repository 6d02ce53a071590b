#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// Mail lists and who is on them: the list records, the rows the two mail-list trees are built
// from, and the membership statements. Every value is a bound parameter. The membership
// statements skip the rows a list holds already and never write a row whose list or household
// row is missing, so adding to a list that is not saved yet writes nothing.
namespace basMailLists
{

// The built-in list: its membership never changes and it cannot be deleted.
constexpr std::int32_t kSystemListID = 14;
bool IsSystemList(std::int64_t listID);

struct ListItem {
    std::int32_t id = 0;
    QString name;
};
struct ListRecord {
    QString name;
    QString owner;
    QString description;
};
struct HouseholdRow {
    std::int32_t id = 0;
    QString name; // empty when missing
    bool nameMissing = false; // a missing name sorts before an empty one
    bool operator==(const HouseholdRow &) const = default;
};
struct MemberRow {
    std::int32_t id = 0;
    std::int32_t household = 0;
    QString firstName;    // empty when missing
    QString relationship; // the relationship's caption
    bool operator==(const MemberRow &) const = default;
};

// A name of blanks only names no list: it is refused as an empty one.
bool IsEmptyListName(const QString &name);
// The stored name of another list than `listID` (0: a list not stored yet) that reads as the
// name given, letter case and the blanks around it aside; none when the name is free or reads
// as the list's own stored name (which an older file may have given another list too). No
// list takes another's name, so a save under such a name is refused. Throws db::Error.
std::optional<QString> ListNameTakenBy(std::int32_t listID, const QString &name);

// What the data file holds, as far as the trees go: equal states mean that no row was written
// in between, by this program or by another. Throws db::Error.
struct StoreState {
    const void *connection = nullptr;
    std::int64_t changes = -1; // rows this program's connection has written
    std::int64_t version = -1; // commits of other connections
    bool operator==(const StoreState &) const = default;
};
StoreState CurrentStoreState();

// The lists by name. Throws db::Error.
std::vector<ListItem> MailListNames();
// The record of a list; none when it is not stored. Throws db::Error.
std::optional<ListRecord> LoadList(std::int32_t listID);
// Stores the record (the name without blanks around it) and marks the list changed: the
// stored row of that key, or a new row when the key is 0 or not stored. Returns the list's
// key. Throws db::Error.
std::int32_t SaveList(std::int32_t listID, const ListRecord &record);
// Deletes a list; its households, members and override texts go with it. Throws db::Error.
void DeleteList(std::int32_t listID);

// The name groups of the households filter, "ALL" first, and the initials of a group
// (none for "ALL").
const QStringList &FilterGroups();
QStringList FilterInitials(int groupIndex);

// Copies the list's member rows into the scratch table that the queries of the guests not on
// the list read; a copy that holds them already is left as it is. Throws db::Error.
void CopyListMembers(std::int32_t listID);
// Households, by name, with a member who has a relationship and is not in the scratch copy,
// whose names the reading order files under the letter of one of the initials ("Åberg" under
// "A"; every name when `initials` is empty; a group of empty initials lets every stored name
// through). The queries of the trees take every household, or only the one given.
// Throws db::Error.
std::vector<HouseholdRow> HouseholdsNotOnList(const std::optional<QStringList> &initials,
                                              std::int32_t onlyHousehold = 0);
// Members with a relationship who are not in the scratch copy; those of one household follow
// each other, by relationship order and first name. Throws db::Error.
std::vector<MemberRow> MembersNotOnList(std::int32_t onlyHousehold = 0);
// The named households on a list, by name, and the list's members with a relationship, those
// of one household by relationship order and first name. Throw db::Error.
std::vector<HouseholdRow> HouseholdsOnList(std::int32_t listID, std::int32_t onlyHousehold = 0);
std::vector<MemberRow> MembersOnList(std::int32_t listID, std::int32_t onlyHousehold = 0);

// Both trees' rows of a list: what HouseholdsNotOnList(initials), MembersNotOnList(),
// HouseholdsOnList(listID) and MembersOnList(listID) give once CopyListMembers(listID) has run,
// with every household and every member read once for both trees and kept, for any list,
// while nothing but the lists' own rows is written here and nothing at all elsewhere
// (CurrentStoreState stays the same across any other write). The scratch copy is read
// and written only where those queries must be asked (values the engine compares by other
// rules); ChangeOnList brings it to the list before it reads it. Throws db::Error.
struct TreeRows {
    std::vector<HouseholdRow> householdsNotOnList;
    std::vector<MemberRow> membersNotOnList;
    std::vector<HouseholdRow> householdsOnList;
    std::vector<MemberRow> membersOnList;
};
TreeRows ReadTrees(std::int32_t listID, const std::optional<QStringList> &initials);

// What a failed membership statement reported.
struct Failure {
    QString number;
    QString description;
};

// These log their failures under the screen "MailLists", keep them in `failure` when given and
// answer false.
// Add: puts the household on the list (a household there already stays single); otherwise
// takes it off with its member rows and override texts of that list.
bool AddToMailListHousehold(std::int32_t listID, std::int32_t householdID, bool add,
                            Failure *failure = nullptr);
// Add with member 0: every member of the household whose household row is on the list; add with
// a member: that member; otherwise takes the member off the list.
bool AddToMailListMember(std::int32_t listID, std::int32_t householdID, std::int32_t memberID, bool add,
                         Failure *failure = nullptr);
// Deletes the household rows of every list that have no member row left.
bool DeleteOrphneListHouseHolds(Failure *failure = nullptr);

// One household (member 0) or one member put on the list or taken off it, in one commit, with
// the scratch copy of that household brought up to date: AddToMailListHousehold and
// AddToMailListMember in their order, a removed member's household row going with its last
// member (DeleteOrphneListHouseHolds). `changed` gets the households whose rows of the list
// changed (the clean-up may take others of the list). The scratch copy is made the list's
// first (CopyListMembers). False, logged, on a failure.
bool ChangeOnList(std::int32_t listID, std::int32_t householdID, std::int32_t memberID, bool add,
                  std::vector<std::int32_t> *changed, Failure *failure = nullptr);

// Every household and every member on the list, in one transaction. Throws db::Error.
void AddAll(std::int32_t listID);
// Takes every household off the list, with its members and override texts. Throws db::Error.
void RemoveAll(std::int32_t listID);
// Marks the list changed. Throws db::Error.
void SetChangedFlag(std::int32_t listID);

} // namespace basMailLists
