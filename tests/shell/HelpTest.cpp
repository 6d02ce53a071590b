/*
 * Checks the help window FormHelp, which basHelp::ShowFormHelp opens on a screen's page in tblHelp
 * (the row whose FieldName is 'FORM'). It also checks the frmHelp editor for every tips row. The
 * help window saves its text when the focus leaves it, when it closes, or when another screen's
 * page replaces it. New lines are stored as CRLF and shown as LF, and one window is reused for all
 * screens. Helpers read and write tblHelp through basGlobal::TipsDb, in rowid order.
 */
#include "ShellScreensTest.h"

#include "reports/PrintReports.h"
#include "shell/FormHelp.h"
#include "shell/basHelp.h"
#include "shell/frmHelp.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace
{
// One tblHelp row, in the column order of the SELECT in rows().
struct Row {
    QString form, field, title, description;
};

// where is pasted into the SQL and params are bound to its placeholders. Rows come back in
// insertion order. The tips database is opened first, so the helper works before any screen has
// opened it.
std::vector<Row> rows(const QString &where = QStringLiteral("1=1"), const db::Params &params = {})
{
    basUtilities::OpenTipsDb();
    db::Recordset rs = basGlobal::TipsDb->openSnapshot(
        QStringLiteral("SELECT FormName, FieldName, Title, Description FROM tblHelp WHERE ") + where +
            QStringLiteral(" ORDER BY rowid"),
        params);
    std::vector<Row> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back(
            {rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString()});
    return out;
}

// A screen's page is its row whose FieldName is 'FORM'.
std::vector<Row> page(const QString &form)
{
    return rows(QStringLiteral("FormName = ? AND FieldName = 'FORM'"), {form});
}

void addRow(const QString &form, const QString &field, const QString &title, const QString &description)
{
    basUtilities::OpenTipsDb();
    basGlobal::TipsDb->execute(
        QStringLiteral("INSERT INTO tblHelp (FormName, FieldName, Title, Description) VALUES (?, ?, ?, ?)"),
        {form, field, title, description});
}

// Types text as key presses; also letters outside ASCII, which QTest's key names do not have.
void typeText(QWidget *w, const QString &text)
{
    // Each character goes as a press and release carrying it as the event text with Key_unknown; a
    // newline is sent as Key_Return so the editor starts a new paragraph. sendEvent delivers each
    // event before returning.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key_unknown,
                        Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Clears tblHelp so a test does not depend on the pages the fixture's tips file starts with.
void emptyTips()
{
    basUtilities::OpenTipsDb();
    basGlobal::TipsDb->execute(QStringLiteral("DELETE FROM tblHelp"));
}
} // namespace

class HelpTest : public ShellScreensTest
{
protected:
    // Null when no FormHelp is found by that name.
    FormHelp *help() const { return dynamic_cast<FormHelp *>(find(QStringLiteral("FormHelp"))); }
    // Activates the window and waits for it, so later focus changes and clicks reach it. It uses
    // EXPECT rather than ASSERT because it returns a value; callers ASSERT on the pointer
    // themselves.
    FormHelp *openHelp(const QString &screen)
    {
        basHelp::ShowFormHelp(screen);
        FormHelp *h = help();
        EXPECT_NE(h, nullptr);
        if (h) {
            h->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(h));
        }
        return h;
    }
    // Types into the help text and then clicks the title: the focus leaves the text.
    void typeAndLeave(FormHelp *h, const QString &text)
    {
        h->txtHelp->setFocus();
        // Selecting everything first makes the typed text replace the whole page.
        h->txtHelp->selectAll();
        typeText(h->txtHelp, text);
        // The title is read-only, but clicking it still takes the focus away from the help text,
        // which is what triggers the save.
        QTest::mouseClick(h->txtTitle, Qt::LeftButton);
    }
};

