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
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>
#include "support/Patience.h"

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
    ASSERT_TRUE(patience::active(h));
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

// The page fits its window: inside the frame on every side, the text on the white of the strip
// beside it, and every line it shows whole, the last too.
TEST_F(HelpPageOnDisplay, PageFitsItsFrameAndShowsWholeLines)
{
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("Line %1 of the page.").arg(i);
    basUtilities::OpenTipsDb();
    basGlobal::TipsDb->execute(
        QStringLiteral("UPDATE tblHelp SET Description = ? WHERE FormName = 'PrintReports' AND FieldName = 'FORM'"),
        {lines.join(QStringLiteral("\r\n"))});
    basHelp::ShowFormHelp(QStringLiteral("PrintReports"));
    auto *h = dynamic_cast<FormHelp *>(ui::ScreenManager::instance().find(QStringLiteral("FormHelp")));
    ASSERT_TRUE(h);
    ASSERT_TRUE(patience::exposed(h));
    QPlainTextEdit *text = h->txtHelp;
    const QRect box = text->geometry();
    EXPECT_GT(box.left(), 0);
    EXPECT_GT(h->width() - 1 - box.right(), 0) << "the text touches the right edge";
    EXPECT_GT(h->height() - 1 - box.bottom(), 0) << "the text touches the bottom edge";
    EXPECT_EQ(h->Shape1->geometry().bottom(), box.bottom()) << "the strip ends with the text";

    // The strip and the text's ground are one white.
    const QImage shown = h->grab().toImage();
    const QPoint inStrip(h->Shape1->geometry().left() + 2, box.top() + box.height() / 2);
    const QPoint inText = text->viewport()->mapTo(h, QPoint(text->viewport()->width() - 3, text->viewport()->height() / 2));
    EXPECT_EQ(shown.pixelColor(inStrip), shown.pixelColor(inText));

    // Every line shown whole, at the top of the page and a line on.
    const auto lastLineWhole = [text](const char *when) {
        // The line at the foot of what the text shows ends inside it.
        const int room = text->viewport()->height();
        const QRect line = text->cursorRect(text->cursorForPosition(QPoint(4, room - 1)));
        EXPECT_LT(line.bottom(), room) << "the last line shown is cut " << when;
    };
    lastLineWhole("at the top of the page");
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->value() + 1);
    lastLineWhole("a line on");
}

} // namespace

