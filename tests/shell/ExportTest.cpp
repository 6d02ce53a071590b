/*
 * Checks basErrors::ExportErrorLog, which writes tblErrorLog as comma-separated lines with CRLF
 * endings. It writes VL_ErrorList.doc, or VL_ErrorList.txt when the .doc name cannot be replaced,
 * and reports the path it used. An empty log gives false and no file. A folder with no data file
 * makes the call throw. The helpers insert log rows through the global data connection and read a
 * report back.
 */
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

// Calls OpenDataDb first so tests can insert before anything else has opened basGlobal::DataDb.
// line is a db::Value so a test can store a null LineNumber.
void addLogRow(const db::Value &line, const QString &number, const QString &description, const QString &form,
               const QString &routine, const QString &date)
{
    basUtilities::OpenDataDb();
    basGlobal::DataDb->execute(
        QStringLiteral("INSERT INTO tblErrorLog (LineNumber, ErrorNumber, ErrorDescription, "
                       "Form, Routine, ErrorDate) VALUES (?, ?, ?, ?, ?, ?)"),
        {line, number, description, form, routine, date});
}

// Returns an empty array when the file cannot be opened, so a missing report never matches
// expected text.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// With nothing logged the call returns false and neither report name is created.
TEST(ExportErrorLog, AnEmptyLogWritesNoFile)
{
    TempAppFolder folder;
    QString path;
    EXPECT_FALSE(basErrors::ExportErrorLog(&path));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("VL_ErrorList.txt"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("VL_ErrorList.doc"))));
}

// The rows mix a numeric line, non-numeric line and number text, a description holding quotes and
// a comma, and a null line. The expected text shows the column order ErrLogID, Form, Routine,
// description, number, date, line, with the header's space before LineNumber. The ID is unquoted
// and every other field quoted, inner quotes are doubled, and null becomes "".
TEST(ExportErrorLog, WritesTheHeaderAndOneCsvLinePerRow)
{
    TempAppFolder folder;
    addLogRow(QStringLiteral("1200"), QStringLiteral("3021"), QStringLiteral("No current record."),
              QStringLiteral("MailLists"), QStringLiteral("cmdAdd_Click"),
              QStringLiteral("2026-06-01 10:15:00"));
    addLogRow(QStringLiteral("XXX"), QStringLiteral("UNK"),
              QStringLiteral("The list \"Smith, Jr.\" is locked"), QStringLiteral("basPrinting"),
              QStringLiteral("PrintEnvelope"), QStringLiteral("2026-06-02 08:00:30"));
    addLogRow(db::Value::null(), QStringLiteral("5"), QStringLiteral("Invalid call"), QStringLiteral("None"),
              QStringLiteral("SetSystemDefault"), QStringLiteral("2026-06-03 23:59:59"));
    basUtilities::OpenDataDb();
    // The IDs come from the database, since the inserts leave ErrLogID out; they are read in
    // insert order to build the expected lines.
    const auto ids =
        basGlobal::DataDb->openSnapshot(QStringLiteral("SELECT ErrLogID FROM tblErrorLog ORDER BY rowid"));
    ASSERT_EQ(ids.recordCount(), 3);
    // Copied into a non-const Recordset so the loop can move through it.
    db::Recordset r = ids;
    QStringList id;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        id << r.field(0).toString();

    QString path;
    ASSERT_TRUE(basErrors::ExportErrorLog(&path));

    EXPECT_EQ(path, folder.file(QStringLiteral("VL_ErrorList.doc")));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("VL_ErrorList.txt"))));
    const QByteArray expected =
        "\"ErrorLogID\",\"Module\",\"Function\",\"ErrorString\",\"ErrorNumber\",\"ErrorDateTime\", "
        "\"LineNumber\"\r\n" +
        id[0].toUtf8() +
        ",\"MailLists\",\"cmdAdd_Click\",\"No current record.\",\"3021\",\"2026-06-01 "
        "10:15:00\",\"1200\"\r\n" +
        id[1].toUtf8() +
        ",\"basPrinting\",\"PrintEnvelope\",\"The list \"\"Smith, Jr.\"\" is locked\",\"UNK\",\"2026-06-02 "
        "08:00:30\",\"XXX\"\r\n" +
        id[2].toUtf8() +
        ",\"None\",\"SetSystemDefault\",\"Invalid call\",\"5\",\"2026-06-03 23:59:59\",\"\"\r\n";
    EXPECT_EQ(readAll(path), expected);
    // The log itself is kept.
    EXPECT_EQ(basUtilities::CountRows(QStringLiteral("tblErrorLog"), QStringLiteral("1=1")).toInt(), 3);
}

TEST(ExportErrorLog, ReplacesAnEarlierReport)
{
    TempAppFolder folder;
    {
        QFile old(folder.file(QStringLiteral("VL_ErrorList.doc")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    addLogRow(QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("new"), QStringLiteral("Menu"),
              QStringLiteral("Form_Load"), QStringLiteral("2026-06-01 10:15:00"));
    QString path;
    ASSERT_TRUE(basErrors::ExportErrorLog(&path));
    const QByteArray text = readAll(path);
    EXPECT_FALSE(text.contains("old report"));
    EXPECT_TRUE(text.contains(",\"Menu\",\"Form_Load\",\"new\","));
}

TEST(ExportErrorLog, AFileNotYetUpgradedHasEmptyLineNumbers)
{
    // A baseline data file. The insert below leaves LineNumber out, and the report's last field
    // must still be written, as an empty quoted value.
    TempAppFolder folder(TempAppFolder::Data::Baseline);
    basUtilities::OpenDataDb();
    basGlobal::DataDb->execute(
        QStringLiteral("INSERT INTO tblErrorLog (ErrorNumber, ErrorDescription, Form, Routine, "
                       "ErrorDate) VALUES ('7', 'd', 'f', 'r', '2026-01-01 00:00:00')"));
    QString path;
    ASSERT_TRUE(basErrors::ExportErrorLog(&path));
    EXPECT_TRUE(readAll(path).endsWith(",\"f\",\"r\",\"d\",\"7\",\"2026-01-01 00:00:00\",\"\"\r\n"));
}

TEST(ExportErrorLog, AnUnreadableLogIsAFailureNotAnEmptyLog)
{
    TempAppFolder folder(TempAppFolder::Data::None);
    // Without a data file the call throws, so callers can tell a failure from an empty log.
    EXPECT_ANY_THROW(basErrors::ExportErrorLog());
}

TEST(ExportErrorLog, WhenTheEarlierReportCannotBeReplacedTheNewOneKeepsItsOwnName)
{
    TempAppFolder folder;
    // A folder under the report's name cannot be replaced by a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("VL_ErrorList.doc")));
    addLogRow(QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("kept"), QStringLiteral("Menu"),
              QStringLiteral("Form_Load"), QStringLiteral("2026-06-01 10:15:00"));
    QString path;
    ASSERT_TRUE(basErrors::ExportErrorLog(&path));
    EXPECT_EQ(path, folder.file(QStringLiteral("VL_ErrorList.txt")));
    EXPECT_TRUE(readAll(path).contains(",\"kept\","));
}
