/*
 * Supplies the values the report layouts print for each row: a phone formatted from its digits,
 * the first names of one household on one list read from the data file, and the logo image named
 * in the settings. FirstNamesReader keeps one connection across many reads, while FirstNames uses
 * a throwaway reader for a single lookup.
 */
#include "reports/basReports.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "shell/basReadINI.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QFileInfo>
#include <QImageReader>

namespace basReports
{

QString GetPhone(const db::Value &phone)
{
    try {
        const QString text = phone.toString();
        if (text.isEmpty())
            return QString();
        QString digits;
        // Every non-digit is dropped first. "206.555.1234" keeps 2065551234, ten digits, and
        // returns "(206) 555-1234"; "+1 206 555 1234" keeps eleven digits and returns
        // "12065551234" bare.
        for (const QChar c : text)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
        if (digits.size() == 7)
            return digits.left(3) + QLatin1Char('-') + digits.mid(3);
        if (digits.size() == 10)
            return QLatin1Char('(') + digits.left(3) + QStringLiteral(") ") + digits.mid(3, 3) + QLatin1Char('-') +
                   digits.mid(6);
        return digits;
    } catch (...) {
        return QStringLiteral("Error");
    }
}

FirstNamesReader::FirstNamesReader(QString dataFile) : m_dataFile(std::move(dataFile)) {}

FirstNamesReader::~FirstNamesReader()
{
    if (m_connection)
        m_connection->close();
}

QString FirstNamesReader::read(const db::Value &householdID, const db::Value &mailListID)
{
    try {
        if (!householdID.isNumeric() || !mailListID.isNumeric())
            return QStringLiteral("Error");
        // The connection opens at the first read, and again if it has been closed, so one reader
        // serves a whole report.
        if (!m_connection || !m_connection->isOpen())
            m_connection = db::Connection::open(m_dataFile, true);
        QStringList names;
        db::Statement st(*m_connection, QStringLiteral("SELECT tblMailListMember.HouseholdID, tblMember.FirstName"
                                                       " FROM tblMailListMember INNER JOIN tblMember"
                                                       " ON tblMailListMember.MemberID = tblMember.MemberID"
                                                       " WHERE tblMailListMember.HouseholdID = ?"
                                                       " AND tblMailListMember.MailListID = ?"
                                                       " ORDER BY tblMember.MemberID"));
        // The IDs are bound as parameters and converted to ints only after the numeric check
        // above.
        st.bind({householdID.toInt(), mailListID.toInt()});
        while (st.step())
            names << st.column(1).toString();
        return names.join(QStringLiteral(", "));
    } catch (...) {
        return QStringLiteral("Error");
    }
}

QString FirstNames(const QString &dataFile, const db::Value &householdID, const db::Value &mailListID)
{
    return FirstNamesReader(dataFile).read(householdID, mailListID);
}

QImage LogoPicture()
{
    const QString name = basReadINI::ReadIni(basGlobal::AppTitle, QStringLiteral("LogoName"), QString(),
                                             QStringLiteral("zedlogo.jpg"));
    const QString path = basUtilities::AppFile(name);
    // Both an empty setting and a path that is not a file stop here, before any reading.
    if (name.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    // Applies the orientation stored in the image's metadata, so a photo taken sideways comes out
    // upright.
    reader.setAutoTransform(true);
    return reader.read();
}

QString DataFile()
{
    return basUtilities::DataFile();
}

} // namespace basReports