// Only the page row is shown, and the other field's row is ignored. CRLF in the stored text is
// shown as LF. txtFormName is hidden, and txtHelpID is not "0" for a page that exists.
TEST_F(HelpTest, ShowsTheScreensPage)
{
    emptyTips();
    addRow(QStringLiteral("EnterAddresses"), QStringLiteral("FORM"), QStringLiteral("Guests"),
           QStringLiteral("Line one\r\nLine two"));
    addRow(QStringLiteral("EnterAddresses"), QStringLiteral("txtHouseholdName"), QStringLiteral("not this"),
           QStringLiteral("a tip"));
    FormHelp *h = openHelp(QStringLiteral("EnterAddresses"));
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isVisible());
    // The words of the caption, without the blanks another title bar needed.
    EXPECT_EQ(h->windowTitle(), QStringLiteral("Vowlist Help"));
    EXPECT_EQ(h->txtTitle->text(), QStringLiteral("Guests"));
    EXPECT_EQ(h->txtHelp->toPlainText(), QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(h->txtFormName->text(), QStringLiteral("EnterAddresses"));
    EXPECT_NE(h->txtHelpID->text(), QStringLiteral("0"));
    EXPECT_FALSE(h->txtFormName->isVisible());
    EXPECT_TRUE(h->txtTitle->isReadOnly());
}

// Two leaves must still give a single page row; the Return typed between them is stored as CRLF
// and shown as LF.
TEST_F(HelpTest, ATypedTextIsSavedWhenLeftWithItsLines)
{
    FormHelp *h = openHelp(QStringLiteral("PrintReports"));
    ASSERT_NE(h, nullptr);
    typeAndLeave(h, QStringLiteral("Pick a list"));
    h->txtHelp->setFocus();
    h->txtHelp->moveCursor(QTextCursor::End);
    QTest::keyClick(h->txtHelp, Qt::Key_Return);
    QTest::keyClicks(h->txtHelp, QStringLiteral("then press Preview."));
    QTest::mouseClick(h->txtTitle, Qt::LeftButton);

    const auto stored = page(QStringLiteral("PrintReports"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].description, QStringLiteral("Pick a list\r\nthen press Preview."));
    EXPECT_EQ(h->txtHelp->toPlainText(), QStringLiteral("Pick a list\nthen press Preview."));
}

// With no page, txtHelpID is "0" and both fields are empty. Leaving the text inserts a row with an
// empty title and description and updates the ID, so the next leave edits that row and the count
// stays at one.
TEST_F(HelpTest, AScreenWithoutAPageGetsOneWithEmptyTitleWhenTheTextIsLeft)
{
    const QString screen = QStringLiteral("NoPageScreen");
    FormHelp *h = openHelp(screen);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->txtHelpID->text(), QStringLiteral("0"));
    EXPECT_EQ(h->txtTitle->text(), QString());
    EXPECT_EQ(h->txtHelp->toPlainText(), QString());
    EXPECT_TRUE(page(screen).empty());

    h->txtHelp->setFocus();
    QTest::mouseClick(h->txtTitle, Qt::LeftButton);

    const auto stored = page(screen);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].title, QString());
    EXPECT_EQ(stored[0].description, QString());
    EXPECT_NE(h->txtHelpID->text(), QStringLiteral("0"));

    // Leaving again edits the same row.
    typeAndLeave(h, QStringLiteral("now with text"));
    ASSERT_EQ(page(screen).size(), 1u);
    EXPECT_EQ(page(screen)[0].description, QStringLiteral("now with text"));
}

// Typed with typeText because QTest::keyClicks cannot send these letters. Hiding and reopening
// reloads the page, and the text must be unchanged both on screen and in the table.
TEST_F(HelpTest, QuotesAndAccentsRoundTrip)
{
    const QString text = QStringLiteral("Zoë's \"Créme brûlée\" ∗ naïve");
    FormHelp *h = openHelp(QStringLiteral("MailLists"));
    ASSERT_NE(h, nullptr);
    typeAndLeave(h, text);
    h->hide();
    FormHelp *again = openHelp(QStringLiteral("MailLists"));
    EXPECT_EQ(again->txtHelp->toPlainText(), text);
    EXPECT_EQ(page(QStringLiteral("MailLists"))[0].description, text);
}

