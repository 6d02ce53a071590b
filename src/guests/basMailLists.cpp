#include "guests/basMailLists.h"

#include "platform/db/ReadingOrder.h"
#include "platform/db/Statement.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <exception>
#include <sqlite3.h>

using db::Value;

namespace basMailLists
{

namespace
{
const QString kScreen = QStringLiteral("MailLists");

// The letter the reading order files a text under, as READING_INITIAL gives it.
QString readingInitial(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const char32_t c = db::readingInitial(utf8.constData(), std::size_t(utf8.size()));
    return c ? QString::fromUcs4(&c, 1) : QString();
}

db::Connection &data()
{
    basUtilities::OpenDataDb();
    return *basGlobal::DataDb;
}

std::int32_t key(const Value &v)
{
    return static_cast<std::int32_t>(v.toInt());
}

// Runs a membership statement; a failure is logged under the routine and answers false.
template <class F> bool logged(const char *routine, Failure *failure, F &&work)
{
    Failure f;
    try {
        work(data());
        return true;
    } catch (const db::Error &e) {
        f = {QString::number(e.number()), e.message()};
    } catch (const std::exception &e) {
        f = {QStringLiteral("UNK"), QString::fromUtf8(e.what())};
    }
    basErrors::LogError(QString::fromLatin1(routine), kScreen, f.number, f.description, QStringLiteral("XXX"));
    if (failure)
        *failure = f;
    return false;
}

// The trees' rows are read straight from the statement, once: no recordset of them is kept.
template <typename Row, typename MakeRow>
std::vector<Row> readRows(const QString &sql, const db::Params &params, MakeRow makeRow)
{
    db::Statement st(data(), sql);
    st.bind(params);
    std::vector<Row> rows;
    while (st.step())
        rows.push_back(makeRow(st));
    return rows;
}

// Columns: HouseholdID, HouseHoldName.
std::vector<HouseholdRow> households(const QString &sql, const db::Params &params)
{
    return readRows<HouseholdRow>(sql, params, [](db::Statement &st) {
        const db::Value name = st.column(1);
        return HouseholdRow{key(st.column(0)), name.toString(), name.isNull()};
    });
}

// Columns: MemberID, HouseholdID, FirstName, Relationship.
std::vector<MemberRow> members(const QString &sql, const db::Params &params)
{
    return readRows<MemberRow>(sql, params, [](db::Statement &st) {
        return MemberRow{key(st.column(0)), key(st.column(1)), st.column(2).toString(), st.column(3).toString()};
    });
}

// Members not in the scratch copy; the set of copied keys is built once per query.
const char *const kNotCopied =
    "m.MemberID NOT IN (SELECT z.MemberID FROM ztempMailListMembers z WHERE z.MemberID IS NOT NULL)";
// The condition under which a row may hang under the list's household row.
const char *const kHouseholdOnList = "EXISTS (SELECT 1 FROM tblMailListHouseHold h WHERE h.MailListID = ? "
                                     "AND h.HouseholdID = m.HouseholdID)";
// Narrows a query of the trees to one household when one is given (not 0).
void onlyThe(QString &sql, db::Params &params, const char *householdColumn, std::int32_t household)
{
    if (household == 0)
        return;
    sql += QStringLiteral(" AND ") + QLatin1String(householdColumn) + QStringLiteral(" = ?");
    params.emplace_back(household);
}

// Every member and household in the trees' orders, whatever the list: read once and kept
// while nothing is written to the file, so choosing another list reads only its rows.
struct Everyone {
    std::weak_ptr<db::Connection> connection;
    StoreState state;
    // Every value is of a kind ordered here; otherwise the queries are asked.
    bool plain = false;
    std::vector<MemberRow> members;
    std::vector<bool> householdKnown;
    struct Household {
        HouseholdRow row;
        char32_t initial = 0; // the letter the reading order files its name under
    };
    std::vector<Household> households;
};

Everyone &keptRows()
{
    static Everyone kept;
    return kept;
}

// Around a write of the lists' own tables only: rows kept before it still stand after it,
// unless another connection wrote meanwhile. Writes within writes count as the outer one.
class ListTablesOnly
{
public:
    ListTablesOnly() : m_outer(s_depth++ == 0)
    {
        if (!m_outer)
            return;
        try {
            const Everyone &kept = keptRows();
            m_before = CurrentStoreState();
            m_current = kept.connection.lock() == basGlobal::DataDb && kept.state == m_before;
        } catch (...) {
            m_current = false; // the write itself meets and says the failure
        }
    }
    ~ListTablesOnly()
    {
        --s_depth;
        if (!m_outer || !m_current)
            return;
        Everyone &kept = keptRows();
        try {
            const StoreState now = CurrentStoreState();
            if (now.connection == m_before.connection && now.version == m_before.version &&
                kept.state == m_before)
                kept.state = now;
        } catch (...) {
            kept.state = StoreState{};
        }
    }
    ListTablesOnly(const ListTablesOnly &) = delete;
    ListTablesOnly &operator=(const ListTablesOnly &) = delete;

private:
    inline static int s_depth = 0;
    bool m_outer;
    bool m_current = false;
    StoreState m_before;
};
} // namespace

bool IsSystemList(std::int64_t listID)
{
    return listID == kSystemListID;
}

StoreState CurrentStoreState()
{
    db::Connection &c = data();
    return {c.handle(), sqlite3_total_changes64(c.handle()),
            c.queryValue(QStringLiteral("PRAGMA data_version")).toInt()};
}

bool IsEmptyListName(const QString &name)
{
    return name.trimmed().isEmpty();
}

std::optional<QString> ListNameTakenBy(std::int32_t listID, const QString &name)
{
    // Compared here rather than by the column's collation, which folds only ASCII letters.
    const QString wanted = name.trimmed();
    const auto reads = [&wanted](const QString &stored) {
        return stored.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
    };
    const std::vector<ListItem> items = MailListNames();
    // A list keeps its own name, even one an older file gave another list too.
    for (const ListItem &item : items)
        if (listID != 0 && item.id == listID && reads(item.name))
            return std::nullopt;
    for (const ListItem &item : items)
        if (item.id != listID && reads(item.name))
            return item.name;
    return std::nullopt;
}

std::vector<ListItem> MailListNames()
{
    db::Recordset rs =
        data().openSnapshot(QStringLiteral("SELECT MailListID, MailListName FROM tblMailList ORDER BY MailListName"));
    std::vector<ListItem> items;
    for (; !rs.eof(); rs.moveNext())
        items.push_back({key(rs.field(0)), rs.field(1).toString()});
    return items;
}

std::optional<ListRecord> LoadList(std::int32_t listID)
{
    db::Recordset rs = data().openSnapshot(
        QStringLiteral("SELECT MailListName, MailListOwner, MailListDescription FROM tblMailList WHERE MailListID = ?"),
        {listID});
    if (!basUtilities::HasRecords(rs))
        return std::nullopt;
    return ListRecord{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()};
}

std::int32_t SaveList(std::int32_t listID, const ListRecord &record)
{
    const ListTablesOnly keep;
    db::Recordset rs = data().openTable(QStringLiteral("tblMailList"), QStringLiteral("MailListID = ?"), {listID});
    if (listID != 0 && basUtilities::HasRecords(rs))
        rs.edit();
    else
        rs.addNew();
    rs.setField(QStringLiteral("MailListDescription"), record.description);
    // Blanks around a name would set it apart in every chooser; the checks read it without them.
    rs.setField(QStringLiteral("MailListName"), record.name.trimmed());
    rs.setField(QStringLiteral("MailListOwner"), record.owner);
    rs.setField(QStringLiteral("Changed"), true);
    const std::int32_t saved = key(rs.field(QStringLiteral("MailListID")));
    rs.update();
    return saved;
}

void DeleteList(std::int32_t listID)
{
    const ListTablesOnly keep;
    data().execute(QStringLiteral("DELETE FROM tblMailList WHERE MailListID = ?"), {listID});
}

const QStringList &FilterGroups()
{
    static const QStringList groups = {QStringLiteral("ALL"), QStringLiteral("ABC"), QStringLiteral("DEF"),
                                       QStringLiteral("GHI"), QStringLiteral("JKL"), QStringLiteral("MNO"),
                                       QStringLiteral("PQR"), QStringLiteral("ST"),  QStringLiteral("UVW"),
                                       QStringLiteral("XYZ")};
    return groups;
}

QStringList FilterInitials(int groupIndex)
{
    if (groupIndex <= 0 || groupIndex >= FilterGroups().size())
        return {};
    const QString group = FilterGroups().at(groupIndex);
    if (group == QLatin1String("ST"))
        return {QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("T")};
    return {group.mid(0, 1), group.mid(1, 1), group.mid(2, 1)};
}

namespace
{
// A row of the list's members or of the scratch copy, each key an integer or missing.
struct CopyRow {
    std::optional<std::int64_t> list, member, household;
    auto operator<=>(const CopyRow &) const = default;
};

// An integer or missing key; false for any other value.
bool keyOf(const db::Statement &st, int column, std::optional<std::int64_t> &out)
{
    switch (st.type(column)) {
    case SQLITE_NULL:
        out.reset();
        return true;
    case SQLITE_INTEGER:
        out = st.integer(column);
        return true;
    default:
        return false;
    }
}

// Hands each of the list's member rows to `take`, and writes the scratch copy when it holds
// other rows. Answers whether every key of the list's rows is an integer or missing, so that
// the rows handed say all that the queries of the copy would see.
template <typename Take> bool copyListMembers(std::int32_t listID, Take &&take)
{
    db::Connection &c = data();
    bool keys = true, listKeys = true;
    db::Statement list(c, QStringLiteral("SELECT MemberID, HouseholdID FROM tblMailListMember WHERE MailListID = ?"));
    list.bind({listID});
    db::Statement copy(c, QStringLiteral("SELECT MailListID, MemberID, HouseholdID FROM ztempMailListMembers"));
    const auto copyRow = [&] {
        CopyRow row;
        keys = keyOf(copy, 0, row.list) && keyOf(copy, 1, row.member) && keyOf(copy, 2, row.household) && keys;
        return row;
    };
    // Written from the list, the copy holds its rows in the order the list gives them: both
    // are read side by side, and only what follows a first difference is kept to compare.
    std::vector<CopyRow> listRest, copyRest;
    bool aligned = true, copyLeft = true;
    while (list.step()) {
        CopyRow row;
        row.list = listID;
        listKeys = keyOf(list, 0, row.member) && keyOf(list, 1, row.household) && listKeys;
        take(row);
        if (!aligned) {
            listRest.push_back(row);
            continue;
        }
        copyLeft = copy.step();
        if (copyLeft) {
            const CopyRow copied = copyRow();
            if (copied == row)
                continue;
            copyRest.push_back(copied);
        }
        aligned = false;
        listRest.push_back(row);
    }
    while (copyLeft && copy.step())
        copyRest.push_back(copyRow());
    // A copy holding the same rows as often as the list does would be written again unchanged.
    std::sort(listRest.begin(), listRest.end());
    std::sort(copyRest.begin(), copyRest.end());
    if (keys && listKeys && listRest == copyRest)
        return listKeys;
    db::Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM ztempMailListMembers"));
    c.execute(QStringLiteral("INSERT INTO ztempMailListMembers (MailListID, MemberID, HouseholdID) "
                             "SELECT MailListID, MemberID, HouseholdID FROM tblMailListMember WHERE MailListID = ?"),
              {listID});
    tx.commit();
    return listKeys;
}
} // namespace

void CopyListMembers(std::int32_t listID)
{
    const ListTablesOnly keep;
    copyListMembers(listID, [](const CopyRow &) {});
}

namespace
{
// What the trees' member queries order a member by: household, the relationship's place, the
// first name as read (its bytes as stored, in one buffer for all), key; and where its row is.
struct MemberOrder {
    std::int64_t household = 0, sort = 0;
    qsizetype nameAt = 0, nameBytes = 0;
    std::int32_t id = 0;
    std::uint32_t row = 0;
    bool householdMissing = false, sortMissing = false, nameMissing = false;
};

// Hands every member with a relationship to `take` (with whether its household is known), once
// `reserve` has been told how many there are, in the order of the trees' member queries: read
// in the file's order and put in order here, so no index is walked and no sorter fed. False
// when a value is of a kind the engine orders by rules not followed here (the queries are
// asked then), or when `take` answers false.
template <typename Reserve, typename Take> bool everyMember(Reserve &&reserve, Take &&take)
{
    db::Connection &c = data();
    struct Relationship {
        std::int64_t sort = 0;
        bool sortMissing = false;
        QString caption;
    };
    QHash<std::int64_t, Relationship> relationships;
    {
        db::Statement st(c, QStringLiteral("SELECT RelationshipID, Sort, Relationship FROM tlkpRelationship"));
        while (st.step()) {
            const int sortType = st.type(1);
            if (st.type(0) != SQLITE_INTEGER || (sortType != SQLITE_INTEGER && sortType != SQLITE_NULL))
                return false;
            relationships.insert(st.integer(0), {st.integer(1), sortType == SQLITE_NULL, st.text(2)});
        }
    }
    const auto count = std::size_t(c.queryValue(QStringLiteral("SELECT count(*) FROM tblMember")).toInt());
    std::vector<MemberOrder> order;
    std::vector<MemberRow> read;
    order.reserve(count);
    read.reserve(count);
    QByteArray names;
    {
        db::Statement st(c, QStringLiteral("SELECT MemberID, HouseholdID, FirstName, Relationship FROM tblMember"));
        while (st.step()) {
            // Only an integer matches a relationship's key.
            if (st.type(3) != SQLITE_INTEGER)
                continue;
            const auto relationship = relationships.constFind(st.integer(3));
            if (relationship == relationships.cend())
                continue;
            const int householdType = st.type(1), nameType = st.type(2);
            if ((householdType != SQLITE_INTEGER && householdType != SQLITE_NULL) ||
                (nameType != SQLITE_TEXT && nameType != SQLITE_NULL) || st.type(0) != SQLITE_INTEGER)
                return false;
            const QByteArrayView name = st.bytes(2);
            MemberOrder m;
            m.household = st.integer(1);
            m.householdMissing = householdType == SQLITE_NULL;
            m.sort = relationship->sort;
            m.sortMissing = relationship->sortMissing;
            m.nameMissing = nameType == SQLITE_NULL;
            m.nameAt = names.size();
            m.nameBytes = name.size();
            m.id = std::int32_t(st.integer(0));
            m.row = std::uint32_t(read.size());
            names.append(name);
            order.push_back(m);
            read.push_back({m.id, std::int32_t(m.household), QString::fromUtf8(name.data(), name.size()),
                            relationship->caption});
        }
    }
    // As the engine sorts: a missing value first, then by value; the first names as read.
    std::sort(order.begin(), order.end(), [&names](const MemberOrder &a, const MemberOrder &b) {
        if (a.householdMissing != b.householdMissing)
            return a.householdMissing;
        if (a.household != b.household)
            return a.household < b.household;
        if (a.sortMissing != b.sortMissing)
            return a.sortMissing;
        if (a.sort != b.sort)
            return a.sort < b.sort;
        if (a.nameMissing != b.nameMissing)
            return a.nameMissing;
        if (!a.nameMissing)
            if (const int byName = db::compareReading(names.constData() + a.nameAt, std::size_t(a.nameBytes),
                                                      names.constData() + b.nameAt, std::size_t(b.nameBytes)))
                return byName < 0;
        return a.id < b.id;
    });
    reserve(order.size());
    for (const MemberOrder &m : order)
        if (!take(std::move(read[m.row]), !m.householdMissing))
            return false;
    return true;
}

// The trees' rows as their queries give them, for values compared as the engine compares them.
TreeRows askedTrees(std::int32_t listID, const std::optional<QStringList> &initials)
{
    CopyListMembers(listID);
    return {HouseholdsNotOnList(initials), MembersNotOnList(), HouseholdsOnList(listID), MembersOnList(listID)};
}
} // namespace

namespace
{
const Everyone &everyone()
{
    Everyone &kept = keptRows();
    basUtilities::OpenDataDb();
    const db::ConnectionPtr &c = basGlobal::DataDb;
    const StoreState now = CurrentStoreState();
    if (kept.connection.lock() == c && kept.state == now)
        return kept;
    Everyone read;
    read.connection = c;
    read.state = now;
    const auto reserve = [&](std::size_t members) {
        read.members.reserve(members);
        read.householdKnown.reserve(members);
    };
    read.plain = everyMember(reserve, [&](MemberRow &&row, bool householdKnown) {
        read.members.push_back(std::move(row));
        read.householdKnown.push_back(householdKnown);
        return true;
    });
    // The households by name as the reading order files them (a missing name first), then by
    // key: read in the file's order and put in order here, as the members are.
    struct Name {
        qsizetype at = 0, bytes = 0;
        bool missing = false;
    };
    std::vector<Name> names;
    QByteArray text;
    db::Statement st(*c, QStringLiteral("SELECT HouseHoldID, HouseHoldName FROM tblHouseHold"));
    while (read.plain && st.step()) {
        const bool missing = st.type(1) == SQLITE_NULL;
        if ((!missing && st.type(1) != SQLITE_TEXT) || st.type(0) != SQLITE_INTEGER) {
            read.plain = false; // the engine compares such a name with '' by kind
            break;
        }
        const QByteArrayView name = st.bytes(1);
        names.push_back({text.size(), name.size(), missing});
        text.append(name);
        read.households.push_back({HouseholdRow{std::int32_t(st.integer(0)), st.text(1), missing},
                                   db::readingInitial(name.data(), std::size_t(name.size()))});
    }
    if (read.plain) {
        std::vector<std::uint32_t> order(read.households.size());
        for (std::uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const Name &x = names[a], &y = names[b];
            if (x.missing != y.missing)
                return x.missing;
            if (!x.missing)
                if (const int byName = db::compareReading(text.constData() + x.at, std::size_t(x.bytes),
                                                          text.constData() + y.at, std::size_t(y.bytes)))
                    return byName < 0;
            return read.households[a].row.id < read.households[b].row.id;
        });
        std::vector<Everyone::Household> sorted;
        sorted.reserve(order.size());
        for (std::uint32_t i : order)
            sorted.push_back(std::move(read.households[i]));
        read.households = std::move(sorted);
    }
    kept = std::move(read);
    return kept;
}
} // namespace

