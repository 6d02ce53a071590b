// The program as a user drives it on a display: its own start-up on a fresh program folder,
// three households typed in, a new mail list, their outside envelopes printed by both paths
// into PDF files that are read back, and two replies recorded.
#include "app/Program.h"
#include "guests/EnterAddresses.h"
#include "guests/HouseholdListPanel.h"
#include "guests/HouseholdPanel.h"
#include "guests/MemberPanel.h"
#include "guests/ListTree.h"
#include "guests/MailLists.h"
#include "platform/sys/Clock.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TreeView.h"
#include "printout/PrinterSetup.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/RepliesTab.h"
#include "shell/Menu.h"
#include "shell/NavigationBar.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"
#include "support/Patience.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace
{

using namespace userinput;

// One guest household as the test types it in, together with the envelope lines its printout must
// show.
struct Household {
    QString name, street, city, state, zip;
    struct Member {
        const char *prefix, *first, *sex, *relationship;
    };
    std::vector<Member> members;
    // The outside envelope's lines, as the formal style with the address composes them.
    QStringList lines;
};

// The households are in order of name, the order the print list and storedMarks use, so household
// i is printed on page i. Two share Seattle, so the new-city questions come only once for that
// city. Their members add up to 5 people on 3 envelopes.
const std::vector<Household> kHouseholds = {
    {"Abbott", "12 Pine Street", "Seattle", "WA", "98101",
     {{"Mr.", "John", "M", "Head of House"}, {"Mrs.", "Mary", "F", "Head of House"}},
     {"Mr. and Mrs. John Abbott", "12 Pine Street", "Seattle, WA 98101"}},
    {"Baker", "40 Oak Avenue", "Portland", "OR", "97201",
     {{"Dr.", "Ann", "F", "Head of House"}},
     {"Dr. Ann Baker", "40 Oak Avenue", "Portland, OR 97201"}},
    {"O'Brien", "7 Elm Court", "Seattle", "WA", "98101",
     {{"Mr.", "Sean", "M", "Head of House"}, {"Mrs.", "Kate", "F", "Head of House"}},
     {"Mr. and Mrs. Sean O'Brien", "7 Elm Court", "Seattle, WA 98101"}},
};

// The lines of a PDF page: its words grouped by their baseline, left to right.
QStringList PageLines(const PdfPage &page)
{
    std::map<long, std::vector<const PdfWord *>> rows;
    for (const PdfWord &w : page.words)
        rows[std::lround(w.yMax)].push_back(&w);
    QStringList lines;
    for (auto &[y, words] : rows) {
        // Within a line, words are ordered by their left edge before being joined with single
        // spaces.
        std::sort(words.begin(), words.end(), [](const PdfWord *a, const PdfWord *b) { return a->xMin < b->xMin; });
        QStringList texts;
        for (const PdfWord *w : words)
            texts << w->text;
        lines << texts.join(QLatin1Char(' '));
    }
    return lines;
}

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test prints for real, so it runs only when print jobs cannot reach a physical
        // printer.
        if (!QPrinterInfo::defaultPrinterName().isEmpty())
            GTEST_SKIP() << "a default printer is installed: the envelopes would go to paper";
        ASSERT_TRUE(folder.isValid());
        // A fresh program folder as the install makes it, without a data file yet and, to
        // begin with, without the word processor's registry key.
        for (const QFileInfo &f : QDir(StageDir()).entryInfoList(QDir::Files)) {
            const QString name = f.fileName();
            // Leaves out executables, the word processor's registry file, the instance lock and
            // every data file except the empty one. The start-up then has to make Data.mdb itself
            // and finds no word processor.
            if (f.isExecutable() || name == QLatin1String("registry.ini") || name == QLatin1String("Vowlist.lock") ||
                (name.startsWith(QLatin1String("Data")) && name != QLatin1String("Data_Empty.mdb")))
                continue;
            ASSERT_TRUE(QFile::copy(f.filePath(), file(name))) << name.toStdString();
        }
        // Points the program's folder lookups at the temporary folder for the whole test.
        basUtilities::SetAppFolderForTests(folder.path());
        ui::ScreenManager::instance().resetForTests();
        // Any request to end the program is counted instead of carried out; the test expects none.
        ui::ScreenManager::instance().setEndHandler([this] { ++ended; });
    }

    void TearDown() override
    {
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler(nullptr);
        // Carries out deletions queued with deleteLater, which would otherwise wait for an event
        // loop turn that may never come.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (basGlobal::DataDb)
            basGlobal::DataDb->close();
        if (basGlobal::TipsDb)
            basGlobal::TipsDb->close();
        basUtilities::SetAppFolderForTests(QString());
    }

    QString file(const QString &name) const { return folder.filePath(name); }

    // Finds a loaded screen by name and casts it to its type. A missing or unexposed screen is
    // recorded as a failure, but the pointer is still returned, null when missing, for the caller
    // to check.
    template <class T> T *screen(const char *name)
    {
        auto *f = dynamic_cast<T *>(ui::ScreenManager::instance().find(QString::fromLatin1(name)));
        EXPECT_NE(f, nullptr) << name;
        if (f) {
            EXPECT_TRUE(patience::exposed(f)) << name;
        }
        return f;
    }

    // Queries through the program's own DataDb connection, so it sees what the screens saved.
    db::Value value(const QString &sql, const db::Params &params = {})
    {
        basUtilities::OpenDataDb();
        return basGlobal::DataDb->queryValue(sql, params);
    }

    // Given the box count taken before an action, returns only the titles of the boxes shown
    // since.
    QStringList boxTitles(std::size_t from = 0) const
    {
        QStringList t;
        for (std::size_t i = from; i < msgs.shown.size(); ++i)
            t << msgs.shown[i].title;
        return t;
    }

    QStringList printouts() const
    {
        // Sorted by name so two listings can be compared.
        return QDir(file(QStringLiteral("Printouts"))).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    // The one PDF file a print run added to the printouts.
    QString newPrintout(const QStringList &before) const
    {
        // Files present now but absent from the earlier listing. Any count other than one is a
        // failure; with none, an empty path comes back.
        QStringList added;
        for (const QString &f : printouts())
            if (!before.contains(f))
                added << f;
        EXPECT_EQ(added.size(), 1) << added.join(QLatin1Char(' ')).toStdString();
        return added.isEmpty() ? QString() : file(QStringLiteral("Printouts/") + added.first());
    }

    // Each household's envelope on its own page, in the list's order, and no other one's name.
    void expectEnvelopePages(const QString &pdf, double width, double height)
    {
        // Page sizes are given in inches and compared in points (× 72), within half a point.
        SCOPED_TRACE(pdf.toStdString());
        const std::vector<PdfPage> pages = ReadPdfPages(pdf);
        ASSERT_EQ(pages.size(), kHouseholds.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const QStringList lines = PageLines(pages[i]);
            SCOPED_TRACE(lines.join(QStringLiteral(" | ")).toStdString());
            EXPECT_NEAR(pages[i].width, width * 72, 0.5);
            EXPECT_NEAR(pages[i].height, height * 72, 0.5);
            // Each expected line must be found after the one before it. A missing line gives -1,
            // which is never greater than the previous position, so it fails too.
            int at = -1;
            for (const QString &line : kHouseholds[i].lines) {
                const int found = int(lines.indexOf(line));
                EXPECT_GT(found, at) << "line in its place: " << line.toStdString();
                at = found;
            }
            // No other household's name may appear on this page.
            for (std::size_t other = 0; other < kHouseholds.size(); ++other)
                if (other != i) {
                    EXPECT_FALSE(lines.join(QLatin1Char(' ')).contains(kHouseholds[other].name));
                }
        }
    }

    // The households' printed marks of the outside envelope, as stored, in the list's order.
    QString storedMarks(std::int32_t list)
    {
        // One character per household, ordered by name: 'X' when its outside envelope is marked
        // printed, '-' otherwise. For example, "X-X".
        return value(QStringLiteral("SELECT group_concat(m, '') FROM (SELECT CASE WHEN lh.OutsideEnvelopePrinted <> 0 "
                                    "THEN 'X' ELSE '-' END AS m FROM tblMailListHouseHold lh JOIN tblHouseHold h "
                                    "ON h.HouseHoldID = lh.HouseholdID WHERE lh.MailListID = ? "
                                    "ORDER BY h.HouseHoldName)"),
                     {list})
            .toString();
    }

    static QString shownMarks(PrintEnvelopes *f)
    {
        QString marks;
        // A printed row shows "   X" in column 1; any other text counts as unprinted.
        for (int r = 0; r < f->printList->lstPrint->ListCount(); ++r)
            marks += f->printList->lstPrint->ColumnText(r, 1) == QLatin1String("   X") ? QLatin1Char('X') : QLatin1Char('-');
        return marks;
    }

    static void clickTab(QTabWidget *tabs, int tab)
    {
        // Clicks the centre of the tab as a user would, then asserts the tab really changed.
        QTabBar *bar = tabs->tabBar();
        click(bar, bar->tabRect(tab).center());
        ASSERT_EQ(tabs->currentIndex(), tab);
    }

    static void clickListRow(ui::ColumnList *list, int row, Qt::KeyboardModifiers keys = {})
    {
        // Clicks the centre of the row's column 1 cell; keys such as Shift extend the selection.
        QTreeView *view = list->view();
        click(view->viewport(), view->visualRect(view->model()->index(row, 1)).center(), keys);
    }

    void startTheProgram();
    void enterHouseholds();
    std::int32_t makeTheList();

    // Removed with the fixture, together with the printouts and the data file made inside it.
    QTemporaryDir folder;
    ui::ScriptedMessages msgs;
    sys::FastClock clock; // the start-up's pauses take no time
    int ended = 0;
};

