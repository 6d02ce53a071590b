/*
 * Tests the store's helper routines. These are SQL literal forming, small text and number helpers,
 * one-value queries and recordsets over the sample data, and the settings kept in SystemDefaults,
 * tblDefault and the mail list table. Several tests feed in kNasty and expect each text to come
 * back unchanged. Failures are checked through tblErrorLog, whose newest row by ErrLogID tells
 * which routine failed. A missing data file must make opening and lookups throw while the settings
 * routines give empty, and nothing may create the file.
 */
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using db::Value;
using namespace basUtilities;
using basSystemDefaults::GetSystemDefault;

namespace {

int errorRows()
{
    // Opens the shared connection first, then counts the log rows.
    OpenDataDb();
    return static_cast<int>(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblErrorLog")).toInt());
}

// Texts that break careless SQL building or number parsing: quotes, an injection, leading zeros, a
// thousands comma, an exponent, a column name, a CR LF pair, accents and a 10000-character run.
const QString kNasty[] = {
    QStringLiteral("O'Brien"), QStringLiteral("\"quoted\""), QStringLiteral("'); DROP TABLE tblMember;--"),
    QStringLiteral("007"),     QStringLiteral("1,000"),      QStringLiteral("1e3"),
    QStringLiteral("State"),   QStringLiteral("a\r\nb"),     QStringLiteral("Renée Ça"),
    QString(10000, QLatin1Char('z')),
};

} // namespace

TEST(SqlLiteral, FormsEachKindOfValue)
{
    struct Case {
        Value value;
        bool forceQuote;
        const char *expected;
    } cases[] = {
        {Value::null(), false, "Null"},
        {Value(42), false, "42"},
        {Value(3.5), false, "3.5"},
        {Value(true), false, "True"},
        {Value(QStringLiteral("O'Brien")), false, "'O''Brien'"},
        {Value(QStringLiteral("say \"hi\"")), false, "'say \"hi\"'"},
        {Value(QStringLiteral("98101")), false, "'98101'"},
        {Value(QStringLiteral("98101")), true, "'98101'"},
        {Value(QString()), false, "''"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(SqlLiteral(k.value, QStringLiteral("''"), QStringLiteral("'"), false, false, k.forceQuote),
                  QString::fromUtf8(k.expected));
}

TEST(SmallHelpers, TextNumberAndCheckBoxRoutines)
{
    // CapitalizeFirst leaves empty and digit-led text as it is, and raises an accented first
    // letter too.
    EXPECT_EQ(CapitalizeFirst(QString()), QString());
    EXPECT_EQ(CapitalizeFirst(QStringLiteral("seattle")), QStringLiteral("Seattle"));
    EXPECT_EQ(CapitalizeFirst(QStringLiteral("3rd")), QStringLiteral("3rd"));
    EXPECT_EQ(CapitalizeFirst(QStringLiteral("émile")), QStringLiteral("Émile"));
    // Zero is not blank; null, an unset value and empty text are.
    EXPECT_FALSE(basSystemDefaults::IsBlank(Value(0)));
    EXPECT_TRUE(basSystemDefaults::IsBlank(Value::null()));
    EXPECT_TRUE(basSystemDefaults::IsBlank(Value()));
    EXPECT_TRUE(basSystemDefaults::IsBlank(Value(QString())));
    EXPECT_DOUBLE_EQ(AbsFromText(-0.5), 0.5);
    EXPECT_DOUBLE_EQ(AbsFromText(2), 2);
    EXPECT_DOUBLE_EQ(NumOrZero(Value(QStringLiteral("2.25"))), 2.25);
    EXPECT_DOUBLE_EQ(NumOrZero(Value(QStringLiteral("abc"))), 0);
    EXPECT_DOUBLE_EQ(NumOrZero(Value::null()), 0);
    EXPECT_TRUE(IsOne(Value(1)));
    EXPECT_FALSE(IsOne(Value(2)));
    EXPECT_EQ(BoolToCheck(true), 1);
    EXPECT_EQ(BoolToCheck(false), 0);
    // The server part in front of the printer name is dropped; a name without backslashes stays
    // whole.
    EXPECT_EQ(ShortPrinterName(QStringLiteral("\\\\server\\Envelope Printer")), QStringLiteral("Envelope Printer"));
    EXPECT_EQ(ShortPrinterName(QStringLiteral("Local")), QStringLiteral("Local"));
    // A plain identifier is accepted; text with spaces or punctuation and the empty string are
    // refused.
    EXPECT_TRUE(IsSafeName(QStringLiteral("ysnInSideIncludeGuest")));
    EXPECT_FALSE(IsSafeName(QStringLiteral("Report; DROP TABLE x")));
    EXPECT_FALSE(IsSafeName(QString()));
}

TEST(DataAccess, OneValueQueriesAndRecordsetHelper)
{
    TempAppFolder app;
    EXPECT_EQ(LookupValue(QStringLiteral("HouseHoldName"), QStringLiteral("tblHousehold"), QStringLiteral("HouseHoldID = ?"),
                          {162})
                  .toString(),
              QStringLiteral("Sample, John and Mary"));
    // A lookup that matches no row gives empty text, not null.
    Value none = LookupValue(QStringLiteral("HouseHoldName"), QStringLiteral("tblHouseHold"),
                             QStringLiteral("HouseHoldID = ?"), {99999});
    EXPECT_TRUE(none.isText());
    EXPECT_EQ(none.toString(), QString());
    // A sum over no rows is null, while a count over none is 0. The differently cased column names
    // still match, and sample list 14 has two member rows.
    EXPECT_TRUE(SumValue(QStringLiteral("RSVPcount"), QStringLiteral("tblMailListHouseHold"),
                         QStringLiteral("MaillistID = ?"), {12345})
                    .isNull());
    EXPECT_EQ(CountRows(QStringLiteral("tblMailListMember"), QStringLiteral("MailListId = ?"), {12345}).toInt(), 0);
    EXPECT_EQ(CountRows(QStringLiteral("tblMailListMember"), QStringLiteral("MailListID = ?"), {14}).toInt(), 2);

    OpenDataDb();
    basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES "
                                              "('A','OR','1'),('B','OR','2'),('C','OR','3')"));
    db::Recordset rs = basGlobal::DataDb->openSnapshot(QStringLiteral("SELECT * FROM tlkpCityStateZip"));
    // The recordset starts at its last row. HasRecords with true must find rows and leave the
    // position at the first row, with all three counted.
    rs.moveLast();
    EXPECT_TRUE(HasRecords(rs, true));
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(rs.recordCount(), 3);
    db::Recordset empty = basGlobal::DataDb->openSnapshot(QStringLiteral("SELECT * FROM tblPrint"));
    EXPECT_FALSE(HasRecords(empty, true));
}

TEST(DataAccess, MostCommonState)
{
    TempAppFolder app;
    EXPECT_EQ(basSystemDefaults::GetMostCommonState(), QStringLiteral("WA"));
    OpenDataDb();
    basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES "
                                              "('Salem','OR','97301'),('Bend','OR','97701'),('Boise','ID','83701')"));
    // After two OR rows and one ID row are added, OR must come out as the most common state.
    EXPECT_EQ(basSystemDefaults::GetMostCommonState(), QStringLiteral("OR"));
}

