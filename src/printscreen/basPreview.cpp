#include "printscreen/basPreview.h"

#include "store/basGlobal.h"
#include "store/basUtilities.h"

namespace basPreview
{

db::Recordset OpenPreviewHouseholds(std::int32_t mailListID)
{
    basUtilities::OpenDataDb();
    db::Recordset rs = basGlobal::DataDb->openSnapshot(
        // Each household with a member on the list once: the keys come from the list's index
        // and the households are sorted once, rather than joined, grouped and sorted again.
        QStringLiteral("SELECT h.HouseHoldID AS HouseholdID FROM tblHouseHold AS h "
                       "WHERE h.HouseHoldID IN (SELECT HouseholdID FROM tblMailListMember WHERE MailListID = ?) "
                       "ORDER BY h.HouseHoldName COLLATE READING, h.HouseHoldID"),
        {mailListID});
    basUtilities::HasRecords(rs, true);
    return rs;
}

QString RecordPosition(const db::Recordset &households)
{
    const bool onRow = households.isOpen() && !households.bof() && !households.eof();
    const int count = households.isOpen() ? households.recordCount() : 0;
    const int position = onRow ? households.absolutePosition() + 1 : 0;
    return QString::number(position) + QStringLiteral(" of ") + QString::number(count);
}

QString ShownCaption(const QString &caption)
{
    QString shown = caption;
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    return shown;
}

} // namespace basPreview
