// The shipped tips file: every tip key the screens look up has a text, and every screen with a
// help button has its help page. The lists below are what the screens rely on.
#include "support/TestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct ScreenTips {
    const char *screen;
    QStringList keys;
};

// Tip keys by the screen that shows them. The navigation keys belong to the main menu and to
// every task screen's bar; "cboMailList" and "EnterAddressesBackGround" are shown by two screens.
const std::vector<ScreenTips> &TipKeys()
{
    static const std::vector<ScreenTips> keys = {
        {"Menu",
         {"EnterAddresses", "ManageMailLists", "PrintEnvelopes", "PrintReports", "MainMenu", "CityLookups",
          "SetupPrinter", "BackUp", "Quit"}},
        {"EnterAddresses",
         {"HouseholdName", "Address", "Address2", "City", "State", "Zip", "Phone", "Prefix", "FirstName",
          "NickName", "LastName", "Sex", "Relationship", "HouseholdList", "Grid", "International",
          "SpellOutStreets", "EnterAddressesBackGround", "DeleteHousehold", "DeleteMember", "SaveHousehold",
          "cmdSaveMember", "CancelHousehold", "cmdCancelMember", "cmdAddNewHousehold", "cmdAddNewMember"}},
        {"MailLists",
         {"cboMailList", "MailListName", "MailListOwner", "MailListDescription", "MasterTreeview",
          "ListTreeview", "EnterAddressesBackGround", "cmdSaveMailList", "cmdCancelMailList", "cmdAddList",
          "AddAll", "RemoveAll", "cmdDeleteMailList"}},
        {"PrintEnvelopes",
         {"FormPrintEnvelopes", "cboMailList", "EnvelopeType", "FilterAlpha", "FilterPrinted",
          "cboAddressStyle", "cboChildren", "cboAddress", "cboGuest", "CenterJustified", "SpellOutState",
          "cboReturnAddress", "txtWidth", "txtHeight", "txtRSVPWidth", "txtRSVPHeight", "MaxEnvelopes",
          "txtRSVPAddress", "txtSetReturnAddress", "MovePrevious", "MoveNext", "cmdNudge", "ModifyThisAddress",
          "cmdChangeAddressFont", "lstPrint", "cmdResetPrintFlag", "cmdPrintEnvelopes", "cmdSelectEnvelopes",
          "cmdDeselectAll", "cmdchangeRSVPFont", "cmdResetCounter", "cmdPrintRSVPs", "cmdShowReturnFont",
          "lstRSVP", "txtWillAttend", "Gift", "ResetRSVP"}},
        {"PrintReports", {"cboReportMailList", "lstReports", "cmdPreview", "cmdPrintReport", "FormPrintReports"}},
    };
    return keys;
}

// The screens whose help button opens their help page (the main menu's opens the About box).
const QStringList HelpScreens = {"EnterAddresses", "MailLists", "PrintEnvelopes", "PrintReports", "CityMaint"};

class TipsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = StageDir() + QStringLiteral("/VLTips.mdb");
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        tips = db::Connection::open(path, true);
    }
    db::ConnectionPtr tips;
};

TEST_F(TipsFile, EveryTipKeyOfTheScreensHasAText)
{
    for (const ScreenTips &s : TipKeys()) {
        for (const QString &key : s.keys) {
            // the screens look a tip up by its key alone, as this does
            const db::Value text =
                tips->queryValue(QStringLiteral("SELECT Description FROM tblHelp WHERE FieldName = ?"), {key});
            EXPECT_FALSE(text.toString().trimmed().isEmpty()) << s.screen << ": no tip for " << key.toStdString();
        }
    }
}

TEST_F(TipsFile, TipKeysAreUniqueAcrossScreens)
{
    db::Recordset rs = tips->openSnapshot(
        QStringLiteral("SELECT FieldName, COUNT(*) AS n FROM tblHelp WHERE FieldName <> 'FORM' "
                       "GROUP BY FieldName HAVING COUNT(*) > 1"));
    for (; !rs.eof(); rs.moveNext())
        ADD_FAILURE() << "tip key stored " << rs["n"].toString().toStdString() << " times: "
                      << rs["FieldName"].toString().toStdString();
}

TEST_F(TipsFile, EveryScreenWithAHelpButtonHasItsHelpPage)
{
    for (const QString &screen : HelpScreens) {
        db::Recordset rs = tips->openSnapshot(
            QStringLiteral("SELECT Title, Description FROM tblHelp WHERE FormName = ? AND FieldName = 'FORM'"),
            {screen});
        ASSERT_FALSE(rs.eof()) << "no help page for " << screen.toStdString();
        EXPECT_FALSE(rs["Title"].toString().trimmed().isEmpty()) << screen.toStdString();
        const QString text = rs["Description"].toString();
        EXPECT_FALSE(text.trimmed().isEmpty()) << screen.toStdString();
        // lines of a stored text are separated by CR LF, never by a bare LF
        EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n"))) << screen.toStdString();
        rs.moveNext();
        EXPECT_TRUE(rs.eof()) << "two help pages for " << screen.toStdString();
    }
}

TEST_F(TipsFile, EveryRowBelongsToAKnownScreen)
{
    QStringList screens = HelpScreens;
    for (const ScreenTips &s : TipKeys())
        screens << QString::fromLatin1(s.screen);
    db::Recordset rs = tips->openSnapshot(QStringLiteral("SELECT FormName, FieldName FROM tblHelp"));
    ASSERT_FALSE(rs.eof());
    for (; !rs.eof(); rs.moveNext())
        EXPECT_TRUE(screens.contains(rs["FormName"].toString()))
            << "unknown screen " << rs["FormName"].toString().toStdString() << " for "
            << rs["FieldName"].toString().toStdString();
}

} // namespace