TEST(DataAccess, OpeningAMissingDataFileFailsAndCreatesNothing)
{
    // With no data file, opening and lookups throw, while the settings routines and LogError
    // absorb the failure. None of them may create Data.mdb.
    TempAppFolder app(TempAppFolder::Data::None);
    EXPECT_THROW(OpenDataDb(), db::Error);
    EXPECT_THROW(LookupValue(QStringLiteral("1"), QStringLiteral("tblHouseHold"), QStringLiteral("1 = 1")), db::Error);
    EXPECT_EQ(GetDefault(QStringLiteral("HasWord")), QString());
    SetDefault(QStringLiteral("HasWord"), QStringLiteral("True"));
    basErrors::LogError(QStringLiteral("R"), QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("d"),
                        QStringLiteral("1000"));
    EXPECT_TRUE(GetSystemDefault(QStringLiteral("Report")).isEmpty());
    EXPECT_FALSE(QFile::exists(app.file(QStringLiteral("Data.mdb"))));
}

TEST(SettingsStores, SystemDefaultsReadAndWriteByColumn)
{
    TempAppFolder app;
    // The sample row holds L1U for Report and false for PrintWizardWasRun.
    EXPECT_EQ(GetSystemDefault(QStringLiteral("Report")).toString(), QStringLiteral("L1U"));
    EXPECT_EQ(GetSystemDefault(QStringLiteral("PrintWizardWasRun")), Value(false));
    SetSystemDefault(true, QStringLiteral("PrintWizardWasRun"));
    EXPECT_EQ(GetSystemDefault(QStringLiteral("PrintWizardWasRun")), Value(true));
    SetSystemDefault(0.35, QStringLiteral("TopMargin"));
    // Column names match regardless of case.
    EXPECT_DOUBLE_EQ(GetSystemDefault(QStringLiteral("topmargin")).toDouble(), 0.35);
    for (const QString &s : kNasty) {
        SetSystemDefault(s, QStringLiteral("ReturnAddress"));
        EXPECT_EQ(GetSystemDefault(QStringLiteral("ReturnAddress")), Value(s));
    }

    // a failing write keeps the old value and logs with placeholders
    const int before = errorRows();
    // An unknown column and a column name carrying SQL must both be refused without changing
    // Report, and each adds one log row.
    SetSystemDefault(QStringLiteral("x"), QStringLiteral("NoSuchColumn"));
    SetSystemDefault(QStringLiteral("x"), QStringLiteral("Report = 'P9D' --"));
    EXPECT_EQ(GetSystemDefault(QStringLiteral("Report")).toString(), QStringLiteral("L1U"));
    EXPECT_EQ(errorRows(), before + 2);
    OpenDataDb();
    db::Recordset log = basGlobal::DataDb->openSnapshot(QStringLiteral("SELECT * FROM tblErrorLog ORDER BY ErrLogID DESC"));
    // The newest row names SetSystemDefault under form None, with UNK, UNK and XXX as the number,
    // description and line.
    EXPECT_EQ(log.field(QStringLiteral("Routine")).toString(), QStringLiteral("SetSystemDefault"));
    EXPECT_EQ(log.field(QStringLiteral("Form")).toString(), QStringLiteral("None"));
    EXPECT_EQ(log.field(QStringLiteral("ErrorNumber")).toString(), QStringLiteral("UNK"));
    EXPECT_EQ(log.field(QStringLiteral("ErrorDescription")).toString(), QStringLiteral("UNK"));
    EXPECT_EQ(log.field(QStringLiteral("LineNumber")).toString(), QStringLiteral("XXX"));

    // a failing read logs its step and gives an unset value
    Value bad = GetSystemDefault(QStringLiteral("NoSuchColumn"));
    // A failed read gives an unset value, and its log row names the module and step 1200.
    EXPECT_TRUE(bad.isEmpty());
    log = basGlobal::DataDb->openSnapshot(QStringLiteral("SELECT * FROM tblErrorLog ORDER BY ErrLogID DESC"));
    EXPECT_EQ(log.field(QStringLiteral("Routine")).toString(), QStringLiteral("GetSystemDefault"));
    EXPECT_EQ(log.field(QStringLiteral("Form")).toString(), QStringLiteral("basSystemDefaults"));
    EXPECT_EQ(log.field(QStringLiteral("LineNumber")).toString(), QStringLiteral("1200"));

    // without the row: empty text, read as false
    basGlobal::DataDb->execute(QStringLiteral("DELETE FROM SystemDefaults"));
    Value missing = GetSystemDefault(QStringLiteral("PrintWizardWasRun"));
    EXPECT_TRUE(missing.isText());
    EXPECT_FALSE(missing.toBool());
}