TEST_F(HelpTest, ATextTypedAndClosedWithoutLeavingIsSavedAsLeavingItWould)
{
    emptyTips();
    FormHelp *h = openHelp(QStringLiteral("MailLists"));
    ASSERT_NE(h, nullptr);
    h->txtHelp->setFocus();
    QTest::keyClicks(h->txtHelp, QStringLiteral("kept at the close"));
    // Closing while the text still has focus must save, just as leaving it would.
    h->close();
    const auto rows = page(QStringLiteral("MailLists"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].description, QStringLiteral("kept at the close"));
}

TEST_F(HelpTest, TwoScreensOneAfterTheOtherShareTheWindow)
{
    emptyTips();
    addRow(QStringLiteral("MailLists"), QStringLiteral("FORM"), QStringLiteral("Lists"),
           QStringLiteral("lists"));
    addRow(QStringLiteral("CityMaint"), QStringLiteral("FORM"), QStringLiteral("Cities"),
           QStringLiteral("cities"));
    FormHelp *first = openHelp(QStringLiteral("MailLists"));
    FormHelp *second = openHelp(QStringLiteral("CityMaint"));
    // The second request reuses the first window rather than opening another.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->txtTitle->text(), QStringLiteral("Cities"));
    EXPECT_EQ(second->txtHelp->toPlainText(), QStringLiteral("cities"));
}

// Another screen's page asked for while a page is being typed in: the typing is saved first,
// as leaving the text would, and the window then shows the other page.
TEST_F(HelpTest, APageTypedInIsSavedBeforeAnotherScreensPageReplacesIt)
{
    emptyTips();
    addRow(QStringLiteral("CityMaint"), QStringLiteral("FORM"), QStringLiteral("Cities"), QStringLiteral("cities"));
    FormHelp *h = openHelp(QStringLiteral("MailLists"));
    ASSERT_NE(h, nullptr);
    // Trace: first, " typed" goes into the empty MailLists page and CityMaint is asked for, so
    // MailLists is saved as " typed" and the window shows "cities". Then " typed" is appended,
    // making "cities typed", and MailLists is asked for. CityMaint is saved with that text and the
    // window shows " typed" again.
    for (const char *next : {"CityMaint", "MailLists"}) {
        SCOPED_TRACE(next);
        h->txtHelp->setFocus();
        h->txtHelp->moveCursor(QTextCursor::End);
        typeText(h->txtHelp, QStringLiteral(" typed"));
        const QString typed = h->txtHelp->toPlainText();
        // The screen whose page is on show before the switch: the other one of the pair.
        const QString shown = QString::fromLatin1(next) == QLatin1String("MailLists") ? QStringLiteral("CityMaint")
                                                                                     : QStringLiteral("MailLists");
        basHelp::ShowFormHelp(QString::fromLatin1(next));
        ASSERT_EQ(page(shown).size(), 1u);
        EXPECT_EQ(page(shown)[0].description, typed);
        EXPECT_EQ(h->txtFormName->text(), QString::fromLatin1(next));
    }
    EXPECT_EQ(h->txtHelp->toPlainText(), QStringLiteral(" typed"));
    EXPECT_EQ(page(QStringLiteral("CityMaint"))[0].description, QStringLiteral("cities typed"));
}

TEST_F(HelpTest, TheHelpCaptionButtonOpensTheScreensPage)
{
    emptyTips();
    addRow(QStringLiteral("PrintReports"), QStringLiteral("FORM"), QStringLiteral("Reports"),
           QStringLiteral("r"));
    auto *reports = dynamic_cast<PrintReports *>(show(QStringLiteral("PrintReports")));
    // Clicks the fifth caption button, which this test expects to open the help window for the
    // screen.
    QTest::mouseClick(reports->bar->cmdSize[4], Qt::LeftButton);
    ASSERT_NE(help(), nullptr);
    EXPECT_TRUE(help()->isVisible());
    EXPECT_EQ(help()->txtTitle->text(), QStringLiteral("Reports"));
}

TEST_F(HelpTest, AMissingTipsFileShowsAnEmptyPageAndSayingSoWhenSaving)
{
    // Drops the global tips connection before the file is removed, so the help window cannot keep
    // using the one opened earlier.
    basGlobal::TipsDb.reset();
    ASSERT_TRUE(QFile::remove(folder->file(QStringLiteral("VLTips.mdb"))));
    FormHelp *h = openHelp(QStringLiteral("MailLists"));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->txtHelp->toPlainText(), QString());
    typeAndLeave(h, QStringLiteral("lost?"));
    // Saving fails with exactly one message, and the tips file is not created again.
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("The help text could not be saved."));
    EXPECT_FALSE(QFile::exists(folder->file(QStringLiteral("VLTips.mdb"))));
}

