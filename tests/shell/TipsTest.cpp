/*
 * Tests the tip lookup against the tips database. Each test gets a fresh application folder, adds
 * rows to its help table through addTip, and checks what GetTip returns for a key. A key matches
 * whatever the screen and the letter case. Keys or texts with quotes, accents or injection-like
 * text come back unchanged or give empty. A missing tips file gives empty tips and is not created
 * again, and the file that comes with the folder must hold the menu tips.
 */
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
void addTip(const QString &form, const QString &key, const db::Value &description)
{
    // Opens the tips database before writing so the shared TipsDb exists. Form, key and
    // description go in as parameters, and Title stays empty because the tests only compare
    // descriptions.
    basUtilities::OpenTipsDb();
    basGlobal::TipsDb->execute(
        QStringLiteral("INSERT INTO tblHelp (FormName, FieldName, Title, Description) VALUES (?, ?, '', ?)"),
        {form, key, description});
}
} // namespace

TEST(GetTip, FindsTheFirstRowOfTheKeyWhateverTheScreen)
{
    TempAppFolder folder;
    addTip(QStringLiteral("ZScreen"), QStringLiteral("zzKey"), QStringLiteral("first"));
    addTip(QStringLiteral("AScreen"), QStringLiteral("zzKey"), QStringLiteral("second"));
    // Both rows share the key under different screens. The first row inserted wins even though
    // AScreen would sort first, and the upper-case spelling finds the same row.
    EXPECT_EQ(basErrors::GetTip(QStringLiteral("zzKey")), QStringLiteral("first"));
    EXPECT_EQ(basErrors::GetTip(QStringLiteral("ZZKEY")), QStringLiteral("first"));
}

TEST(GetTip, EmptyWhenThereIsNothingToShow)
{
    TempAppFolder folder;
    addTip(QStringLiteral("Menu"), QStringLiteral("zzNull"), db::Value::null());
    struct Case {
        const char *key;
    } cases[] = {{"zzNoSuchKey"}, {"zzNull"}, {"x' OR '1'='1"}, {""}};
    for (const auto &c : cases)
        EXPECT_EQ(basErrors::GetTip(QString::fromUtf8(c.key)), QString()) << c.key;
}

TEST(GetTip, KeepsQuotesAndAccents)
{
    TempAppFolder folder;
    const QString text = QStringLiteral("Zoë's \"café\" list, naïve – ok");
    addTip(QStringLiteral("Menu"), QStringLiteral("Crème \"brûlée\""), text);
    EXPECT_EQ(basErrors::GetTip(QStringLiteral("Crème \"brûlée\"")), text);
}

TEST(GetTip, AMissingTipsFileGivesEmptyTips)
{
    TempAppFolder folder;
    // Dropping the shared connection lets the file be removed. GetTip must then give empty and
    // must not create the file again.
    basGlobal::TipsDb.reset();
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("VLTips.mdb"))));
    EXPECT_EQ(basErrors::GetTip(QStringLiteral("EnterAddresses")), QString());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("VLTips.mdb"))));
}

TEST(GetTip, ShippedTipsFileHasTheMenuTips)
{
    TempAppFolder folder;
    // Keys the menu screens look up; each must have a non-empty tip in the file that comes with
    // the folder.
    for (const char *key :
         {"EnterAddresses", "ManageMailLists", "PrintEnvelopes", "PrintReports", "MainMenu"})
        EXPECT_FALSE(basErrors::GetTip(QString::fromLatin1(key)).isEmpty()) << key;
}

TEST(LookupTip, RefusesNamesThatAreNotPlainNames)
{
    TempAppFolder folder;
    // A field expression carrying SQL beyond a plain name must throw. A plain column with a bound
    // parameter and no matching row gives an empty string.
    EXPECT_ANY_THROW(basErrors::LookupTip(QStringLiteral("Description FROM tblHelp; --"),
                                          QStringLiteral("tblHelp"), QStringLiteral("1=1")));
    EXPECT_EQ(basErrors::LookupTip(QStringLiteral("Title"), QStringLiteral("tblHelp"),
                                   QStringLiteral("FieldName = ?"), {QStringLiteral("zzNone")})
                  .toString(),
              QString());
}
