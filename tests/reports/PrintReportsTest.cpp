/*
 * Drives the print-reports screen through its buttons, list combo and report list, and checks what
 * each action leaves behind: viewer windows, PDF files in a printouts folder, messages in a
 * scripted message service, rows in the error log, and the list parameter that
 * reportsdriver::PrintParamList reads back. Every test opens a fresh screen through the screen
 * manager. It chooses a list and a report, then presses Preview (imgSave[0]) or Print
 * (imgSave[1]). Print goes through the default printer, whose back end the fixture points at a PDF
 * writer, so a printed report is a file the test can read and compare with the previewed page.
 */
#include "ReportData.h"
#include "ReportsScreenDriver.h"
#include "platform/print/PdfBackend.h"
#include "platform/print/Printer.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "reports/PrintReports.h"
#include "reports/ReportWindow.h"
#include "reports/ReportsScreens.h"
#include "shell/NavigationBar.h"
#include "shell/ShellScreens.h"
#include "shell/TipsBox.h"
#include "store/basErrors.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// The exact warning both buttons give when the chosen list's households have no members, compared
// whole, line breaks included.
const QString kNoNames = QStringLiteral("You can not view this report because there are no names in the list.\r\n"
                                        "Go to the Manage Maillist page and add the names you want\r\n"
                                        "from the left side to the right side.");

// Each test starts from ReportData's sample database. The shell and report screens are registered,
// and the default printer writes PDFs into the app folder's Printouts directory.
class PrintReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &sm = ui::ScreenManager::instance();
        shell::RegisterScreens(sm);
        reports::RegisterScreens(sm);
        // A no-op end handler, so closing the last screen does not end the test run.
        sm.setEndHandler([] {});
        print::DefaultPrinter().setBackend(std::make_shared<print::PdfBackend>(printouts()));
    }
    void TearDown() override
    {
        // The printer back end is shared with the screen code, so it is cleared here before the
        // screens are reset; the next test then never prints to this test's folder.
        print::DefaultPrinter().setBackend(nullptr);
        ui::ScreenManager::instance().resetForTests();
    }

    // Waits for the window to be active because several tests then send focus and keyboard input
    // to it. A failed show or cast yields null, and the EXPECT records it.
    PrintReports *open()
    {
        auto *screen = dynamic_cast<PrintReports *>(ui::ScreenManager::instance().show(QStringLiteral("PrintReports")));
        EXPECT_TRUE(screen && QTest::qWaitForWindowActive(screen));
        return screen;
    }
    // Null when no window of that name is loaded, which is how the tests check that a preview did
    // or did not open.
    static ReportWindow *viewer(const char *name)
    {
        return dynamic_cast<ReportWindow *>(ui::ScreenManager::instance().find(QString::fromLatin1(name)));
    }
    // Sends the press and release straight to the widget at (5, 5), so it works without the window
    // being active and without real mouse input.
    static void click(QWidget *w)
    {
        const QPoint at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(w, &release);
    }
    static void chooseList(PrintReports *s, int row) { reportsdriver::ChooseList(s, row); }
    static void chooseReport(PrintReports *s, const QString &entry) { reportsdriver::ChooseReport(s, entry); }
    // The list parameter that choosing a list writes; the tests use it to see which list a preview
    // or print would use.
    static qint64 printParam() { return reportsdriver::PrintParamList(); }
    QString printouts() const { return data.app.file(QStringLiteral("Printouts")); }
    // Sorted by name, so after one print the new file is compared by count, and the last name is
    // taken as the new one.
    QStringList printedFiles() const
    {
        return QDir(printouts()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    ReportData data;
    ui::ScriptedMessages boxes;
};

} // namespace

