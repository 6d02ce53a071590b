/*
 * Supports the reply-card and return-address print commands. It turns a Max Envelopes entry into a
 * print count, keeps the list's running count of printed reply cards in the file, checks whether a
 * stored address has anything to print, and adds printed return addresses to the counter shown.
 */
#include "printscreen/basPrintCommands.h"

#include "printscreen/basEnvelopeSettings.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

namespace basPrintCommands
{

std::optional<int> PrintCount(const QString &typed)
{
    // The count the box stands for everywhere else; nothing is printed zero times.
    const std::optional<double> n = basEnvelopeSettings::MaxEnvelopesValue(typed);
    // Unlike MaxEnvelopesCount, which clamps, an entry out of range prints nothing: "40000" and
    // "0" both give nullopt, while "2.5" rounds to 2.
    if (!n || *n < 1 || *n > 32767)
        return std::nullopt;
    return int(*n);
}

std::int64_t AddRepliesPrinted(std::int32_t listId, int printed)
{
    basUtilities::OpenDataDb();
    // Added in the file, so the count never rests on a box that may be stale.
    basGlobal::DataDb->execute(
        QStringLiteral("UPDATE tblMailList SET RSVPcount = ifnull(RSVPcount, 0) + ? WHERE MailListID = ?"),
        {printed, listId});
    // Reads the count back after the update, so the answer includes every earlier addition in the
    // file.
    return basGlobal::DataDb
        ->queryValue(QStringLiteral("SELECT RSVPcount FROM tblMailList WHERE MailListID = ?"), {listId})
        .toInt();
}

void ResetRepliesPrinted(std::int32_t listId)
{
    basUtilities::OpenDataDb();
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPcount = 0 WHERE MailListID = ?"),
                               {listId});
}

bool AddressSet(const QString &column)
{
    // Text made only of blanks or line breaks counts as not set.
    return !basSystemDefaults::GetSystemDefault(column).toString().trimmed().isEmpty();
}

QString ReturnsPrinted(const QString &shown, int printed)
{
    // For example, shown "12" and printed 3 give "15".
    return basUtilities::CountText(basUtilities::NumOrZero(db::Value(shown)) + printed);
}

QString ReturnsNeedDocumentsText()
{
    return QStringLiteral(
        "Return-address envelopes can only be printed as documents, and document printing is not available on this "
        "computer, so none were printed.\r\nTo print your return address, choose \"Return on Front\" under Return "
        "Address on Set Envelope Style: it then prints in the corner of every envelope you print. Installing the "
        "program again brings document printing back.");
}

} // namespace basPrintCommands
