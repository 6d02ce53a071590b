// A help page typed into and left by keys and clicks through the X server.
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TextLines.h"
#include "shell/FormHelp.h"
#include "shell/basHelp.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "ScreensOnDisplay.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace
{

class HelpPageOnDisplay : public ScreensOnDisplay
{
protected:
    void SetUp() override
    {
        ScreensOnDisplay::SetUp();
        if (HasFatalFailure())
            return;
        basUtilities::OpenTipsDb();
        basGlobal::TipsDb->execute(QStringLiteral("DELETE FROM tblHelp WHERE FormName = 'PrintReports'"));
        basGlobal::TipsDb->execute(
            QStringLiteral(
                "INSERT INTO tblHelp (FormName, FieldName, Title, Description) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("PrintReports"), QStringLiteral("FORM"), QStringLiteral("Reports"),
             QStringLiteral("1. Select the mail list.")});
    }

    static QString storedPage()
    {
        basUtilities::OpenTipsDb();
        return basGlobal::TipsDb
            ->queryValue(QStringLiteral("SELECT Description FROM tblHelp WHERE FormName = 'PrintReports' AND "
                                        "FieldName = 'FORM'"))
            .toString();
    }
    // A click just after the last character of the page.
    void clickAtTheEnd(QPlainTextEdit *box)
    {
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        display.click(box->viewport(), box->cursorRect(end).center() + QPoint(8, 0));
        ASSERT_TRUE(display.waitUntilRead(box));
        ASSERT_EQ(QApplication::focusWidget(), box);
    }
};

TEST_F(HelpPageOnDisplay, TabLeavesThePageForTheTitleAndBackTypingNothingAndSavesWhatShows)
{
    basHelp::ShowFormHelp(QStringLiteral("PrintReports"));
    auto *h = dynamic_cast<FormHelp *>(ui::ScreenManager::instance().find(QStringLiteral("FormHelp")));
    ASSERT_TRUE(h);
    h->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(h));
    ASSERT_TRUE(display.waitForFocus(h));
    EXPECT_EQ(QApplication::focusWidget(), h->txtHelp) << "the window opens in the text";

    clickAtTheEnd(h->txtHelp);
    display.type(QStringLiteral("\n2. Print."));
    display.type(QStringLiteral("\t"));
    ASSERT_TRUE(display.waitUntilRead(h));
    EXPECT_EQ(storedPage(), QStringLiteral("1. Select the mail list.\r\n2. Print."));
    EXPECT_EQ(h->txtHelp->toPlainText(), QStringLiteral("1. Select the mail list.\n2. Print."));
    EXPECT_EQ(QApplication::focusWidget(), h->txtTitle) << "Tab moved the focus";

    // Tab from the title back into the text, more typing, and Tab again.
    display.type(QStringLiteral("\t"));
    ASSERT_TRUE(display.waitUntilRead(h));
    EXPECT_EQ(QApplication::focusWidget(), h->txtHelp)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    clickAtTheEnd(h->txtHelp);
    display.type(QStringLiteral(" Then close."));
    display.type(QStringLiteral("\t\t\t"));
    ASSERT_TRUE(display.waitUntilRead(h));
    EXPECT_EQ(storedPage(), QStringLiteral("1. Select the mail list.\r\n2. Print. Then close."));
    EXPECT_EQ(ui::StoredText(h->txtHelp->toPlainText()), storedPage()) << "the page stores what it shows";
    EXPECT_EQ(QApplication::focusWidget(), h->txtTitle);

    // A click on the title saves the page too.
    clickAtTheEnd(h->txtHelp);
    display.type(QStringLiteral("\n3. Done"));
    display.click(h->txtTitle);
    ASSERT_TRUE(display.waitUntilRead(h));
    EXPECT_EQ(storedPage(), QStringLiteral("1. Select the mail list.\r\n2. Print. Then close.\r\n3. Done"));
    EXPECT_EQ(h->txtTitle->text(), QStringLiteral("Reports"));
}

} // namespace
