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

// Registers the collation on a connection; every connection the engine opens has it.
void registerReadingOrder(sqlite3 *db);

// The comparison over UTF-8 texts: negative, 0 or positive as a sorts before, with or after b.
int compareReading(const char *a, std::size_t aBytes, const char *b, std::size_t bBytes);

} // namespace db