TreeRows ReadTrees(std::int32_t listID, const std::optional<QStringList> &initials)
{
    const Everyone &all = everyone();
    if (!all.plain)
        return askedTrees(listID, initials);
    // The household of each member's row of the list. The scratch copy is left as it is: only
    // a single add or removal reads it, and brings it to the list first, so choosing a list
    // writes nothing.
    QHash<std::int64_t, std::int64_t> listedIn;
    {
        db::Statement list(data(),
                           QStringLiteral("SELECT MemberID, HouseholdID FROM tblMailListMember WHERE MailListID = ?"));
        list.bind({listID});
        while (list.step()) {
            std::optional<std::int64_t> member, household;
            if (!keyOf(list, 0, member) || !keyOf(list, 1, household))
                return askedTrees(listID, initials);
            if (!member)
                continue; // matches no member
            if (!household || listedIn.contains(*member))
                return askedTrees(listID, initials);
            listedIn.insert(*member, *household);
        }
    }

    TreeRows trees;
    // The households with a member not on the list.
    QSet<std::int32_t> withMemberOff;
    // Room for the rows at once: each tree's rows are written once, not copied as they grow.
    const std::size_t listed = std::min(std::size_t(listedIn.size()), all.members.size());
    trees.membersOnList.reserve(listed);
    trees.membersNotOnList.reserve(all.members.size() - listed);
    for (std::size_t i = 0; i < all.members.size(); ++i) {
        const MemberRow &row = all.members[i];
        const bool householdKnown = all.householdKnown[i];
        const auto on = listedIn.constFind(row.id);
        if (on == listedIn.cend()) {
            if (householdKnown)
                withMemberOff.insert(row.household);
            trees.membersNotOnList.push_back(row);
        } else if (householdKnown && *on == row.household) {
            trees.membersOnList.push_back(row);
        } else {
            // Listed under another household: that list row sorts apart from its member.
            return askedTrees(listID, initials);
        }
    }

    QSet<std::int32_t> onList;
    {
        db::Statement st(data(), QStringLiteral("SELECT HouseholdID FROM tblMailListHouseHold WHERE MailListID = ?"));
        st.bind({listID});
        while (st.step())
            if (st.type(0) == SQLITE_INTEGER)
                onList.insert(std::int32_t(st.integer(0)));
    }
    // The letters of the filter's group, as the reading order files a text; none when every
    // household passes.
    std::optional<QSet<char32_t>> letters;
    if (initials) {
        letters.emplace();
        for (const QString &initial : *initials) {
            if (initial.isEmpty()) {
                letters.reset();
                break;
            }
            const QByteArray utf8 = initial.toUtf8();
            letters->insert(db::readingInitial(utf8.constData(), std::size_t(utf8.size())));
        }
        if (letters && letters->isEmpty())
            letters.reset();
    }
    for (const Everyone::Household &household : all.households) {
        const HouseholdRow &row = household.row;
        const bool off = withMemberOff.contains(row.id);
        const bool on = onList.contains(row.id);
        if (on && !row.name.isEmpty())
            trees.householdsOnList.push_back(row);
        if (off && (!letters || letters->contains(household.initial)))
            trees.householdsNotOnList.push_back(row);
    }
    return trees;
}