// Runs the real start-up on the fresh folder. With no word processor it offers the printer set-up,
// which is driven through to its end, and the test then checks what that leaves behind.
void EndToEnd::startTheProgram()
{
    auto &sm = ui::ScreenManager::instance();
    sys::InstanceLock lock(folder.path());
    ASSERT_TRUE(app::Prepare(lock));
    // No word processor: the start offers the printer set-up, which is gone through to its end.
    msgs.answer(ui::Answer::Yes);
    // Answers are queued in the order the boxes come: Yes to the set-up question, then this OK.
    msgs.answer(ui::Answer::OK); // where the test envelope went
    bool wizardDone = false;
    // Watches every screen that is shown, but acts only on the printer set-up.
    const auto wizard = QObject::connect(&sm, &ui::ScreenManager::screenShown, [&](ui::Form *f) {
        auto *w = qobject_cast<PrinterSetup *>(f);
        if (!w)
            return;
        // Runs the clicks from the event loop once the showing is done, not inside the signal, and
        // waits until the Next button is visible before clicking.
        QTimer::singleShot(0, w, [w, &wizardDone] {
            ASSERT_TRUE(patience::waitFor([w] { return w->cmdNext->isVisible(); }));
            // A picture of the feed, the test envelope, "Yes" it printed well, Finished.
            click(w->cmdNext);
            click(w->U[7]);
            click(w->cmdNext);
            click(w->cmdNext);
            click(w->optPrintOK[0], QPoint(6, w->optPrintOK[0]->height() / 2));
            click(w->cmdNext);
            click(w->cmdNext);
            wizardDone = true;
        });
    });
    sm.show(QStringLiteral("Splash"));
    // Start-up is over once the menu is loaded and visible.
    ASSERT_TRUE(patience::waitFor([&] { return sm.isLoaded(QStringLiteral("Menu")) && sm.find(QStringLiteral("Menu"))->isVisible(); }));
    // Disconnected so that screens shown later are not watched.
    QObject::disconnect(wizard);
    EXPECT_TRUE(wizardDone);
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("Splash")));
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("PrinterSetup")));
    // Exactly two boxes: the set-up question, then the note saying where the test envelope went.
    EXPECT_EQ(boxTitles(), (QStringList{QStringLiteral("Printer setup needed"), basGlobal::AppTitle}));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Data.mdb"))));
    EXPECT_TRUE(value(QStringLiteral("SELECT PrintWizardWasRun FROM SystemDefaults")).toBool());
    // The wizard's test envelope went to the printer object: with no printer, a PDF file in
    // the program folder, and the user was told where.
    const QStringList files = printouts();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(ReadPdfPages(file(QStringLiteral("Printouts/") + files.first())).size(), 1u);
    EXPECT_TRUE(msgs.shown.back().text.endsWith(file(QStringLiteral("Printouts/") + files.first())));
}

