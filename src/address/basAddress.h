#pragma once

#include <QString>
#include <cstdint>

// Small address services: street-line tidying and the mail-list membership test.
namespace basAddress
{

// Capitalises the first letter of every word and spells out the usual direction and street
// abbreviations; only the blank separates words, and every blank stays where it is.
QString SpellOutStreet(const QString &text);
// The full word for an abbreviation (compared in capitals), otherwise the word unchanged.
QString SpellOutStreetWord(const QString &word);
// True when the list has at least one member row. Throws on failure.
bool MailListHasMembers(std::int32_t mailListID);

} // namespace basAddress