class TipsEditorTest : public HelpTest
{
protected:
    frmHelp *editor()
    {
        auto *e = dynamic_cast<frmHelp *>(show(QStringLiteral("frmHelp")));
        EXPECT_NE(e, nullptr);
        return e;
    }
    QStringList listLines(frmHelp *e)
    {
        QStringList lines;
        for (int i = 0; i < e->List1->count(); ++i)
            lines << e->List1->item(i)->text();
        return lines;
    }
    // Scrolls the item into view and measures its rectangle again, so the click lands on the item
    // as it is now placed.
    void choose(frmHelp *e, const QString &line)
    {
        const auto items = e->List1->findItems(line, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << line.toStdString();
        QRect r = e->List1->visualItemRect(items[0]);
        e->List1->scrollToItem(items[0]);
        r = e->List1->visualItemRect(items[0]);
        QTest::mouseClick(e->List1->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Inserted in the order Quit, txtZip, BackUp: the editor's First, Next and Last follow this
    // insertion order, not the list's sorted order.
    void seed()
    {
        emptyTips();
        addRow(QStringLiteral("Menu"), QStringLiteral("Quit"), QStringLiteral("q"), QStringLiteral("Leave"));
        addRow(QStringLiteral("EnterAddresses"), QStringLiteral("txtZip"), QStringLiteral("z"),
               QStringLiteral("Zip"));
        addRow(QStringLiteral("Menu"), QStringLiteral("BackUp"), QStringLiteral("b"), QStringLiteral("Copy"));
    }
};

// The editor opens on the first row by insertion order. The list sorts screens by name and keys by
// name within each screen. Each screen group starts with a blank line, the name between two
// ======== lines, and another blank.
TEST_F(TipsEditorTest, ShowsTheFirstRowAndListsKeysUnderTheirScreens)
{
    seed();
    frmHelp *e = editor();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("Quit"));
    EXPECT_EQ(e->txtFormName->text(), QStringLiteral("Menu"));
    EXPECT_EQ(e->txtDescription->toPlainText(), QStringLiteral("Leave"));
    const QStringList expected = {QString(),
                                  QStringLiteral("========"),
                                  QStringLiteral("EnterAddresses"),
                                  QStringLiteral("========"),
                                  QString(),
                                  QStringLiteral("txtZip"),
                                  QString(),
                                  QStringLiteral("========"),
                                  QStringLiteral("Menu"),
                                  QStringLiteral("========"),
                                  QString(),
                                  QStringLiteral("BackUp"),
                                  QStringLiteral("Quit")};
    EXPECT_EQ(listLines(e), expected);
}

// Previous on the first row and Next on the last row leave the shown row as it is.
TEST_F(TipsEditorTest, MovesStopAtEitherEnd)
{
    seed();
    frmHelp *e = editor();
    QTest::mouseClick(e->cmdPrevious, Qt::LeftButton);
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("Quit"));
    QTest::mouseClick(e->cmdNext, Qt::LeftButton);
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("txtZip"));
    QTest::mouseClick(e->cmdLast, Qt::LeftButton);
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("BackUp"));
    QTest::mouseClick(e->cmdNext, Qt::LeftButton);
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("BackUp"));
    QTest::mouseClick(e->cmdPrevious, Qt::LeftButton);
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("txtZip"));
    QTest::mouseClick(e->cmdFirst, Qt::LeftButton);
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("Quit"));
}

