/*
 * Tidies street text and tests mail-list membership. SpellOutStreet walks the text character by
 * character, builds words between blanks and hands each finished word to SpellOutStreetWord, which
 * looks it up in a fixed table after turning ASCII letters to capitals. MailListHasMembers opens
 * the data database before it queries it.
 */
#include "address/basAddress.h"

#include "platform/db/Statement.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

namespace basAddress
{

namespace
{

struct Abbreviation {
    const char *abbreviation;
    const char *word;
};

// Most abbreviations appear both with and without a trailing dot. The match is exact after
// capitalising, so "st" and "St." match but "Sts" does not.
const Abbreviation kWords[] = {
    {"W", "West"},         {"W.", "West"},         {"N", "North"},      {"N.", "North"},
    {"S", "South"},        {"S.", "South"},        {"E", "East"},       {"E.", "East"},
    {"NE", "Northeast"},   {"N.E.", "Northeast"},  {"NW", "Northwest"}, {"N.W.", "Northwest"},
    {"SE", "Southeast"},   {"S.E.", "Southeast"},  {"SW", "Southwest"}, {"S.W.", "Southwest"},
    {"ST", "Street"},      {"ST.", "Street"},      {"AVE", "Avenue"},   {"AVE.", "Avenue"},
    {"BLVD", "Boulevard"}, {"BLVD.", "Boulevard"}, {"CIR", "Circle"},   {"CIR.", "Circle"},
    {"CT", "Court"},       {"CT.", "Court"},       {"CTR", "Center"},   {"CTR.", "Center"},
    {"DR", "Drive"},       {"DR.", "Drive"},       {"HWY", "Highway"},  {"HWY.", "Highway"},
    {"LN", "Lane"},        {"LN.", "Lane"},        {"PKWY", "Parkway"}, {"PKWY.", "Parkway"},
    {"PL", "Place"},       {"PL.", "Place"},       {"PLZ", "Plaza"},    {"PLZ.", "Plaza"},
    {"RD", "Road"},        {"RD.", "Road"},        {"SQ", "Square"},    {"SQ.", "Square"},
};

// Capitals of the ASCII letters only: the abbreviations are ASCII, and no other letter may
// turn into one of them.
QString asciiUpper(const QString &word)
{
    // Characters outside 'a' to 'z' are copied unchanged.
    QString out = word;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return out;
}

} // namespace

QString SpellOutStreetWord(const QString &word)
{
    // The longest entries, such as "BLVD." and "PKWY.", have five characters, so a longer word
    // cannot match and skips the search.
    if (word.isEmpty() || word.size() > 5)
        return word;
    const QString upper = asciiUpper(word);
    for (const Abbreviation &a : kWords)
        if (upper == QLatin1String(a.abbreviation))
            return QString::fromLatin1(a.word);
    return word;
}

QString SpellOutStreet(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    QString word;
    for (QChar c : text) {
        // Consecutive blanks produce empty words, which pass through unchanged, so every blank is
        // kept.
        if (c == QLatin1Char(' ')) {
            out += SpellOutStreetWord(word);
            out += c;
            word.clear();
        } else {
            // Only the first character of a word is capitalised; the rest stays as typed. For
            // example, "main st" becomes "Main" and "St", and "St" then turns into "Street".
            word += word.isEmpty() ? c.toUpper() : c;
        }
    }
    if (!word.isEmpty())
        out += SpellOutStreetWord(word);
    return out;
}

bool MailListHasMembers(std::int32_t mailListID)
{
    basUtilities::OpenDataDb();
    db::Statement st(*basGlobal::DataDb,
                     QStringLiteral("SELECT 1 FROM tblMailListMember WHERE MailListID = ? LIMIT 1"));
    st.bind({mailListID});
    // Because of LIMIT 1, a single step answers the question: it is true when at least one row
    // exists.
    return st.step();
}

} // namespace basAddress
