/*
 * Composes a household's address block for one envelope type on a mail list. MakeAddress reads the
 * list's settings for the type, the household's override text and its street in one statement.
 * When no override is stored, it builds a name line from the principals in one of three styles,
 * adds the children through childrenOf and appends the street through withStreet. The household's
 * members are read once and sorted in memory, following the database's ordering rules. Lines are
 * joined with CR LF. The public helpers repeat single steps: most of them turn any failure into an
 * empty text, while GetModifiedAddress, the three name functions and SaveModifiedAddress let
 * errors pass to the caller.
 */
#include "address/basMakeAddress.h"

#include "platform/db/Statement.h"
#include "store/Schema.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using db::Value;

namespace basMakeAddress
{

namespace
{

const QString kCrLf = QStringLiteral("\r\n");

// A type's column names are built only from this fixed list.
int typeIndex(const QString &envelopeType)
{
    // The type is first reduced to its canonical name; an unknown name gives -1, which callers
    // check before any column name is built from the index.
    const QString canonical = Schema::CanonicalEnvelopeType(envelopeType);
    return Schema::EnvelopeTypes().indexOf(canonical);
}

const QString kStreetColumns =
    QStringLiteral("tblHouseHold.HouseHoldID, tblHouseHold.HomeStreetAddress, tblHouseHold.AddressLine2, "
                   "tblHouseHold.HomeCity,"
                   " tblHouseHold.HomeState, tblHouseHold.HomeZip, tblHouseHold.International");

// A household's street as read; found is false without its row.
struct Street {
    bool found = false;
    QString street;
    QString line2;
    QString city;
    QString state;
    QString zip;
    QString international;
};

// Reads the street columns from the given column on.
Street readStreet(const db::Statement &st, int first)
{
    Street s;
    // The first column is HouseHoldID, which is null when the LEFT JOIN found no household row; in
    // that case the other fields stay empty.
    s.found = !st.column(first).isNull();
    if (!s.found)
        return s;
    s.street = st.column(first + 1).toString();
    s.line2 = st.column(first + 2).toString();
    s.city = st.column(first + 3).toString();
    s.state = st.column(first + 4).toString();
    s.zip = st.column(first + 5).toString();
    s.international = st.column(first + 6).toString();
    return s;
}

struct TypeSql {
    QString settings;
    QString overrideSql;
};

const TypeSql &typeSql(int index)
{
    // Built once, on first use, with one entry per envelope type in Schema::EnvelopeTypes order,
    // so the index from typeIndex selects the matching statements.
    static const std::vector<TypeSql> sql = [] {
        std::vector<TypeSql> out;
        for (const QString &T : Schema::EnvelopeTypes()) {
            const QString y = QStringLiteral("ysn") + T;
            TypeSql s;
            // Columns 0 to 7 are the eight settings in the order readSettings reads them. With the
            // type T, they are ysnTIncludeGuest and so on, except TAddressStyle, which has no
            // "ysn".
            const QString columns = y + QStringLiteral("IncludeGuest, ") + y +
                                    QStringLiteral("IncludeKids, ") + y + QStringLiteral("KidsOnSameLine, ") +
                                    y + QStringLiteral("IncludeAddress, ") + T +
                                    QStringLiteral("AddressStyle, ") + y + QStringLiteral("SpellOutState, ") +
                                    y + QStringLiteral("OmitLastName, ") + y + QStringLiteral("UseNickName");
            // The list's settings, the household's override of the type and its street in one statement.
            s.settings =
                QStringLiteral("SELECT ") + columns + QStringLiteral(", (SELECT ") + T +
                QStringLiteral(" FROM tblCompiledMailList WHERE tblCompiledMailList.MailListID = "
                               "tblMailList.MailListID AND tblCompiledMailList.HouseholdID = ?1 "
                               "ORDER BY tblCompiledMailList.rowid LIMIT 1), ") +
                kStreetColumns +
                QStringLiteral(" FROM tblMailList LEFT JOIN tblHouseHold ON tblHouseHold.HouseHoldID = ?1"
                               " WHERE tblMailList.MailListID = ?2 ORDER BY tblMailList.rowid LIMIT 1");
            // The placeholders are the mail list and then the household, the order in which
            // GetModifiedAddress binds them.
            s.overrideSql =
                QStringLiteral("SELECT ") + T +
                QStringLiteral(" FROM tblCompiledMailList WHERE MailListID = ? AND HouseholdID = ? "
                               "ORDER BY rowid LIMIT 1");
            out.push_back(s);
        }
        return out;
    }();
    // The index is not checked here, so it must be a non-negative result of typeIndex.
    return sql[static_cast<std::size_t>(index)];
}

// A yes/no setting; no value when it is missing or reads as no Boolean.
std::optional<bool> readBool(const Value &v)
{
    // A Boolean or a number converts directly. Numeric text counts as true when it is not zero, so
    // "-1" is true and "0" is false. The words True, Yes, False and No are read in any case after
    // trimming, and any other value gives nothing.
    if (v.isBool() || v.isNumber())
        return v.toBool();
    if (v.isText()) {
        if (v.isNumeric())
            return v.toDouble() != 0.0;
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

// A 32-bit number rounded half to even; no value when missing, not numeric or out of range.
std::optional<std::int32_t> readLong(const Value &v)
{
    if (!v.isNumeric())
        return std::nullopt;
    // nearbyint uses the current rounding mode, by default half to even: 2.5 becomes 2 and 3.5
    // becomes 4.
    const double d = std::nearbyint(v.toDouble());
    // The test is written as a negation, so NaN fails the range check as well.
    if (!(d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(d);
}

struct Settings {
    bool includeGuest = false;
    bool includeKids = false;
    bool kidsOnSameLine = false;
    bool includeAddress = false;
    std::int32_t addressStyle = 0;
    bool spellOutState = false;
    bool omitLastName = false;
    bool useNickName = false;
    QString overrideText;
    Street street;
};

// The list's settings for the type and the household's override; no value without the list's
// row or with a setting that has no value where one is read.
std::optional<Settings> readSettings(std::int32_t householdID, std::int32_t mailListID, int type)
{
    db::Statement st(*basGlobal::DataDb, typeSql(type).settings);
    // ?1 is the household and ?2 is the mail list, and each is used twice in the statement.
    st.bind({householdID, mailListID});
    // No row comes back only when the mail list itself is missing; the LEFT JOIN keeps the list's
    // row even without a household.
    if (!st.step())
        return std::nullopt;
    Settings s;
    const auto guest = readBool(st.column(0));
    const auto kids = readBool(st.column(1));
    const auto sameLine = readBool(st.column(2));
    const auto address = readBool(st.column(3));
    const auto style = readLong(st.column(4));
    const auto spell = readBool(st.column(5));
    // Column 6, the omit-surname setting, is skipped here so that a missing value rejects only the
    // informal style below.
    const auto nick = readBool(st.column(7));
    if (!guest || !kids || !sameLine || !address || !style || !spell || !nick)
        return std::nullopt;
    s.includeGuest = *guest;
    s.includeKids = *kids;
    s.kidsOnSameLine = *sameLine;
    s.includeAddress = *address;
    s.addressStyle = *style;
    s.spellOutState = *spell;
    s.useNickName = *nick;
    // Column 8 is the override from the subquery. An empty text here is taken as no override.
    s.overrideText = st.column(8).toString();
    // The street is read only when the address is wanted; otherwise street.found stays false and
    // withStreet adds no street lines.
    if (s.includeAddress)
        s.street = readStreet(st, 9);
    // Leaving the surname out belongs to the informal style alone.
    if (s.addressStyle == 3) {
        const auto omit = readBool(st.column(6));
        if (!omit)
            return std::nullopt;
        s.omitLastName = *omit;
    }
    return s;
}

// Blanks only: tabs and line breaks are part of the text.
QString trimBlanks(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    // Only ' ' is stripped, so " \tA " becomes "\tA".
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// "A", "A and B", "A, B and C".
QString joinNames(const QStringList &names)
{
    if (names.size() <= 1)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

QString givenName(const Principal &p, bool useNickName)
{
    return useNickName ? p.nickName : p.firstName;
}

bool allSurnamesEqual(const Principals &principals)
{
    for (const Principal &p : principals)
        if (p.lastName != principals.front().lastName)
            return false;
    return true;
}

struct Child {
    QString firstName;
    QString nickName;
    QString lastName;
};

// The household's members on the list with a prefix: principals in prefix order (men before
// women among equals), then the children that have a relationship row, boys first.
struct Members {
    Principals principals;
    std::vector<Child> children;
};

// Rank of a value in the file's ordering: Null, then numbers, then texts.
int orderRank(const Value &v)
{
    // Null and empty values share the lowest rank, so they compare equal to each other.
    if (v.isNull() || v.isEmpty())
        return 0;
    return v.isText() ? 2 : 1;
}

// The file's ordering of two values under the binary collation (-1, 0, 1).
int compareBinary(const Value &a, const Value &b)
{
    const int ra = orderRank(a), rb = orderRank(b);
    if (ra != rb || ra == 0)
        return ra < rb ? -1 : (ra > rb ? 1 : 0);
    if (ra == 1) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Texts compare by their UTF-8 bytes, so "Z" sorts before "a".
    const int c = a.toString().toUtf8().compare(b.toString().toUtf8());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The same under the file's case-blind collation of texts (ASCII letters only).
int compareNoCase(const Value &a, const Value &b)
{
    // Only when both values are texts are the ASCII capitals folded; any other pair falls back to
    // the binary order.
    if (orderRank(a) == 2 && orderRank(b) == 2) {
        auto folded = [](const Value &v) {
            QByteArray bytes = v.toString().toUtf8();
            for (char &ch : bytes)
                if (ch >= 'A' && ch <= 'Z')
                    ch = static_cast<char>(ch + ('a' - 'A'));
            return bytes;
        };
        const int c = folded(a).compare(folded(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return compareBinary(a, b);
}

struct MemberRow {
    Value sort;
    Value sex;
    std::int64_t memberID = 0;
    bool principal = false;
    QString prefix;
    Value type;
    QString lastName;
    QString firstName;
    QString nickName;
};

// One reading of the household's members on the list, sorted here rather than by the file:
// for a handful of rows that costs far less than the file's sorter.
Members loadMembers(std::int32_t householdID, std::int32_t mailListID)
{
    // Column 0 is 1 for relationship 5, the principals. Any other member appears only when its
    // relationship has a tlkpRelationship row, and the inner join with tlkpPrefix drops every
    // member without a prefix. The mail list is bound first, then the household.
    static const QString sql = QStringLiteral(
        "SELECT tblMember.Relationship = 5, tlkpPrefix.Sort, tblMember.Sex, tblMember.MemberID,"
        " tlkpPrefix.Prefix, tlkpPrefix.Type, tblMember.LastName, tblMember.FirstName, tblMember.NickName"
        " FROM (tlkpPrefix INNER JOIN (tblMember INNER JOIN tblMailListMember"
        " ON tblMember.MemberID = tblMailListMember.MemberID) ON tlkpPrefix.PrefixID = tblMember.PrefixID)"
        " LEFT JOIN tlkpRelationship ON tblMember.Relationship = tlkpRelationship.RelationshipID"
        " WHERE tblMailListMember.MailListID = ? AND tblMailListMember.HouseholdID = ?"
        " AND tblMember.HouseholdID = tblMailListMember.HouseholdID"
        " AND (tblMember.Relationship = 5 OR tlkpRelationship.RelationshipID IS NOT NULL)");
    std::vector<MemberRow> rows;
    {
        db::Statement st(*basGlobal::DataDb, sql);
        st.bind({mailListID, householdID});
        while (st.step()) {
            MemberRow r;
            r.principal = st.column(0).toInt() == 1;
            r.sort = st.column(1);
            r.sex = st.column(2);
            r.memberID = st.column(3).toInt();
            // Children keep no prefix or type; those are used only by the name line.
            if (r.principal) {
                r.prefix = st.column(4).toString();
                r.type = st.column(5);
            }
            r.lastName = st.column(6).toString();
            r.firstName = st.column(7).toString();
            r.nickName = st.column(8).toString();
            rows.push_back(std::move(r));
        }
    }
    // Principals by prefix order, then men before women, then as entered; children boys first.
    std::sort(rows.begin(), rows.end(), [](const MemberRow &a, const MemberRow &b) {
        // Principals come before all children.
        if (a.principal != b.principal)
            return a.principal;
        if (a.principal) {
            // The prefix's Sort value orders principals only; children skip this step.
            if (const int c = compareBinary(a.sort, b.sort))
                return c < 0;
        }
        // Sex is compared in descending order without regard to case, so "M" comes before "F", and
        // a null sex, which has the lowest rank, comes last.
        if (const int c = compareNoCase(a.sex, b.sex))
            return c > 0;
        // Remaining ties go to the lower MemberID.
        return a.memberID < b.memberID;
    });
    Members m;
    for (MemberRow &r : rows) {
        if (r.principal) {
            Principal p;
            p.prefix = std::move(r.prefix);
            // A principal whose prefix has no type counts as NonMilitary, which GetFormalName
            // treats as civilian.
            p.type = r.type.isNull() || r.type.isEmpty() ? QStringLiteral("NonMilitary") : r.type.toString();
            p.lastName = std::move(r.lastName);
            p.firstName = std::move(r.firstName);
            p.nickName = std::move(r.nickName);
            p.sex = r.sex.toString();
            m.principals.push_back(std::move(p));
        } else {
            m.children.push_back({std::move(r.firstName), std::move(r.nickName), std::move(r.lastName)});
        }
    }
    return m;
}

QString nameLineOf(const Principals &principals, std::int32_t addressStyle, bool includeGuest,
                   bool omitLastName, bool useNickName)
{
    // No principals gives an empty name line, which childrenOf reads as having no name line at
    // all.
    if (principals.empty())
        return QString();
    // Style 1 is formal and style 2 is semi-formal; any other value, including 0, takes the
    // informal form.
    if (addressStyle == 1)
        return GetFormalName(principals, includeGuest, useNickName);
    if (addressStyle == 2)
        return GetSemiFormalName(principals, includeGuest);
    return GetInformalName(principals, includeGuest, omitLastName, useNickName);
}

QString childrenOf(const std::vector<Child> &children, bool kidsOnSameLine, const QString &nameLine,
                   bool includeKids, bool includeGuest, bool useNickName, bool omitLastName, bool forLabel)
{
    if (children.empty())
        return nameLine;
    // A line of blanks is a name line; only a household without principals has none.
    const bool hasNameLine = !nameLine.isEmpty();
    // When the children are not included, the name line is returned unchanged.
    if (hasNameLine && !includeKids)
        return nameLine;
    QStringList names;
    names.reserve(static_cast<qsizetype>(children.size()));
    if (hasNameLine) {
        for (const Child &c : children)
            names << (useNickName ? c.nickName : c.firstName);
        // For example, with the name line "John and Mary Smith", the children Ann and Ben and
        // kidsOnSameLine set, the result is "John and Mary Smith & Ann and Ben". For a label, the
        // text begins "&& " instead of "& ".
        const QString text =
            (forLabel ? QStringLiteral("&") : QString()) + QStringLiteral("& ") + joinNames(names);
        return nameLine + (kidsOnSameLine ? QStringLiteral(" ") : kCrLf) + text;
    }
    // Without a name line, the children stand alone with their surnames, such as "Ann Smith and
    // Ben Smith". The guest is added only when there is a single child.
    for (const Child &c : children) {
        const QString &given = useNickName ? c.nickName : c.firstName;
        names << (omitLastName ? given : given + QLatin1Char(' ') + c.lastName);
    }
    QString text = joinNames(names);
    if (children.size() == 1 && includeGuest)
        text += QStringLiteral(" and Guest");
    return text;
}

// The text, CR LF, and the street block.
QString withStreet(const Street &h, const QString &text, bool spellOutState)
{
    QString s;
    // Without a household row the street part is empty, but the CR LF after the text is still
    // added.
    if (h.found) {
        if (!h.street.isEmpty())
            s += h.street + kCrLf;
        if (!h.line2.isEmpty())
            s += h.line2 + kCrLf;
        // An international text replaces the whole city, state and zip line.
        if (!h.international.isEmpty())
            s += h.international;
        else
            s += h.city + QStringLiteral(", ") + (spellOutState ? SpellOutState(h.state) : h.state) +
                 QLatin1Char(' ') + h.zip;
    }
    return text + kCrLf + s;
}

struct StateName {
    const char *code;
    const char *name;
};

const StateName kStateNames[] = {
    {"AL", "Alabama"},
    {"AK", "Alaska"},
    {"AS", "American Samoa"},
    {"AZ", "Arizona"},
    {"AR", "Arkansas"},
    {"CA", "California"},
    {"CO", "Colorado"},
    {"CT", "Connecticut"},
    {"DE", "Delaware"},
    {"DC", "District of Columbia"},
    {"FM", "Federated States of Micronesia"},
    {"FL", "Florida"},
    {"GA", "Georgia"},
    {"GU", "Guam"},
    {"HI", "Hawaii"},
    {"ID", "Idaho"},
    {"IL", "Illinois"},
    {"IN", "Indiana"},
    {"IA", "Iowa"},
    {"KS", "Kansas"},
    {"KY", "Kentucky"},
    {"LA", "Louisiana"},
    {"ME", "Maine"},
    {"MH", "Marshall Islands"},
    {"MD", "Maryland"},
    {"MA", "Massachusetts"},
    {"MI", "Michigan"},
    {"MN", "Minnesota"},
    {"MS", "Mississippi"},
    {"MO", "Missouri"},
    {"MT", "Montana"},
    {"NE", "Nebraska"},
    {"NV", "Nevada"},
    {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},
    {"NM", "New Mexico"},
    {"NY", "New York"},
    {"NC", "North Carolina"},
    {"ND", "North Dakota"},
    {"MP", "Northern Mariana Islands"},
    {"OH", "Ohio"},
    {"OK", "Oklahoma"},
    {"OR", "Oregon"},
    {"PW", "Palau"},
    {"PA", "Pennsylvania"},
    {"PR", "Puerto Rico"},
    {"RI", "Rhode Island"},
    {"SC", "South Carolina"},
    {"SD", "South Dakota"},
    {"TN", "Tennessee"},
    {"TX", "Texas"},
    {"UT", "Utah"},
    {"VT", "Vermont"},
    {"VI", "Virgin Islands"},
    {"VA", "Virginia"},
    {"WA", "Washington"},
    {"WV", "West Virginia"},
    {"WI", "Wisconsin"},
    {"WY", "Wyoming"},
};

} // namespace

QString MakeAddress(std::int32_t householdID, std::int32_t mailListID, const QString &envelopeType,
                    bool &modified, bool forLabel, bool withTabs)
{
    try {
        // An unknown type returns an empty text before the database is opened.
        const int type = typeIndex(envelopeType);
        if (type < 0)
            return QString();
        basUtilities::OpenDataDb();
        const std::optional<Settings> s = readSettings(householdID, mailListID, type);
        // A missing list row or an unreadable setting gives an empty text.
        if (!s)
            return QString();
        QString block = s->overrideText;
        if (!block.isEmpty()) {
            // modified is only ever set to true; when there is no override, it keeps the caller's
            // value.
            modified = true;
        } else {
            // The principals and the children come from one reading of the household's members. A
            // failed name line leaves the children to stand alone; a failed reading loses both.
            Members members;
            bool read = false;
            QString nameLine;
            try {
                members = loadMembers(householdID, mailListID);
                read = true;
                nameLine = nameLineOf(members.principals, s->addressStyle, s->includeGuest, s->omitLastName,
                                      s->useNickName);
            } catch (...) {
                nameLine.clear();
            }
            // When the member reading failed, the block is empty, but the street can still be
            // appended below.
            block = read ? childrenOf(members.children, s->kidsOnSameLine, nameLine, s->includeKids,
                                      s->includeGuest, s->useNickName, s->omitLastName, forLabel)
                         : QString();
            if (s->includeAddress)
                block = withStreet(s->street, block, s->spellOutState);
        }
        // withTabs starts every line with a tab.
        return withTabs ? IndentAddressLines(block) : block;
    } catch (...) {
        return QString();
    }
}

QString GetModifiedAddress(std::int32_t mailListID, std::int32_t householdID, const QString &envelopeType)
{
    const int type = typeIndex(envelopeType);
    // Unlike MakeAddress, this function reports an unknown type with error 3265 instead of
    // returning an empty text.
    if (type < 0)
        throw db::Error(3265, QStringLiteral("Item not found in this collection: %1").arg(envelopeType));
    basUtilities::OpenDataDb();
    db::Statement st(*basGlobal::DataDb, typeSql(type).overrideSql);
    st.bind({mailListID, householdID});
    // A household without a compiled row has no override, so the result is an empty text.
    if (!st.step())
        return QString();
    return st.column(0).toString();
}

QString IndentAddressLines(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString out;
    out.reserve(text.size() + 8);
    // A tab goes before the first line and after each LF, so "A\r\nB" becomes "\tA\r\n\tB". A
    // trailing line break also gets a tab after it.
    out += QLatin1Char('\t');
    for (QChar c : text) {
        out += c;
        if (c == QLatin1Char('\n'))
            out += QLatin1Char('\t');
    }
    return out;
}

QString SpellOutState(const QString &code)
{
    // Only two-letter codes are looked up, and the comparison is case-sensitive, so "ny" stays as
    // it is.
    if (code.size() != 2)
        return code;
    for (const StateName &s : kStateNames)
        if (code == QLatin1String(s.code))
            return QString::fromLatin1(s.name);
    return code;
}

QString AddChildren(std::int32_t householdID, std::int32_t mailListID, bool kidsOnSameLine,
                    const QString &nameLine, bool includeKids, bool includeGuest, bool useNickName,
                    bool omitLastName, bool forLabel)
{
    try {
        basUtilities::OpenDataDb();
        // These helpers read the members again on each call, unlike MakeAddress, which reads them
        // once.
        return childrenOf(loadMembers(householdID, mailListID).children, kidsOnSameLine, nameLine,
                          includeKids, includeGuest, useNickName, omitLastName, forLabel);
    } catch (...) {
        return QString();
    }
}

QString AddStreetAddress(std::int32_t householdID, const QString &text, bool spellOutState)
{
    try {
        static const QString sql = QStringLiteral("SELECT ") + kStreetColumns +
                                   QStringLiteral(" FROM tblHouseHold WHERE HouseHoldID = ?");
        basUtilities::OpenDataDb();
        db::Statement st(*basGlobal::DataDb, sql);
        st.bind({householdID});
        // With no household row, an empty Street is used, so the result is the text followed by CR
        // LF.
        return withStreet(st.step() ? readStreet(st, 0) : Street(), text, spellOutState);
    } catch (...) {
        return QString();
    }
}

QString GetNameLine(std::int32_t householdID, std::int32_t mailListID, std::int32_t addressStyle,
                    bool includeGuest, bool omitLastName, bool useNickName)
{
    try {
        basUtilities::OpenDataDb();
        return nameLineOf(loadMembers(householdID, mailListID).principals, addressStyle, includeGuest,
                          omitLastName, useNickName);
    } catch (...) {
        return QString();
    }
}

QString GetFormalName(const Principals &principals, bool includeGuest, bool useNickName)
{
    if (principals.empty())
        throw db::Error(3021, QStringLiteral("No current record."));
    const std::size_t n = principals.size();
    const Principal &one = principals[0];
    // For a single principal, "none" supplies empty fields wherever the layout asks for the second
    // principal.
    static const Principal none;
    const Principal &two = n >= 2 ? principals[1] : none;

    const QString nonMilitary = QStringLiteral("NonMilitary");
    QString type = nonMilitary;
    // Any type other than NonMilitary wins, and the second principal's type overrides the first's.
    if (one.type != nonMilitary)
        type = one.type;
    if (n >= 2 && two.type != nonMilitary)
        type = two.type;

    const bool surnamesDiffer = n >= 2 && one.lastName != two.lastName;
    int format;
    // Military or Navy couples use layout 2 when the first principal is "M" and 3 otherwise; a
    // single principal uses 4 and a civilian couple uses 1. When the surnames differ, the number
    // is multiplied by ten, so a civilian couple named Smith and Jones uses 10.
    if (type == QLatin1String("Military") || type == QLatin1String("Navy"))
        format = n == 1 ? 4 : (one.sex == QLatin1String("M") ? 2 : 3);
    else
        format = n == 1 ? 4 : 1;
    if (surnamesDiffer)
        format *= 10;

    static const QString sql = QStringLiteral(
        "SELECT FieldName FROM tblNameFieldOrder WHERE FormatID = ? ORDER BY SortOrder, rowid");
    basUtilities::OpenDataDb();
    db::Statement st(*basGlobal::DataDb, sql);
    st.bind({format});
    bool any = false;
    QString line;
    const QLatin1Char blank(' ');
    while (st.step()) {
        any = true;
        const QString field = st.column(0).toString();
        // The layout's rows are taken in SortOrder. Each field adds a blank and then its text, and
        // the suffix fields add only the blank. TwoPrefix goes without its blank when the surnames
        // differ. The separator is " and" for a couple and a blank for one person. Unknown field
        // names add nothing. Surplus blanks are trimmed at the end.
        if (field == QLatin1String("OnePrefix"))
            line += blank + one.prefix;
        else if (field == QLatin1String("OneFirstName"))
            line += blank + givenName(one, useNickName);
        else if (field == QLatin1String("OneLastName"))
            line += blank + one.lastName;
        else if (field == QLatin1String("OneSuffix") || field == QLatin1String("TwoSuffix"))
            line += blank;
        else if (field == QLatin1String("TwoPrefix"))
            line += surnamesDiffer ? two.prefix : blank + two.prefix;
        else if (field == QLatin1String("TwoFirstName"))
            line += blank + givenName(two, useNickName);
        else if (field == QLatin1String("TwoLastName"))
            line += blank + two.lastName;
        else if (field == QLatin1String("Separator"))
            line += n == 1 ? QStringLiteral(" ") : QStringLiteral(" and");
        else if (field == QLatin1String("NewLine"))
            line += kCrLf;
    }
    if (!any)
        throw db::Error(3021, QStringLiteral("The name layout %1 has no rows.").arg(format));
    // The line is trimmed before " and Guest" is added, so no stray blank is left in front of it,
    // and trimmed again after.
    line = trimBlanks(line);
    if (n == 1 && includeGuest)
        line += QStringLiteral(" and Guest");
    return trimBlanks(line);
}

QString GetSemiFormalName(const Principals &principals, bool includeGuest)
{
    if (principals.empty())
        throw db::Error(3021, QStringLiteral("No current record."));
    const Principal &one = principals.front();
    // A single principal gives the prefix and surname, such as "Mr. Smith", plus " and Guest" when
    // wanted.
    if (principals.size() == 1) {
        QString line = one.prefix + QLatin1Char(' ') + one.lastName;
        if (includeGuest)
            line += QStringLiteral(" and Guest");
        return line;
    }
    // A shared surname gives the prefixes joined with " and " and the surname once, such as "Mr.
    // and Mrs. Smith".
    if (allSurnamesEqual(principals)) {
        QStringList prefixes;
        for (const Principal &p : principals)
            prefixes << p.prefix;
        return prefixes.join(QStringLiteral(" and ")) + QLatin1Char(' ') + one.lastName;
    }
    // The second principal begins a line of its own; any further ones follow it on that line.
    QString line = one.prefix + QLatin1Char(' ') + one.lastName + kCrLf;
    for (std::size_t i = 1; i < principals.size(); ++i) {
        if (i > 1)
            line += QStringLiteral(" and ");
        line += principals[i].prefix + QLatin1Char(' ') + principals[i].lastName;
    }
    return line;
}

QString GetInformalName(const Principals &principals, bool includeGuest, bool omitLastName, bool useNickName)
{
    if (principals.empty())
        throw db::Error(3021, QStringLiteral("No current record."));
    const Principal &one = principals.front();
    if (principals.size() == 1) {
        QString line = givenName(one, useNickName);
        if (!omitLastName)
            line += QLatin1Char(' ') + one.lastName;
        if (includeGuest)
            line += QStringLiteral(" and Guest");
        return line;
    }
    QStringList parts;
    // When the surname is omitted or shared, the given names are joined and the surname is added
    // once: "John and Mary Smith".
    if (omitLastName || allSurnamesEqual(principals)) {
        for (const Principal &p : principals)
            parts << givenName(p, useNickName);
        QString line = parts.join(QStringLiteral(" and "));
        if (!omitLastName)
            line += QLatin1Char(' ') + one.lastName;
        return line;
    }
    // Different surnames give each full name: "John Smith and Mary Jones".
    for (const Principal &p : principals)
        parts << givenName(p, useNickName) + QLatin1Char(' ') + p.lastName;
    return parts.join(QStringLiteral(" and "));
}

void SaveModifiedAddress(const QString &outside, const QString &inside, const QString &thankYou,
                         const QString &standard, std::int32_t mailListID, std::int32_t householdID)
{
    // The order of these texts must match the first four entries of Schema::EnvelopeTypes, which
    // are used as the column names.
    const QString texts[] = {outside, inside, thankYou, standard};
    basUtilities::OpenDataDb();
    db::Recordset rs = basGlobal::DataDb->openTable(QStringLiteral("tblCompiledMailList"),
                                                    QStringLiteral("MailListID = ? AND HouseholdID = ?"),
                                                    {mailListID, householdID});
    // An existing row for the list and household is edited; otherwise a new row is added with both
    // keys set.
    if (basUtilities::HasRecords(rs)) {
        rs.edit();
    } else {
        rs.addNew();
        rs.setField(QStringLiteral("HouseholdID"), householdID);
        rs.setField(QStringLiteral("MailListID"), mailListID);
    }
    const QStringList &types = Schema::EnvelopeTypes();
    for (int i = 0; i < 4; ++i)
        rs.setField(types.at(i), texts[i]);
    rs.update();
}

} // namespace basMakeAddress