std::vector<HouseholdRow> HouseholdsNotOnList(const std::optional<QStringList> &initials, std::int32_t onlyHousehold)
{
    // Each household once, by name: no grouping of the members' rows to sort first.
    QString sql = QStringLiteral(
        "SELECT hh.HouseHoldID, hh.HouseHoldName FROM tblHouseHold hh "
        "WHERE EXISTS (SELECT 1 FROM tblMember m INNER JOIN tlkpRelationship r ON r.RelationshipID = m.Relationship "
        "WHERE m.HouseholdID = hh.HouseHoldID AND ") + QLatin1String(kNotCopied) + QLatin1Char(')');
    db::Params params;
    onlyThe(sql, params, "hh.HouseHoldID", onlyHousehold);
    if (initials) {
        // A name counts under the letter the reading order files it under: "Åberg" under A.
        // An empty initial begins every name.
        QStringList marks;
        db::Params letters;
        bool every = false;
        for (const QString &initial : *initials) {
            marks << QStringLiteral("?");
            letters.emplace_back(readingInitial(initial));
            every = every || initial.isEmpty();
        }
        if (!every && !marks.isEmpty()) {
            sql += QStringLiteral(" AND ") + QLatin1String(db::kReadingInitial) + QStringLiteral("(hh.HouseHoldName) IN (") +
                   marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            params.insert(params.end(), letters.begin(), letters.end());
        }
    }
    sql += QStringLiteral(" ORDER BY hh.HouseHoldName COLLATE READING, hh.HouseHoldID");
    return households(sql, params);
}