TEST_F(PrintReportsTest, LoadListsTheReportsAndTheListsByNameAndWritesTheFirst)
{
    const std::int32_t twin = AddressData::AddList(QStringLiteral("Wedding"));
    PrintReports *s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Vowlist - Print Reports"));
    // The report list opens with nothing selected, so no report is chosen until the user picks
    // one.
    ASSERT_EQ(s->lstReports->count(), 3);
    EXPECT_EQ(s->lstReports->item(0)->text(), QStringLiteral("Mail List"));
    EXPECT_EQ(s->lstReports->item(1)->text(), QStringLiteral("Phone List"));
    EXPECT_EQ(s->lstReports->item(2)->text(), QStringLiteral("Phone List with Address"));
    EXPECT_TRUE(s->lstReports->selectedItems().isEmpty());

    // Lists are sorted by name and duplicates stay: the sample lists plus the added twin "Wedding"
    // give four rows.
    ASSERT_EQ(s->cboMaillists->ListCount(), 4);
    const QStringList names{QStringLiteral("Other"), QStringLiteral("Sample List"), QStringLiteral("Wedding"),
                            QStringLiteral("Wedding")};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(s->cboMaillists->ColumnText(row, 0), names[row]);
    // Column 1 holds each list's identifier; its zero width keeps it out of sight while ColumnText
    // can still read it.
    EXPECT_EQ(s->cboMaillists->ColumnWidth(1), 0);
    EXPECT_EQ(s->cboMaillists->ListIndex(), 0);
    EXPECT_EQ(printParam(), data.other);

    // Each of the two lists named alike writes its own identifier.
    const QSet<qint64> twins{data.list, twin};
    QSet<qint64> written;
    // Rows 2 and 3 are the two "Wedding" lists. Collecting their parameters into a set shows that
    // each row writes its own identifier rather than one found by name.
    for (int row : {2, 3, 1}) {
        chooseList(s, row);
        EXPECT_EQ(s->cboMaillists->ListIndex(), row);
        EXPECT_EQ(QString::number(printParam()), s->cboMaillists->ColumnText(row, 1));
        if (row >= 2)
            written.insert(printParam());
    }
    EXPECT_EQ(written, twins);
    // Row 1 was chosen last, so the parameter holds that row's identifier.
    EXPECT_EQ(printParam(), 14);
}

TEST_F(PrintReportsTest, PreviewShowsTheListChosenAndASecondPreviewOnlyRaisesTheOpenViewer)
{
    // "Aaa" sorts first, so it becomes the list the screen falls back to. The household goes on
    // it, and then its members are copied in by hand so the report has a name to show.
    const std::int32_t first = AddressData::AddList(QStringLiteral("Aaa"));
    AddressData::PutOnList(first, data.abbott, {});
    ReportData::exec(QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) "
                                    "SELECT ?, HouseholdID, MemberID FROM tblMember WHERE HouseholdID = ?"),
                     {first, data.abbott});
    PrintReports *s = open();
    // With "Aaa" first the rows are Aaa, Other, Sample List, Wedding, Wedding.
    chooseList(s, 3); // Wedding
    chooseReport(s, QStringLiteral("Phone List"));
    click(s->imgSave[0]);
    ReportWindow *w = viewer("RptPhoneList");
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Phone Report"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    // The report source is kept so that the second Preview can be shown to reuse it.
    const auto shown = w->CRViewer1->reportSource();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rowCount(), 3);
    EXPECT_EQ(w->CRViewer1->lblPage->text(), QStringLiteral("Page 1 of 1"));
    EXPECT_TRUE(boxes.shown.empty());

    // Back on the screen, another list, Preview again: the open viewer comes to the front
    // with its report.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    chooseList(s, 1); // Other
    EXPECT_EQ(printParam(), data.other);
    click(s->imgSave[0]);
    // A second Preview finds the open viewer by name and only raises it: same window, same source,
    // still three rows although another list is now chosen.
    EXPECT_EQ(viewer("RptPhoneList"), w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->CRViewer1->reportSource(), shown);
    EXPECT_EQ(w->CRViewer1->reportSource()->rowCount(), 3);

    // Closed, and back on the screen: the first list by name is chosen again, and the next
    // preview shows it; the report choice stays.
    w->close();
    EXPECT_FALSE(viewer("RptPhoneList"));
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    // Reactivating the screen after the viewer closed brings the combo back to the first list by
    // name, while the report list keeps its selection.
    EXPECT_EQ(s->cboMaillists->Text(), QStringLiteral("Aaa"));
    EXPECT_EQ(printParam(), first);
    EXPECT_EQ(s->lstReports->currentItem()->text(), QStringLiteral("Phone List"));
    click(s->imgSave[0]);
    ReportWindow *again = viewer("RptPhoneList");
    ASSERT_TRUE(again);
    ASSERT_EQ(again->CRViewer1->reportSource()->rowCount(), 1);
    const QString pdf = data.app.file(QStringLiteral("again.pdf"));
    ASSERT_TRUE(again->CRViewer1->reportSource()->writePdf(pdf));
    EXPECT_TRUE(PageLines(ReadPdfPages(pdf).at(0)).value(1) == QStringLiteral("Aaa"));
}

