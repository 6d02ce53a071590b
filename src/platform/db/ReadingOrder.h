#pragma once

#include <cstddef>

struct sqlite3;

namespace db
{

// The collation "READING": texts in the order a person reads them, for ORDER BY clauses
// ("ORDER BY HouseHoldName COLLATE READING"). Letters compare by their base letter, whatever
// their accents and case ("Åberg" among the A's, "Östberg" among the O's; "ß" reads as "ss",
// "Æ" as "ae"); texts equal so compare by their accents, the plain letter first, case still
// ignored. Letters of other scripts come after Z, by their code point. Only queries name it:
// no index, view or table of a file depends on it, so the files stay readable by any SQLite.
inline constexpr const char *kReadingOrder = "READING";

// The function "READING_INITIAL(text)": the letter the reading order files a text under, as a
// small plain letter ("Åberg" and "aberg" give "a", "Østberg" "o", "Ærø" "a"); a digit, a blank
// or a sign stands for itself, a letter of another script is case folded. Empty for an empty
// or Null text. What groups names by their first letter compares this.
inline constexpr const char *kReadingInitial = "READING_INITIAL";

// Registers the collation and the function on a connection; every connection the engine
// opens has them.
void registerReadingOrder(sqlite3 *db);

// The letter of READING_INITIAL for a UTF-8 text, as a code point; 0 for an empty text.
char32_t readingInitial(const char *text, std::size_t bytes);

// The comparison over UTF-8 texts: negative, 0 or positive as a sorts before, with or after b.
int compareReading(const char *a, std::size_t aBytes, const char *b, std::size_t bBytes);

} // namespace db