// The members' rows come household by household (by the household index, so the sort is
// only of each household's few rows), in each the order their nodes take under it.
std::vector<MemberRow> MembersNotOnList(std::int32_t onlyHousehold)
{
    db::Params params;
    QString sql = QStringLiteral("SELECT m.MemberID, m.HouseholdID, m.FirstName, r.Relationship FROM tblMember m "
                                 "INNER JOIN tlkpRelationship r ON r.RelationshipID = m.Relationship "
                                 "WHERE ") + QLatin1String(kNotCopied);
    onlyThe(sql, params, "m.HouseholdID", onlyHousehold);
    sql += QStringLiteral(" ORDER BY m.HouseholdID, r.Sort, m.FirstName COLLATE READING, m.MemberID");
    return members(sql, params);
}

std::vector<HouseholdRow> HouseholdsOnList(std::int32_t listID, std::int32_t onlyHousehold)
{
    db::Params params{listID};
    QString sql = QStringLiteral("SELECT h.HouseholdID, hh.HouseHoldName FROM tblHouseHold hh "
                                 "INNER JOIN tblMailListHouseHold h ON hh.HouseHoldID = h.HouseholdID "
                                 "WHERE h.MailListID = ? AND hh.HouseHoldName <> ''");
    onlyThe(sql, params, "h.HouseholdID", onlyHousehold);
    sql += QStringLiteral(" ORDER BY hh.HouseHoldName COLLATE READING, hh.HouseHoldID");
    return households(sql, params);
}