// For every entry in kReportEntries, the page shown in the viewer is written to a PDF and compared
// line by line with the PDF that Print makes.
TEST_F(PrintReportsTest, PreviewAndPrintOfAnEntryShowTheSameLayout)
{
    PrintReports *s = open();
    chooseList(s, 2);
    for (const ReportEntry &e : kReportEntries) {
        SCOPED_TRACE(e.entry);
        chooseReport(s, QString::fromLatin1(e.entry));
        click(s->imgSave[0]);
        ReportWindow *w = viewer(e.window);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(e.caption));
        EXPECT_EQ(w->layoutName(), QString::fromLatin1(e.layout));
        const QString shownPdf = data.app.file(QString::fromLatin1(e.window) + QStringLiteral(".pdf"));
        ASSERT_TRUE(w->CRViewer1->reportSource()->writePdf(shownPdf));

        const QStringList before = printedFiles();
        // Print adds exactly one file to the printouts folder; with names sorted, that new file is
        // taken as the last entry.
        click(s->imgSave[1]);
        const QStringList after = printedFiles();
        ASSERT_EQ(after.size(), before.size() + 1);
        const QString printed = QDir(printouts()).filePath(after.last());
        // The user is told where the report went.
        QCoreApplication::processEvents();
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_TRUE(boxes.shown.back().text.endsWith(printed));
        // Removed here, so the final check can show that no entry raised any other message.
        boxes.shown.pop_back();
        // The same page, line by line.
        const QStringList shownLines = PageLines(ReadPdfPages(shownPdf).at(0));
        const QStringList printedLines = PageLines(ReadPdfPages(printed).at(0));
        EXPECT_EQ(printedLines, shownLines);
        EXPECT_TRUE(printedLines.join(QLatin1Char(' ')).contains(QStringLiteral("Households: 3")));
        w->close();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PrintReportsTest, AListWithoutNamesGivesTheMessageAndNothingOpensOrPrints)
{
    // A household with no members on a list that sorts first: the screen opens on it, and both
    // buttons must refuse.
    const std::int32_t empty = AddressData::AddList(QStringLiteral("Aaa Empty"));
    AddressData::PutOnList(empty, data.dunn, {}); // a household without members
    PrintReports *s = open();
    ASSERT_EQ(s->cboMaillists->Text(), QStringLiteral("Aaa Empty"));
    // Before any report is chosen, and with one: the same message for both buttons.
    for (bool withReport : {false, true}) {
        if (withReport)
            chooseReport(s, QStringLiteral("Mail List"));
        for (int button : {0, 1}) {
            boxes.shown.clear();
            click(s->imgSave[std::size_t(button)]);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, kNoNames);
            EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
            // The message has no title of its own, so the application title stands in for it.
            EXPECT_EQ(boxes.shown[0].title, ui::ApplicationTitle()); // no title of its own
        }
    }
    EXPECT_FALSE(viewer("RptMaillist"));
    EXPECT_TRUE(printedFiles().isEmpty());

    // A list with names and no report chosen: nothing at all.
    ui::ScreenManager::instance().unload(s);
    // Reopened after unloading, so the report list starts with nothing chosen again.
    s = open();
    chooseList(s, 3); // Wedding
    ASSERT_EQ(s->cboMaillists->Text(), QStringLiteral("Wedding"));
    boxes.shown.clear();
    click(s->imgSave[0]);
    click(s->imgSave[1]);
    // With names but no report chosen, both buttons do nothing at all: no message, no viewer, no
    // file.
    EXPECT_TRUE(boxes.shown.empty());
    for (const ReportEntry &e : kReportEntries)
        EXPECT_FALSE(viewer(e.window));
    EXPECT_TRUE(printedFiles().isEmpty());
}

