#pragma once

#include <QString>

// A realistic data file for benchmarks and manual trials: FOLDER/Data.mdb with the given
// number of households of 1 to 6 members (couples, children, prefixes and ranks, nicknames,
// second address lines, foreign addresses, names with apostrophes, quotes and accents) on
// three mail lists. A baseline file stays at schema version 0 and has no second address lines
// or foreign addresses. Records of a Name,Street,City file become the households of one more
// list "Peer Envelopes", set up for #10 envelopes in Liberation Sans.
namespace SampleData {

void Write(const QString &emptyPath, const QString &folder, int households, bool baseline = false,
           const QString &peerCsv = QString());

// Gives the household the print screen previews at start (the first in reading order of the
// first list in name order) a street of `length` characters: words of a street's length, or
// with `unbroken` one word without a blank. Returns that household's key.
std::int64_t LengthenFirstStreet(const QString &dataPath, int length, bool unbroken = false);

// A street of `length` characters, as LengthenFirstStreet writes it.
QString LongStreet(int length, bool unbroken = false);

} // namespace SampleData