std::vector<MemberRow> MembersOnList(std::int32_t listID, std::int32_t onlyHousehold)
{
    db::Params params{listID};
    QString sql = QStringLiteral("SELECT lm.MemberID, lm.HouseholdID, m.FirstName, r.Relationship FROM tblMember m "
                                 "INNER JOIN tblMailListMember lm ON m.MemberID = lm.MemberID "
                                 "INNER JOIN tlkpRelationship r ON m.Relationship = r.RelationshipID "
                                 "WHERE lm.MailListID = ?");
    onlyThe(sql, params, "lm.HouseholdID", onlyHousehold);
    sql += QStringLiteral(" ORDER BY lm.HouseholdID, r.Sort, m.FirstName COLLATE READING, m.MemberID");
    return members(sql, params);
}

bool AddToMailListHousehold(std::int32_t listID, std::int32_t householdID, bool add, Failure *failure)
{
    const ListTablesOnly keep;
    return logged("AddToMailListHousehold", failure, [&](db::Connection &c) {
        if (add)
            c.execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (MailListID, HouseholdID) "
                                     "SELECT l.MailListID, hh.HouseHoldID FROM tblMailList l, tblHouseHold hh "
                                     "WHERE l.MailListID = ? AND hh.HouseHoldID = ?"),
                      {listID, householdID});
        else
            c.execute(QStringLiteral("DELETE FROM tblMailListHouseHold WHERE MailListID = ? AND HouseholdID = ?"),
                      {listID, householdID});
    });
}