TEST_F(PrintReportsTest, ATypedNameThatIsNoListIsRefusedOnLeavingAndOnPreview)
{
    PrintReports *s = open();
    chooseList(s, 2);
    chooseReport(s, QStringLiteral("Mail List"));
    s->cboMaillists->setFocus();
    // The heading of the step that holds the focus is drawn bold.
    EXPECT_TRUE(s->lblMailLists->font().bold());
    QLineEdit *edit = s->cboMaillists->comboBox()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Nowhere"));
    // Typed text that matches no list leaves the combo with no row, index -1.
    EXPECT_EQ(s->cboMaillists->ListIndex(), -1);

    // Preview and Print with the typed text: the check runs and nothing opens.
    for (int button : {0, 1}) {
        // Each pass adds a letter, so the button is pressed with text that still matches no list.
        QTest::keyClicks(edit, QStringLiteral("x"));
        boxes.shown.clear();
        click(s->imgSave[std::size_t(button)]);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Invaled Entry"));
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The value you entered is not in the list.\r\n"
                                                      "Please select an item from the list."));
        // After the refusal the combo falls back to row 0 ("Other" here, where no "Aaa" list
        // exists), and the parameter follows it.
        EXPECT_EQ(s->cboMaillists->ListIndex(), 0);
        EXPECT_EQ(printParam(), data.other);
        EXPECT_FALSE(viewer("RptMaillist"));
        EXPECT_TRUE(printedFiles().isEmpty());
        // Puts back the starting state (a real list, then "Nowhere" typed over it) so that the
        // second button meets the same case as the first.
        chooseList(s, 2);
        s->cboMaillists->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Nowhere"));
    }

    // Leaving the combo: the message, the first list, and the focus goes on.
    boxes.shown.clear();
    // Clicking a report entry takes the focus out of the combo; that alone runs the check.
    QTest::mouseClick(s->lstReports->viewport(), Qt::LeftButton, {},
                      s->lstReports->visualItemRect(s->lstReports->item(1)).center());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Invaled Entry"));
    EXPECT_EQ(s->cboMaillists->Text(), QStringLiteral("Other"));
    EXPECT_EQ(printParam(), data.other);
    EXPECT_TRUE(s->lstReports->hasFocus());
    // The heading of the step the focus is in stands bold.
    EXPECT_FALSE(s->lblMailLists->font().bold());
    EXPECT_TRUE(s->lblListReports->font().bold());

    // A typed name that is a list's name counts as choosing it.
    s->cboMaillists->setFocus();
    edit->selectAll();
    // Lowercase text matching "Wedding" is accepted on leaving, with no message, and selects that
    // list's identifier.
    QTest::keyClicks(edit, QStringLiteral("wedding"));
    boxes.shown.clear();
    s->lstReports->setFocus();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(printParam(), data.list);
}

TEST_F(PrintReportsTest, AReportThatCannotBeReadShowsAMessageAndTheScreenGoesOn)
{
    PrintReports *s = open();
    chooseList(s, 2);
    chooseReport(s, QStringLiteral("Phone List with Address"));
    // Dropping the view the phone reports read from makes building the report fail for both
    // buttons.
    ReportData::exec(QStringLiteral("DROP VIEW qryRptPhoneList"), {});
    for (int button : {0, 1}) {
        boxes.shown.clear();
        click(s->imgSave[std::size_t(button)]);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(button == 0 ? QStringLiteral("The report could not be made.")
                                                               : QStringLiteral("The report could not be printed.")))
            << boxes.shown[0].text.toStdString();
        EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
    }
    EXPECT_FALSE(viewer("RptPhoneAddress"));
    EXPECT_TRUE(printedFiles().isEmpty());
    // At least one error-log row per failed press.
    EXPECT_GE(basUtilities::CountRows(QStringLiteral("tblErrorLog"), QStringLiteral("1 = 1")).toInt(), 2);
    EXPECT_TRUE(s->isVisible());
    // The screen still works.
    chooseList(s, 0);
    // Choosing a list still writes the parameter after the failures.
    EXPECT_EQ(printParam(), data.other);
}