void EndToEnd::enterHouseholds()
{
    // The menu's first picture button opens address entry.
    auto *menu = screen<Menu>("Menu");
    ASSERT_NE(menu, nullptr);
    click(menu->picButton[0]);
    auto *entry = screen<EnterAddresses>("EnterAddresses");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible());
    // The window is made active so typed keys reach it.
    entry->activateWindow();
    ASSERT_TRUE(patience::active(entry));
    QStringList knownCities;
    for (const Household &h : kHouseholds) {
        SCOPED_TRACE(h.name.toStdString());
        // The box count before this household, so only the boxes it raises are checked at the end.
        const std::size_t boxes = msgs.shown.size();
        // Starts a new household, which must leave the focus in the name box.
        click(entry->imgSave[4]);
        ASSERT_TRUE(entry->household->txtHouseholdName->hasFocus());
        typeInto(entry->household->txtHouseholdName, h.name);
        typeInto(entry->household->txtAddress, h.street);
        // Only the first household in a city raises the city questions. The answers are queued
        // before the city is typed, because leaving the city box asks them.
        if (!knownCities.contains(h.city)) {
            // A new city: added with its state and ZIP code as the boxes ask.
            msgs.answer(ui::Answer::Yes);
            msgs.answerInput(h.state);
            msgs.answerInput(h.zip);
            knownCities << h.city;
        }
        // The Tab after the city must fill in the state from the city.
        typeInto(entry->household->cboCity->comboBox()->lineEdit(), h.city);
        pressTab();
        EXPECT_EQ(entry->household->txtState->text(), h.state);
        typeInto(entry->household->cboZip->comboBox()->lineEdit(), h.zip);
        pressTab();
        // Saving gives the household its ID, which the database checks below use.
        click(entry->imgSave[0]);
        const std::int32_t id = entry->txtHouseholdID->text().toInt();
        ASSERT_GT(id, 0);
        for (const Household::Member &m : h.members) {
            typeInto(entry->member->cboPrefix->comboBox()->lineEdit(), QString::fromLatin1(m.prefix));
            typeInto(entry->member->txtFirstName, QString::fromLatin1(m.first));
            typeInto(entry->member->txtSex, QString::fromLatin1(m.sex));
            typeInto(entry->member->cboRelationship->comboBox()->lineEdit(), QString::fromLatin1(m.relationship));
            pressTab(); // leaving the relationship saves the member
        }
        EXPECT_EQ(value(QStringLiteral("SELECT HouseHoldName || '|' || HomeStreetAddress || '|' || HomeCity || '|' || "
                                       "HomeState || '|' || HomeZip FROM tblHouseHold WHERE HouseHoldID = ?"),
                        {id})
                      .toString(),
                  QStringList({h.name, h.street, h.city, h.state, h.zip}).join(QLatin1Char('|')));
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMember WHERE HouseholdID = ? AND LastName = ?"),
                        {id, h.name})
                      .toInt(),
                  long(h.members.size()));
        EXPECT_EQ(entry->member->grdMembers->Rows(), int(h.members.size()));
        QStringList expectedBoxes;
        // Whatever boxes appeared for this household, the only one allowed is a single New City
        // box.
        if (msgs.shown.size() > boxes)
            expectedBoxes << QStringLiteral("New City");
        EXPECT_EQ(boxTitles(boxes), expectedBoxes);
    }
    // Every queued answer was used, so each new city really was asked about.
    EXPECT_EQ(msgs.unanswered, 0);
}