TEST(SettingsStores, NameValueSettingsKeepOneRowPerName)
{
    TempAppFolder app;
    EXPECT_EQ(GetDefault(QStringLiteral("HasWord")), QString());
    SetDefault(QStringLiteral("HasWord"), QStringLiteral("True"));
    // A second SetDefault of the same name replaces the value instead of adding a row, and the
    // name matches regardless of case.
    SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
    EXPECT_EQ(GetDefault(QStringLiteral("hasword")), QStringLiteral("False"));
    EXPECT_EQ(CountRows(QStringLiteral("tblDefault"), QStringLiteral("DefaultName = ?"), {QStringLiteral("HasWord")})
                  .toInt(),
              1);
    for (const QString &s : kNasty) {
        // Each nasty text serves as both name and value. Afterwards HasWord must still hold False,
        // so none of them overwrote or removed it.
        SetDefault(s, s);
        EXPECT_EQ(GetDefault(s), s);
    }
    EXPECT_EQ(GetDefault(QStringLiteral("HasWord")), QStringLiteral("False"));
}

TEST(SettingsStores, MailListFieldsByNameVariant)
{
    TempAppFolder app;
    // Reads fields of sample list 14. A missing list gives empty text, and a field expression
    // carrying SQL throws instead of running.
    EXPECT_EQ(basSystemDefaults::GetMailListField(QStringLiteral("ysnInSideIncludeGuest"), 14), Value(false));
    EXPECT_EQ(basSystemDefaults::GetMailListField(QStringLiteral("RSVPwidth"), 14).toDouble(), 5.125);
    EXPECT_EQ(basSystemDefaults::GetMailListField(QStringLiteral("MailListName"), 9999), Value(QString()));
    EXPECT_THROW(basSystemDefaults::GetMailListField(QStringLiteral("x FROM tblMember --"), 14), db::Error);
}