TEST_F(PrintReportsTest, APrintThatFailsIsLoggedAlikeFromTheScreenAndFromAViewer)
{
    PrintReports *s = open();
    chooseReport(s, QStringLiteral("Phone List"));
    click(s->imgSave[0]);
    ReportWindow *w = viewer("RptPhoneList");
    ASSERT_TRUE(w);
    // A file where the printouts' folder would be made: no printout can be written.
    QFile blocker(data.app.file(QStringLiteral("blocked")));
    // A plain file named "blocked" keeps "blocked/Printouts" from being made as a folder, so the
    // PDF back end cannot write.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    print::DefaultPrinter().setBackend(
        std::make_shared<print::PdfBackend>(data.app.file(QStringLiteral("blocked/Printouts"))));
    // Reads the newest error-log row as Form, ErrorNumber, ErrorDescription, LineNumber; an empty
    // log gives an empty list, which fails the size check below.
    auto lastLogged = [] {
        basUtilities::OpenDataDb();
        db::Recordset rs = basGlobal::DataDb->openSnapshot(
            QStringLiteral("SELECT Form, ErrorNumber, ErrorDescription, LineNumber FROM tblErrorLog ORDER BY ErrLogID DESC"));
        QStringList row;
        if (!rs.eof())
            for (int i = 0; i < 4; ++i)
                row << rs.field(i).toString();
        return row;
    };
    // The same failing print reached from the screen's Print button and from the open viewer's own
    // print button.
    const struct {
        const char *from;
        std::function<void()> print;
    } paths[] = {
        {"PrintReports", [&] { click(s->imgSave[1]); }},
        {"RptPhoneList", [&] { QTest::mouseClick(w->CRViewer1->btnPrint, Qt::LeftButton); }},
    };
    QStringList said;
    for (const auto &p : paths) {
        SCOPED_TRACE(p.from);
        boxes.shown.clear();
        const int before = basUtilities::CountRows(QStringLiteral("tblErrorLog"), QStringLiteral("1 = 1")).toInt();
        p.print();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("The report could not be printed.\r\n")));
        EXPECT_EQ(basUtilities::CountRows(QStringLiteral("tblErrorLog"), QStringLiteral("1 = 1")).toInt(), before + 1);
        const QStringList row = lastLogged();
        ASSERT_EQ(row.size(), 4);
        EXPECT_EQ(row[0], QString::fromLatin1(p.from));
        // Both paths log the same placeholder number and line, and the form each print was started
        // from.
        EXPECT_EQ(row[1], QStringLiteral("UNK"));
        EXPECT_EQ(row[3], QStringLiteral("XXX"));
        said << row[2];
    }
    EXPECT_FALSE(said[0].isEmpty());
    // The description comes from the printer's failure, so both paths record the same words.
    EXPECT_EQ(said[1], said[0]) << "the printer's own words, alike";
    EXPECT_TRUE(printedFiles().isEmpty());
}