bool AddToMailListMember(std::int32_t listID, std::int32_t householdID, std::int32_t memberID, bool add,
                         Failure *failure)
{
    const ListTablesOnly keep;
    return logged("AddToMailListMember", failure, [&](db::Connection &c) {
        if (!add)
            c.execute(QStringLiteral("DELETE FROM tblMailListMember "
                                     "WHERE HouseholdID = ? AND MailListID = ? AND MemberID = ?"),
                      {householdID, listID, memberID});
        else if (memberID != 0)
            c.execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListMember (MemberID, HouseholdID, MailListID) "
                                     "SELECT m.MemberID, m.HouseholdID, ? FROM tblMember m "
                                     "WHERE m.MemberID = ? AND m.HouseholdID = ? AND ") +
                          QLatin1String(kHouseholdOnList),
                      {listID, memberID, householdID, listID});
        else
            c.execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListMember (MemberID, HouseholdID, MailListID) "
                                     "SELECT m.MemberID, m.HouseholdID, ? FROM tblMember m "
                                     "WHERE m.HouseholdID = ? AND ") +
                          QLatin1String(kHouseholdOnList),
                      {listID, householdID, listID});
    });
}

bool DeleteOrphneListHouseHolds(Failure *failure)
{
    const ListTablesOnly keep;
    return logged("DeleteOrphaneListHouseHolds", failure, [](db::Connection &c) {
        c.execute(QStringLiteral("DELETE FROM tblMailListHouseHold WHERE NOT EXISTS (SELECT 1 FROM "
                                 "tblMailListMember lm WHERE lm.MailListID = tblMailListHouseHold.MailListID "
                                 "AND lm.HouseholdID = tblMailListHouseHold.HouseholdID)"));
    });
}