TEST(ErrorLog, StoresEveryTextUnchangedAndNeverFails)
{
    TempAppFolder app;
    // The description carries quotes and SQL and must still come back exactly as given.
    const QString desc = QStringLiteral("It's a \"bad\" thing; DROP TABLE tblErrorLog;--");
    basErrors::LogError(QStringLiteral("PopulateTrees"), QStringLiteral("MailLists"), QStringLiteral("UNK"),
                        QStringLiteral("UNK"), QStringLiteral("XXX"));
    basErrors::LogError(QStringLiteral("GetDefault"), QStringLiteral("basUtilities"), QStringLiteral("3021"), desc,
                        QStringLiteral("1300"));
    OpenDataDb();
    db::Recordset log = basGlobal::DataDb->openSnapshot(QStringLiteral("SELECT * FROM tblErrorLog ORDER BY ErrLogID"));
    ASSERT_EQ(log.recordCount(), 2);
    // Each row gets its own id, and ErrorDate is stored as text in the form yyyy-MM-dd HH:mm:ss.
    const Value firstId = log.field(QStringLiteral("ErrLogID"));
    EXPECT_EQ(log.field(QStringLiteral("Routine")).toString(), QStringLiteral("PopulateTrees"));
    EXPECT_EQ(log.field(QStringLiteral("Form")).toString(), QStringLiteral("MailLists"));
    log.moveNext();
    EXPECT_NE(log.field(QStringLiteral("ErrLogID")), firstId);
    EXPECT_EQ(log.field(QStringLiteral("ErrorDescription")).toString(), desc);
    EXPECT_EQ(log.field(QStringLiteral("LineNumber")).toString(), QStringLiteral("1300"));
    const QString date = log.field(QStringLiteral("ErrorDate")).toString();
    EXPECT_TRUE(QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()) << date.toStdString();
}