TEST_F(PrintReportsTest, TipsAndPressedPictures)
{
    // The button pictures are copied into the app folder so the pictures can be loaded and
    // swapped.
    for (const char *file : {"btnPrint.gif", "btnPrint_Over.gif", "btnPreview.gif", "btnPreview_Over.gif"})
        QFile::copy(StageDir() + QLatin1Char('/') + QString::fromLatin1(file), data.app.file(QString::fromLatin1(file)));
    PrintReports *s = open();
    const struct {
        QWidget *w;
        const char *key;
    } cases[] = {{s->imgSave[0], "cmdPreview"}, {s->imgSave[1], "cmdPrintReport"}, {s->imgBackGround0, "FormPrintReports"}};
    for (const auto &c : cases) {
        // Hovering each control shows its tip, looked up by that control's key.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), c.w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(c.w, &move);
        EXPECT_EQ(s->txtTips->text(), basErrors::GetTip(QString::fromLatin1(c.key))) << c.key;
        EXPECT_FALSE(s->txtTips->text().isEmpty()) << c.key;
    }
    EXPECT_TRUE(s->imgSave[1]->picturePath().endsWith(QStringLiteral("btnPrint.gif")));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), s->imgSave[1]->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(s->imgSave[1], &press);
    // Pressing Print swaps in the "_Over" picture, and releasing puts the plain one back.
    EXPECT_TRUE(s->imgSave[1]->picturePath().endsWith(QStringLiteral("btnPrint_Over.gif")));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), s->imgSave[1]->mapToGlobal(QPointF(3, 3)),
                        Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(s->imgSave[1], &release);
    EXPECT_TRUE(s->imgSave[1]->picturePath().endsWith(QStringLiteral("btnPrint.gif")));
}

TEST_F(PrintReportsTest, ClosedWhileAViewerIsOpenTheScreenGoesBackToTheMenu)
{
    auto &sm = ui::ScreenManager::instance();
    // Its own close button and the window manager's close alike.
    for (bool systemClose : {false, true}) {
        SCOPED_TRACE(systemClose ? "system close" : "close button");
        PrintReports *s = open();
        chooseList(s, 2);
        chooseReport(s, QStringLiteral("Phone List"));
        click(s->imgSave[0]);
        ReportWindow *w = viewer("RptPhoneList");
        ASSERT_TRUE(w && w->isVisible());
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        // The window manager's close and the screen's own close button must end alike.
        if (systemClose)
            s->close();
        else
            QTest::mouseClick(s->bar->cmdSize[3], Qt::LeftButton);
        // The screen unloads and the menu shows, but the viewer it opened stays loaded.
        EXPECT_FALSE(sm.isLoaded(QStringLiteral("PrintReports")));
        ui::Form *menu = sm.find(QStringLiteral("Menu"));
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->isVisible());
        // The viewer stays open beside the menu.
        EXPECT_EQ(viewer("RptPhoneList"), w);
        w->close();
        // The viewer is closed and the menu hidden, so the second pass starts as the first did.
        sm.hide(QStringLiteral("Menu"));
    }
}

TEST_F(PrintReportsTest, TheStepHeadingsShareOneSizeAndShowWhole)
{
    PrintReports *s = open();
    const QList<QLabel *> headings{s->lblMailLists, s->lblListReports, s->lblPrint};
    const QList<QWidget *> controls{s->cboMaillists, s->lstReports, s->imgSave[0], s->imgSave[1]};
    for (QLabel *h : headings) {
        SCOPED_TRACE(h->text().toStdString());
        // All three headings share the first heading's size, kept between 10 and 18 points.
        EXPECT_EQ(h->font().pointSizeF(), s->lblMailLists->font().pointSizeF());
        EXPECT_GE(h->font().pointSizeF(), 10);
        EXPECT_LE(h->font().pointSizeF(), 18);
        // Bold, as a heading shows while its control has the focus, is the widest it gets.
        QFont bold = h->font();
        // Measured in bold, the widest a heading is drawn, since it turns bold while its step has
        // the focus.
        bold.setBold(true);
        const QFontMetrics fm(bold);
        EXPECT_LE(fm.horizontalAdvance(h->text()), h->contentsRect().width());
        EXPECT_LE(fm.height(), h->contentsRect().height());
        // Each heading lies inside Shape3 and overlaps none of the screen's controls.
        EXPECT_TRUE(s->Shape3->geometry().contains(h->geometry()));
        // No control of the screen lies over it.
        for (QWidget *c : controls)
            EXPECT_FALSE(h->geometry().intersects(c->geometry())) << c->objectName().toStdString();
    }
}