std::int32_t EndToEnd::makeTheList()
{
    auto *entry = screen<EnterAddresses>("EnterAddresses");
    // Button 1 on the entry screen's navigation bar opens the mail lists in its place.
    click(entry->findChild<NavigationBar *>()->picButton[1]);
    auto *lists = screen<MailLists>("MailLists");
    if (!lists)
        return 0;
    EXPECT_TRUE(lists->isVisible());
    EXPECT_FALSE(entry->isVisible());
    // New list, name typed, then save; the saved list becomes the current one and gets an ID.
    click(lists->imgSave[2]);
    typeInto(lists->txtListName, QStringLiteral("Wedding Guests"));
    click(lists->imgSave[0]);
    EXPECT_EQ(lists->cboMailLists->currentText(), QStringLiteral("Wedding Guests"));
    const std::int32_t list = lists->txtMaillistID->text().toInt();
    EXPECT_GT(list, 0);
    for (const Household &h : kHouseholds) {
        // Finds the household by its name in the left tree.
        QTreeWidgetItem *node = nullptr;
        for (int i = 0; i < lists->TreeView1->topLevelItemCount(); ++i)
            if (lists->TreeView1->topLevelItem(i)->text(0) == h.name)
                node = lists->TreeView1->topLevelItem(i);
        EXPECT_NE(node, nullptr) << h.name.toStdString();
        if (!node)
            continue;
        // The Yes is queued for the question the double-click raises, before the click is made.
        msgs.answer(ui::Answer::Yes);
        lists->TreeView1->scrollToItem(node);
        doubleClick(lists->TreeView1->viewport(), lists->TreeView1->visualItemRect(node).center());
        EXPECT_EQ(msgs.shown.back().text,
                  QStringLiteral("Would you like to include the %1 family in this list?").arg(h.name));
    }
    EXPECT_EQ(lists->TreeView2->topLevelItemCount(), int(kHouseholds.size()));
    // 2 + 1 + 2 members give 5 people on 3 envelopes.
    EXPECT_EQ(lists->lblCountEnvelopes->text(), QStringLiteral("There are 5 people and 3 envelopes in this list."));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblMailListMember WHERE MailListID = ?"), {list}).toInt(), 5);
    EXPECT_EQ(msgs.unanswered, 0);
    return list;
}