// Add sets the ID to "0" and clears the key, but keeps the screen of the row on show. Save then
// inserts a fourth row with the quoted and accented texts unchanged, GetTip finds it by key, and
// the ID is replaced.
TEST_F(TipsEditorTest, AddThenSaveKeepsTheFormNameAndQuotesAndAccentsRoundTrip)
{
    seed();
    frmHelp *e = editor();
    QTest::mouseClick(e->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(e->txtID->text(), QStringLiteral("0"));
    EXPECT_EQ(e->txtFieldName->text(), QString());
    EXPECT_EQ(e->txtFormName->text(), QStringLiteral("Menu"));
    const QString tip = QStringLiteral("Pick the \"Crème\" list – Zoë's");
    e->txtFieldName->setText(QStringLiteral("Café \"key\""));
    e->txtTitle->setText(QStringLiteral("T'itle"));
    e->txtDescription->setPlainText(tip);
    QTest::mouseClick(e->cmdSave, Qt::LeftButton);

    const auto added = rows(QStringLiteral("FieldName = ?"), {QStringLiteral("Café \"key\"")});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].form, QStringLiteral("Menu"));
    EXPECT_EQ(added[0].title, QStringLiteral("T'itle"));
    EXPECT_EQ(added[0].description, tip);
    EXPECT_EQ(basErrors::GetTip(QStringLiteral("Café \"key\"")), tip);
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_NE(e->txtID->text(), QStringLiteral("0"));
}

TEST_F(TipsEditorTest, SaveEditsTheRowShown)
{
    seed();
    frmHelp *e = editor();
    QTest::mouseClick(e->cmdNext, Qt::LeftButton);
    e->txtDescription->setPlainText(QStringLiteral("Five digits\nor nine"));
    QTest::mouseClick(e->cmdSave, Qt::LeftButton);
    // Save updates the row shown rather than adding one, and the LF typed in the description is
    // stored as CRLF.
    EXPECT_EQ(basErrors::GetTip(QStringLiteral("txtZip")), QStringLiteral("Five digits\r\nor nine"));
    EXPECT_EQ(rows().size(), 3u);
}

// Deleting the last row shows the one before it. Deleting the first row then shows the new first
// row, which is txtZip again, leaving a single row.
TEST_F(TipsEditorTest, DeleteRemovesTheRowAndShowsThePreviousOne)
{
    seed();
    frmHelp *e = editor();
    QTest::mouseClick(e->cmdLast, Qt::LeftButton);
    QTest::mouseClick(e->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(basErrors::GetTip(QStringLiteral("BackUp")), QString());
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("txtZip"));
    // The first row deleted: the window shows the next first one.
    QTest::mouseClick(e->cmdFirst, Qt::LeftButton);
    QTest::mouseClick(e->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("txtZip"));
    EXPECT_EQ(rows().size(), 1u);
}

// A key line loads that row, while a screen name or a ======== line leaves the shown row alone.
// Navigation then continues from the chosen row, so Previous from BackUp gives txtZip.
TEST_F(TipsEditorTest, ChoosingAKeyShowsItsRowAndAScreenLineChangesNothing)
{
    seed();
    frmHelp *e = editor();
    choose(e, QStringLiteral("BackUp"));
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("BackUp"));
    EXPECT_EQ(e->txtDescription->toPlainText(), QStringLiteral("Copy"));
    choose(e, QStringLiteral("EnterAddresses"));
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("BackUp"));
    choose(e, QStringLiteral("========"));
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("BackUp"));
    // The window's position follows the chosen row.
    QTest::mouseClick(e->cmdPrevious, Qt::LeftButton);
    EXPECT_EQ(e->txtFieldName->text(), QStringLiteral("txtZip"));
}

TEST_F(TipsEditorTest, AnEmptyTableShowsNothingAndSaveAddsARow)
{
    emptyTips();
    frmHelp *e = editor();
    EXPECT_EQ(e->List1->count(), 0);
    // Every navigation button and Delete are clicked with no rows present; afterwards Save with a
    // screen and a key typed in must still add a row.
    for (QPushButton *b : {e->cmdFirst, e->cmdPrevious, e->cmdNext, e->cmdLast, e->cmdDelete})
        QTest::mouseClick(b, Qt::LeftButton);
    e->txtFormName->setText(QStringLiteral("Menu"));
    e->txtFieldName->setText(QStringLiteral("Quit"));
    QTest::mouseClick(e->cmdSave, Qt::LeftButton);
    EXPECT_EQ(rows().size(), 1u);
}
