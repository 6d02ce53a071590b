/*
 * Maps each choice list of the envelope print screen to its column in tblMailList, reads a mail
 * list's stored settings back as texts that RowOf turns into rows, and writes every setting of one
 * envelope type in a single UPDATE. kLists and kColumns are parallel tables indexed by Choice, so
 * both must keep the enum's order. The type is checked against Schema::EnvelopeTypes before it is
 * built into any column name. Reply-card sizes and Max Envelopes entries are clamped or defaulted
 * here, so the screen's texts never reach the file unchecked.
 */
#include "printscreen/basEnvelopeSettings.h"

#include "store/basErrors.h"
#include "store/Schema.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <cmath>

using db::Value;

namespace basEnvelopeSettings
{

namespace
{
// Passed to the error log as the form every failed save is filed under.
const QString kForm = QStringLiteral("PrintEnvelopes");

// Per list: the column it shows, "%1" standing for the envelope type; empty for the children
// list, whose two flags are read and written apart.
struct ColumnOf {
    // "%1" is replaced by the envelope type, so "ysn%1IncludeAddress" for "Inside" reads
    // "ysnInsideIncludeAddress"; a pattern without "%1" names the same column for every type.
    const char *pattern;
};

// Indexed by Choice, so the entries keep the enum's order. defaultRow is the row a save falls back
// to when nothing is chosen: for cboReturnAddress that is row 1, "Return Not on Front", stored as
// False.
const std::array<ChoiceList, ChoiceCount> kLists = {{
    {"cboAddressStyle", {{"Formal", "1"}, {"Semi-Formal", "2"}, {"Informal", "3"}}, 0},
    {"cboChildren", {{"None", "1"}, {"On New Line", "2"}, {"On Same Line", "3"}}, 0},
    {"cboAddress", {{"Include Address", "True"}, {"None", "False"}}, 0},
    {"cboReturnAddress", {{"Return on Front", "True"}, {"Return Not on Front", "False"}}, 1},
    {"cboNickname", {{"Use Nicknames", "True"}, {"Use First Names", "False"}}, 0},
    {"cboGuests", {{"Invite a Guest", "True"}, {"None", "False"}}, 1},
    {"cboJustified", {{"Center Justify", "True"}, {"Left Justify", "False"}}, 1},
    {"cboSpellOutState", {{"Spell Out States", "True"}, {"Abbreviate States", "False"}}, 1},
    {"cboJustifiedRSVP", {{"Center Justify", "True"}, {"Left Justify", "False"}}, 1},
    {"cboJustifiedReturn", {{"Center Justify", "True"}, {"Left Justify", "False"}}, 1},
    {"cboOmitLastName", {{"Omit Last Name", "True"}, {"Use Last Name", "False"}}, 0},
}};

// Parallel to kLists. The children entry is empty because GetFieldValues reads that list from two
// flag columns and never calls column() for it.
const std::array<ColumnOf, ChoiceCount> kColumns = {{
    {"%1AddressStyle"},
    {""},
    {"ysn%1IncludeAddress"},
    {"ysn%1IncludeReturnAddress"},
    {"ysn%1UseNickName"},
    {"ysn%1IncludeGuest"},
    {"ysn%1CenterJustified"},
    {"ysn%1SpellOutState"},
    {"ysnRSVPCenterJustified"},
    {"ysn%1CenterJustifiedReturn"},
    {"ysn%1OmitLastName"},
}};

// Every "%1" is replaced, and the type is never checked here, so callers must check it first.
QString column(Choice c, const QString &T)
{
    QString name = QString::fromLatin1(kColumns[c].pattern);
    return name.replace(QLatin1String("%1"), T);
}

// The stored value of a list's chosen row, or of its default row when none is chosen.
QString chosenValue(Choice c, int row)
{
    // Any row out of range, including -1 for "none chosen", becomes the default row. For example,
    // chosenValue(Guests, -1) takes row 1 and gives "False".
    const ChoiceList &l = kLists[c];
    if (row < 0 || row >= int(l.rows.size()))
        row = l.defaultRow;
    return QString::fromLatin1(l.rows[row].value);
}

// Uses the same fallback as chosenValue. The children list is decided by its caption, so with no
// row chosen it reads "None".
QString chosenCaption(Choice c, int row)
{
    const ChoiceList &l = kLists[c];
    if (row < 0 || row >= int(l.rows.size()))
        row = l.defaultRow;
    return QString::fromLatin1(l.rows[row].caption);
}

// True only for the exact text "True". The address style's values "1" to "3" would all read false,
// so that list goes through chosenValue instead.
bool chosenFlag(Choice c, int row)
{
    return chosenValue(c, row) == QLatin1String("True");
}

// A stored Boolean as its list holds it: "True", "False", or empty for a missing value.
QString flagText(const Value &v)
{
    // The empty text for a blank value matches no row in RowOf, so the list shows nothing chosen.
    if (v.isBlank())
        return QString();
    return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

QString sizeText(const Value &v)
{
    return v.isBlank() ? QString() : v.toString();
}

// Rejects text that does not parse and also infinite or NaN results, so every caller gets either a
// finite number or nothing.
std::optional<double> number(const QString &text)
{
    double d = 0;
    if (!db::parseNumber(text, &d) || !std::isfinite(d))
        return std::nullopt;
    return d;
}
} // namespace

const ChoiceList &List(Choice c)
{
    return kLists[c];
}

bool IsEnvelopeType(const QString &type)
{
    // The comparison is case-sensitive, unlike markColumn in basPrintList: "inside" fails here.
    return Schema::EnvelopeTypes().contains(type);
}

// The same-line flag counts only when IncludeKids is set, so both flags set give "3" and only the
// second set gives "1".
QString KidsChoice(const Value &includeKids, const Value &kidsOnSameLine)
{
    if (!includeKids.toBool())
        return QStringLiteral("1");
    return kidsOnSameLine.toBool() ? QStringLiteral("3") : QStringLiteral("2");
}

// Any caption other than the first two, such as "On Same Line", sets both flags.
std::pair<bool, bool> ChildrenFlags(const QString &caption)
{
    if (caption == QLatin1String("None"))
        return {false, false};
    if (caption == QLatin1String("On New Line"))
        return {true, false};
    return {true, true};
}

std::optional<double> SizeNumber(const QString &typed)
{
    return number(typed);
}

// With what "envelope width" and typed "abc" this gives: "abc" is not a number. Type the envelope
// width in inches with a decimal point, as in 9.5. Text of blanks alone uses the "An empty …" form
// instead.
QString NotANumber(const QString &what, const QString &typed)
{
    const QString how = QStringLiteral(" in inches with a decimal point, as in 9.5.");
    if (typed.trimmed().isEmpty())
        return QStringLiteral("An empty %1 is not a number. Type it").arg(what) + how;
    return QStringLiteral("\"%1\" is not a number. Type the %2").arg(typed, what) + how;
}

// Both ends are included: "11" stays 11, while "12", "0.5" or "abc" give 9.25.
double ReplyCardWidth(const QString &typed)
{
    const auto d = number(typed);
    return d && *d >= 1 && *d <= 11 ? *d : 9.25;
}

double ReplyCardHeight(const QString &typed)
{
    const auto d = number(typed);
    // The same rule as the width with a range of 1 to 8.5: "9" gives 4.
    return d && *d >= 1 && *d <= 8.5 ? *d : 4;
}

// For example, "2.5" gives 2, "3.5" gives 4 and "x" gives nothing.
std::optional<double> MaxEnvelopesValue(const QString &typed)
{
    const auto d = number(typed);
    if (!d)
        return std::nullopt;
    // rint rounds a half to the even neighbour.
    return std::rint(*d);
}

int MaxEnvelopesCount(const QString &typed)
{
    // "0.4" rounds to 0 and so gives 1, as do "-5" and "abc"; "40000" gives 32767.
    const auto v = MaxEnvelopesValue(typed);
    if (!v || *v < 1)
        return 1;
    // The count is a 16-bit number.
    return int(std::min(*v, 32767.0));
}

bool MaxEnvelopesDiffer(const QString &a, const QString &b, const QString &c)
{
    // False only when all three texts are identical; "9" and "9.0" count as different.
    return a != b || b != c;
}

// The count is clamped before it is stored, so typing "0" stores 1 and the caller gets 1 back to
// show.
int SaveMaxEnvelopes(const QString &typed)
{
    const int count = MaxEnvelopesCount(typed);
    basUtilities::SetSystemDefault(count, QStringLiteral("MaxEnvelopes"));
    return count;
}

// The type is checked before any column name is built from it. An unknown type throws error 3265,
// and a list with no row gives nullopt rather than an error.
std::optional<FieldValues> GetFieldValues(std::int32_t mailListID, const QString &T)
{
    if (!IsEnvelopeType(T))
        throw db::Error(3265, QStringLiteral("Item not found in this collection."));
    basUtilities::OpenDataDb();
    db::Recordset rs = basGlobal::DataDb->openSnapshot(
        QStringLiteral("SELECT * FROM tblMailList WHERE MailListID = ?"), {mailListID});
    if (!basUtilities::HasRecords(rs))
        return std::nullopt;
    FieldValues f;
    f.width = sizeText(rs.field(T + QStringLiteral("Width")));
    f.height = sizeText(rs.field(T + QStringLiteral("Height")));
    f.rsvpWidth = sizeText(rs.field(QStringLiteral("RSVPWidth")));
    f.rsvpHeight = sizeText(rs.field(QStringLiteral("RSVPHeight")));
    // Each choice is read in its own way: children from two flags, the address style as its stored
    // number text, and every other list as a True/False text.
    for (int i = 0; i < ChoiceCount; ++i) {
        const auto c = Choice(i);
        if (c == Children) {
            f.choices[i] = KidsChoice(rs.field(QStringLiteral("ysn") + T + QStringLiteral("IncludeKids")),
                                      rs.field(QStringLiteral("ysn") + T + QStringLiteral("KidsOnSameLine")));
        } else if (c == AddressStyle) {
            // The stored number, for example 2, reads as "2" and so finds "Semi-Formal" in RowOf.
            const Value v = rs.field(column(c, T));
            f.choices[i] = v.isBlank() ? QString() : v.toString();
        } else {
            f.choices[i] = flagText(rs.field(column(c, T)));
        }
    }
    return f;
}

int RowOf(Choice c, const QString &storedValue)
{
    // An exact text match, so "true" or an empty text gives -1.
    const ChoiceList &l = kLists[c];
    for (int r = 0; r < int(l.rows.size()); ++r)
        if (storedValue == QLatin1String(l.rows[r].value))
            return r;
    return -1;
}

// Row 0 of cboReturnAddress is "Return on Front" and row 1 of cboJustifiedReturn is "Left
// Justify". The caller must call this on the input before SaveMailListInfo to get that effect.
void ApplyReturnOnFront(SaveInput &input)
{
    if (input.rows[ReturnAddress] == 0)
        input.rows[JustifiedReturn] = 1;
}

// The checks run before the database is touched: the type, then the children flags, the clamped
// reply-card size, and a width and height that must both parse. Any throw, here or from the
// update, is caught below, so callers see only true or false.
bool SaveMailListInfo(std::int32_t mailListID, const QString &T, const SaveInput &input)
{
    try {
        if (!IsEnvelopeType(T))
            throw db::Error(3265, QStringLiteral("Item not found in this collection."));
        const auto kids = ChildrenFlags(chosenCaption(Children, input.rows[Children]));
        const double rsvpWidth = ReplyCardWidth(input.rsvpWidth);
        const double rsvpHeight = ReplyCardHeight(input.rsvpHeight);
        const auto width = number(input.width);
        const auto height = number(input.height);
        // Error 13 is caught below like any other failure, so bad size text saves nothing and
        // answers false.
        if (!width || !height)
            throw db::Error(13, QStringLiteral("Type mismatch"));
        // %1 is the bare type for the size and style columns, and %2 is "ysn" plus the type for
        // the flags. ysnRSVPCenterJustified is shared by every type.
        const QString y = QStringLiteral("ysn") + T;
        const QString sql =
            QStringLiteral("UPDATE tblMailList SET %1Width = ?, %1Height = ?, %1AddressStyle = ?, "
                           "%2OmitLastName = ?, %2UseNickName = ?, %2IncludeKids = ?, %2KidsOnSameLine = ?, "
                           "%2IncludeAddress = ?, %2IncludeReturnAddress = ?, %2IncludeGuest = ?, "
                           "RSVPHeight = ?, RSVPWidth = ?, Changed = 1, %2CenterJustified = ?, "
                           "%2CenterJustifiedReturn = ?, ysnRSVPCenterJustified = ?, %2SpellOutState = ? "
                           "WHERE MailListID = ?")
                .arg(T, y);
        const auto &r = input.rows;
        basUtilities::OpenDataDb();
        // The values follow the placeholders one for one; RSVPHeight comes before RSVPWidth in
        // both, and MailListID comes last. The address style goes in as its number, for example
        // "3" becomes 3.
        basGlobal::DataDb->execute(
            sql, {*width, *height, int(chosenValue(AddressStyle, r[AddressStyle]).toInt()),
                  chosenFlag(OmitLastName, r[OmitLastName]), chosenFlag(Nickname, r[Nickname]), kids.first,
                  kids.second, chosenFlag(Address, r[Address]), chosenFlag(ReturnAddress, r[ReturnAddress]),
                  chosenFlag(Guests, r[Guests]), rsvpHeight, rsvpWidth, chosenFlag(Justified, r[Justified]),
                  chosenFlag(JustifiedReturn, r[JustifiedReturn]), chosenFlag(JustifiedRSVP, r[JustifiedRSVP]),
                  chosenFlag(SpellOutState, r[SpellOutState]), mailListID});
        return true;
    } catch (...) {
        // Logs fixed texts only; the caught exception's own description is not passed on.
        basErrors::LogError(QStringLiteral("SaveMailListInfo"), kForm, QStringLiteral("UNK"), QStringLiteral("UNK"),
                            QStringLiteral("XXX"));
        return false;
    }
}

} // namespace basEnvelopeSettings