bool ChangeOnList(std::int32_t listID, std::int32_t householdID, std::int32_t memberID, bool add,
                  std::vector<std::int32_t> *changed, Failure *failure)
{
    const ListTablesOnly keep;
    std::vector<std::int32_t> households{householdID};
    bool done = false;
    const bool committed = logged("ChangeOnList", failure, [&](db::Connection &c) {
        // The queries of the household's rebuilt nodes read the copy: it is the list's first.
        copyListMembers(listID, [](const CopyRow &) {});
        db::Transaction tx(c);
        if (add) {
            done = AddToMailListHousehold(listID, householdID, true, failure) &&
                   AddToMailListMember(listID, householdID, memberID, true, failure);
        } else if (memberID == 0) {
            done = AddToMailListHousehold(listID, householdID, false, failure);
        } else if (AddToMailListMember(listID, householdID, memberID, false, failure)) {
            {
                // The households of this list the clean-up takes with this one's last member.
                db::Statement orphans(c, QStringLiteral(
                    "SELECT h.HouseholdID FROM tblMailListHouseHold h WHERE h.MailListID = ? AND h.HouseholdID <> ? "
                    "AND NOT EXISTS (SELECT 1 FROM tblMailListMember lm WHERE lm.MailListID = h.MailListID "
                    "AND lm.HouseholdID = h.HouseholdID)"));
                orphans.bind({listID, householdID});
                while (orphans.step())
                    households.push_back(key(orphans.column(0)));
            }
            done = DeleteOrphneListHouseHolds(failure);
        }
        c.execute(QStringLiteral("DELETE FROM ztempMailListMembers WHERE HouseholdID = ?"), {householdID});
        c.execute(QStringLiteral("INSERT INTO ztempMailListMembers (MailListID, MemberID, HouseholdID) "
                                 "SELECT MailListID, MemberID, HouseholdID FROM tblMailListMember "
                                 "WHERE MailListID = ? AND HouseholdID = ?"),
                  {listID, householdID});
        // What the statements did stays, as it would without the one commit.
        tx.commit();
    });
    if (changed)
        *changed = households;
    return committed && done;
}

void AddAll(std::int32_t listID)
{
    const ListTablesOnly keep;
    db::Connection &c = data();
    db::Transaction tx(c);
    c.execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (HouseholdID, MailListID) "
                             "SELECT hh.HouseHoldID, l.MailListID FROM tblHouseHold hh, tblMailList l "
                             "WHERE l.MailListID = ?"),
              {listID});
    c.execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListMember (MemberID, HouseholdID, MailListID) "
                             "SELECT m.MemberID, m.HouseholdID, ? FROM tblMember m WHERE ") +
                  QLatin1String(kHouseholdOnList),
              {listID, listID});
    tx.commit();
}

void RemoveAll(std::int32_t listID)
{
    const ListTablesOnly keep;
    data().execute(QStringLiteral("DELETE FROM tblMailListHouseHold WHERE MailListID = ?"), {listID});
}

void SetChangedFlag(std::int32_t listID)
{
    const ListTablesOnly keep;
    data().execute(QStringLiteral("UPDATE tblMailList SET Changed = 1 WHERE MailListID = ?"), {listID});
}

} // namespace basMailLists