namespace
{
// The report entries that show as chosen: rows whose right end, where no text is drawn, is
// painted otherwise than the list's empty space below its last entry.
QList<int> EntriesShownChosen(QListWidget *list)
{
    // Works from pixels, not from the selection model, so it checks what the user actually sees.
    // It needs empty list space 10 pixels below the last entry to sample the background colour.
    const QImage image = list->viewport()->grab().toImage();
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    const QRgb empty = image.pixel(last.center().x(), last.bottom() + 10);
    QList<int> rows;
    for (int r = 0; r < list->count(); ++r) {
        const QRect row = list->visualItemRect(list->item(r));
        bool marked = false;
        // Scans the rightmost 13 pixel columns of each row, where no entry text is drawn; any
        // pixel off the empty colour counts as a highlight.
        for (int y = row.top(); y <= row.bottom() && !marked; ++y)
            for (int x = row.right() - 12; x <= row.right() && !marked; ++x)
                marked = image.pixel(x, y) != empty;
        if (marked)
            rows << r;
    }
    return rows;
}
} // namespace

// For each way of reaching the report list, the entry drawn as chosen must be exactly the one
// Preview opens, and none when nothing is drawn.
TEST_F(PrintReportsTest, AReportEntryThatShowsAsChosenIsTheOnePreviewed)
{
    // Tab from the combo lands on the report list; focus arriving this way selects nothing.
    auto tabIn = [](PrintReports *s) {
        s->cboMaillists->comboBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(s->lstReports->hasFocus());
    };
    // Clicks the centre of a row; Ctrl toggles that row's selection.
    auto clickEntry = [](PrintReports *s, int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(s->lstReports->viewport(), Qt::LeftButton, keys,
                          s->lstReports->visualItemRect(s->lstReports->item(row)).center());
    };
    const struct {
        const char *what;
        std::function<void(PrintReports *)> act;
        int chosen; // the entry that shows as chosen, -1 for none
    } cases[] = {
        {"nothing done", [](PrintReports *) {}, -1},
        // The keyboard reaching the list chooses nothing yet.
        {"the list entered by Tab", tabIn, -1},
        // The first arrow key chooses the first entry.
        {"entered by Tab, then Down", [&](PrintReports *s) {
             tabIn(s);
             QTest::keyClick(s->lstReports, Qt::Key_Down);
         }, 0},
        {"entered by Tab, then Down twice", [&](PrintReports *s) {
             tabIn(s);
             QTest::keyClick(s->lstReports, Qt::Key_Down);
             QTest::keyClick(s->lstReports, Qt::Key_Down);
         }, 1},
        {"an entry clicked", [&](PrintReports *s) { clickEntry(s, 2); }, 2},
        {"an entry clicked, then the focus moved on", [&](PrintReports *s) {
             clickEntry(s, 1);
             s->cboMaillists->comboBox()->setFocus(Qt::TabFocusReason);
         }, 1},
        {"an entry clicked and clicked again with Ctrl", [&](PrintReports *s) {
             clickEntry(s, 1);
             clickEntry(s, 1, Qt::ControlModifier);
         }, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a fresh screen with list 2 chosen, so earlier cases leave no
        // selection behind.
        PrintReports *s = open();
        chooseList(s, 2);
        c.act(s);
        // Read before Preview, since Preview opens a window that could change the list's focus and
        // look.
        const QList<int> shown = EntriesShownChosen(s->lstReports);
        click(s->imgSave[0]);
        QStringList opened;
        for (const ReportEntry &e : kReportEntries)
            if (viewer(e.window))
                opened << QString::fromLatin1(e.entry);
        EXPECT_EQ(shown, c.chosen < 0 ? QList<int>() : QList<int>{c.chosen});
        ASSERT_LE(shown.size(), 1);
        // The only viewer opened must be the one for the entry drawn as chosen; with none drawn,
        // nothing opens.
        EXPECT_EQ(opened, shown.isEmpty() ? QStringList() : QStringList{s->lstReports->item(shown[0])->text()});
        // Resetting unloads the screen and every viewer, so the next case's check of opened
        // windows starts empty.
        ui::ScreenManager::instance().resetForTests();
    }
}
