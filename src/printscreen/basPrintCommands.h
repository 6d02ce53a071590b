#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The counts of the reply-card and return-address print commands.
namespace basPrintCommands
{

// The count a Max Envelopes box gives a print: the entry's count when it is from 1 to 32767;
// nothing for any other text.
std::optional<int> PrintCount(const QString &typed);

// The list's count of printed reply cards grows by what printed; answers the new count.
std::int64_t AddRepliesPrinted(std::int32_t listId, int printed);
void ResetRepliesPrinted(std::int32_t listId);

// Whether the stored address of a column of the settings row ("RSVPAddress",
// "ReturnAddress") holds anything to print: blanks and empty lines are nothing.
bool AddressSet(const QString &column);

// The return-address counter as shown (empty counts as 0) plus what printed.
QString ReturnsPrinted(const QString &shown, int printed);

// Why return-address envelopes cannot be printed without the document printing, and what the
// user can do instead.
QString ReturnsNeedDocumentsText();

} // namespace basPrintCommands