TEST_F(EndToEnd, FromAFreshStartToPrintedEnvelopesAndReplies)
{
    startTheProgram();
    // The helpers' ASSERTs return only from the helpers, so a fatal failure is checked for here
    // before going on.
    if (HasFatalFailure())
        return;
    enterHouseholds();
    if (HasFatalFailure())
        return;
    const std::int32_t list = makeTheList();
    ASSERT_GT(list, 0);

    // The print screen, reached from the mail lists, on the new list.
    auto *lists = screen<MailLists>("MailLists");
    // Button 2 on the mail lists' bar opens the print screen.
    click(lists->bar->picButton[2]);
    auto *print = screen<PrintEnvelopes>("PrintEnvelopes");
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isVisible());
    // Picking the list by name must set the screen's list ID to the new list.
    ASSERT_TRUE(chooseFromList(print->cboMaillists, QStringLiteral("Wedding Guests")));
    ASSERT_EQ(print->txtMailListID->text().toInt(), list);
    ASSERT_TRUE(print->OptEnvelopeType[0]->isChecked()) << "outside envelopes";
    clickTab(print->tabPrint, 1);
    ASSERT_EQ(print->printList->lstPrint->ListCount(), 3);
    // Rows come in order of name, and the name column begins with two spaces.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(print->printList->lstPrint->ColumnText(r, 4), QStringLiteral("  ") + kHouseholds[r].name);
    EXPECT_EQ(shownMarks(print), QStringLiteral("---"));
    EXPECT_EQ(print->printList->lblCounts->text(), QStringLiteral("Printed: 0"));
    EXPECT_EQ(print->printList->lblTotal->text(), QStringLiteral("TOTAL: 3"));

    // The direct path: the three rows chosen by the mouse, printed into a PDF file.
    clickListRow(print->printList->lstPrint, 0);
    clickListRow(print->printList->lstPrint, 2, Qt::ShiftModifier);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(print->printList->lstPrint->Selected(r)) << r;
    QStringList before = printouts();
    const std::size_t boxes = msgs.shown.size();
    // The OK is queued for the box that closes the run; processEvents then lets the run's queued
    // work finish before the file is looked for.
    msgs.answer(ui::Answer::OK); // where the envelopes went, once the run is done
    click(print->printList->imgPrintEnvelopes[1]);
    QCoreApplication::processEvents();
    const QString direct = newPrintout(before);
    expectEnvelopePages(direct, 11, 8.5); // letter paper, turned as the set-up found
    EXPECT_EQ(shownMarks(print), QStringLiteral("XXX"));
    EXPECT_EQ(storedMarks(list), QStringLiteral("XXX"));
    EXPECT_EQ(print->printList->lblCounts->text(), QStringLiteral("Printed: 3"));

    // The marks reset, then the document path once the word processor is found: the rows
    // chosen by "select unprinted", printed as a document of envelope-sized pages.
    click(print->printList->imgPrintEnvelopes[0]);
    EXPECT_EQ(shownMarks(print), QStringLiteral("---"));
    EXPECT_EQ(storedMarks(list), QStringLiteral("---"));
    EXPECT_EQ(print->printList->lblCounts->text(), QStringLiteral("Printed: 0"));
    // The registry file makes the word processor found, so the next print takes the document path.
    ASSERT_TRUE(QFile::copy(StageDir() + QStringLiteral("/registry.ini"), file(QStringLiteral("registry.ini"))));
    // Select unprinted picks all three rows now that every mark is reset.
    click(print->printList->imgPrintEnvelopes[2]);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(print->printList->lstPrint->Selected(r)) << r;
    before = printouts();
    msgs.answer(ui::Answer::OK);
    click(print->printList->imgPrintEnvelopes[1]);
    QCoreApplication::processEvents();
    // The print-out screen must not be left loaded once the document path is done.
    EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("frmPrintOut")));
    const QString document = newPrintout(before);
    expectEnvelopePages(document, 8.75, 5.75);
    // The document is also written to po.ame in the program folder, with the same pages.
    expectEnvelopePages(file(QStringLiteral("po.ame")), 8.75, 5.75);
    EXPECT_EQ(shownMarks(print), QStringLiteral("XXX"));
    EXPECT_EQ(storedMarks(list), QStringLiteral("XXX"));
    EXPECT_EQ(print->printList->lblCounts->text(), QStringLiteral("Printed: 3"));
    // Both runs went through without a question, each saying where its printout is.
    EXPECT_EQ(boxTitles(boxes), (QStringList{basGlobal::AppTitle, basGlobal::AppTitle}));
    // Guarded so the indexing cannot go past the end when the count is wrong.
    if (msgs.shown.size() == boxes + 2) {
        EXPECT_TRUE(msgs.shown[boxes].text.endsWith(direct));
        EXPECT_TRUE(msgs.shown[boxes + 1].text.endsWith(document));
    }

    // Two replies by digit keys on the reply tab, and the totals they give.
    clickTab(print->tabPrint, 2);
    // The reply tab lists the same three households.
    ASSERT_EQ(print->replies->lstRSVP->ListCount(), 3);
    clickListRow(print->replies->lstRSVP, 0);
    // A digit key records that many people replying for the selected row: 2 for Abbott, 1 for
    // O'Brien.
    QTest::keyClick(print->replies->lstRSVP->view(), Qt::Key_2);
    clickListRow(print->replies->lstRSVP, 2);
    QTest::keyClick(print->replies->lstRSVP->view(), Qt::Key_1);
    EXPECT_EQ(print->replies->lstRSVP->ColumnText(0, 2), QStringLiteral("2  "));
    EXPECT_EQ(print->replies->lstRSVP->ColumnText(0, 3), QStringLiteral("X"));
    EXPECT_EQ(print->replies->lstRSVP->ColumnText(1, 3), QString());
    EXPECT_EQ(print->replies->lstRSVP->ColumnText(2, 2), QStringLiteral("1  "));
    const QStringList totals = {print->replies->txtTotalInvitations->text(), print->replies->txtTotalPeopleInvited->text(),
                                print->replies->txtRSVPsReturned->text(), print->replies->txtPercentRSVP->text(),
                                print->replies->txtRSVPTotalPeople->text()};
    // 3 invitations to 5 people; 2 of the 3 replied, which is 66.67%; and 2 + 1 = 3 people are
    // coming.
    EXPECT_EQ(totals, (QStringList{"3", "5", "2", "66.67%", "3"}));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(a, ',') FROM (SELECT h.HouseHoldName || ':' || lh.RSVPcount || ':' "
                                   "|| lh.ysnRSVP AS a FROM tblMailListHouseHold lh JOIN tblHouseHold h ON h.HouseHoldID "
                                   "= lh.HouseholdID WHERE lh.MailListID = ? ORDER BY h.HouseHoldName)"),
                    {list})
                  .toString(),
              QStringLiteral("Abbott:2:1,Baker:0:0,O'Brien:1:1"));
    // No error logged and no end requested anywhere in the run.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblErrorLog")).toInt(), 0);
    EXPECT_EQ(msgs.unanswered, 0);
    EXPECT_EQ(ended, 0);
}

} // namespace
