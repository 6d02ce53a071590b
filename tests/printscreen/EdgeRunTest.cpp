// Envelopes whose lines run past the envelope's or the paper's edge, driven through the print
// screen: the question before a direct run, what prints and what is marked, and the preview.
#include "AddressData.h"

#include "address/EnvelopePicture.h"
#include "platform/docengine/Output.h"
#include "platform/docengine/RecordingEngine.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/PrintOutScreens.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/PrintScreenScreens.h"
#include "printscreen/ReplyCardsTab.h"
#include "printscreen/StyleTab.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace AddressData;

namespace
{

class MenuStandIn : public ui::Form
{
public:
    MenuStandIn() : ui::Form(QStringLiteral("Menu")) { setDesignSize(3000, 2000); }
};

// 48 characters: on a thank-you envelope the line ends far past the envelope's edge.
const QString kPastEnvelope = QStringLiteral("1234 North Lakeshore Boulevard West, Apartment 5");
// Long enough that the paper itself would cut it.
const QString kPastPaper = QStringLiteral("The Old Rectory at the Far End of the Long Lane Behind the Church and the "
                                          "Village Green, Little Hamblecombe-under-Wychwood");

// The print screen over a list "Alpha" of three households, each with one line of its own:
// "Adams, Carl" fits the thank-you envelope, "Brown, Bob" runs past its edge and "Young, Ann"
// past the paper's. The printer is set up and records; the direct printing is used.
class EdgeRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>();
        FastWrites();
        msgs = std::make_unique<ui::ScriptedMessages>();
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        basGlobal::PreviewHouseholds = db::Recordset();
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        printscreen::RegisterScreens(sm);
        printout::RegisterScreens(sm);
        sm.registerScreen(QStringLiteral("Menu"), [] { return new MenuStandIn; });
        print::DefaultPrinter().setBackend(rec);
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 1, RSVPAddress = ? "
                           "WHERE DefaultID = 1"),
            {QStringLiteral("Kim & Lee\r\n8 Rose Ct\r\nSalem, OR 97301")});
        basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
        list = AddList(QStringLiteral("Alpha"));
        const struct {
            const char *name, *first, *last;
            QString street;
        } households[] = {{"Adams, Carl", "Carl", "Adams", QStringLiteral("1 Main St")},
                          {"Brown, Bob", "Bob", "Brown", kPastEnvelope},
                          {"Young, Ann", "Ann", "Young", kPastPaper}};
        for (const auto &h : households) {
            const auto id = AddHousehold({h.street, {}, QStringLiteral("Springfield"), QStringLiteral("IL"),
                                          QStringLiteral("62701"), {}});
            SetHouseholdColumn(id, QStringLiteral("HouseHoldName"), QString::fromLatin1(h.name));
            PutOnList(list, id, {AddMember(id, "Mr.", h.first, h.first, h.last, "M", Head)});
            ids.push_back(id);
        }
    }

    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        basGlobal::PreviewHouseholds = db::Recordset();
        print::DefaultPrinter().setBackend(nullptr);
    }

    // The screen on the thank-you envelopes, as the user chooses them.
    PrintEnvelopes *open()
    {
        auto *f = static_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        QTest::mouseClick(f->OptEnvelopeType[2], Qt::LeftButton);
        EXPECT_TRUE(f->OptEnvelopeType[2]->isChecked());
        return f;
    }

    static void showTab(PrintEnvelopes *f, int tab)
    {
        QTabBar *bar = f->tabPrint->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(f->tabPrint->currentIndex(), tab);
    }

    // Selects every household of the print list with Ctrl+clicks and prints them.
    static void printAll(PrintEnvelopes *f)
    {
        QTreeView *view = f->printList->lstPrint->view();
        for (int r = 0; r < f->printList->lstPrint->ListCount(); ++r)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              view->visualRect(view->model()->index(r, 4)).center());
        QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    }

    // The households whose thank-you envelope the data file holds as printed.
    QStringList marked() const
    {
        db::Recordset rs = basGlobal::DataDb->openSnapshot(
            QStringLiteral("SELECT h.HouseHoldName FROM tblMailListHouseHold AS m JOIN tblHouseHold AS h "
                           "ON h.HouseHoldID = m.HouseHoldID WHERE m.MailListID = ? AND m.ThankYouEnvelopePrinted <> 0 "
                           "ORDER BY h.HouseHoldName"),
            {list});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }

    // The streets that reached the printer in a finished document, in order.
    QStringList printedStreets() const
    {
        QStringList out;
        for (const auto &t : rec->finishedTexts())
            if (t.text == QStringLiteral("1 Main St") || t.text == kPastEnvelope || t.text == kPastPaper)
                out << t.text;
        return out;
    }

    std::unique_ptr<TempAppFolder> folder;
    std::unique_ptr<ui::ScriptedMessages> msgs;
    std::shared_ptr<print::RecordingBackend> rec = std::make_shared<print::RecordingBackend>();
    std::int32_t list = 0;
    std::vector<std::int32_t> ids;
};

const QString kAsked =
    QStringLiteral("The address would be cut at the edge of the paper on 1 envelope, so it is not printed and stays "
                   "unmarked:\r\n    Young, Ann\r\n\r\n"
                   "The address runs past the edge of the envelope on 1 envelope:\r\n    Brown, Bob\r\n\r\n"
                   "A smaller address font (Change Font on Set Envelope Style), a shorter address (Modify This "
                   "Address) or a smaller nudge (Nudge) makes the lines fit.\r\n\r\n"
                   "Print the envelopes that run past the edge anyway?\r\n"
                   "Yes prints them as they are; No leaves them out, unprinted and unmarked.");

} // namespace

TEST_F(EdgeRun, EnvelopesPastTheEdgeAreNamedFirstAndPrintOnlyWhenTheUserSaysSo)
{
    PrintEnvelopes *f = open();
    showTab(f, 1);
    ASSERT_EQ(f->printList->lstPrint->ListCount(), 3);
    const struct {
        ui::Answer answer;
        QStringList streets;
        QStringList marked;
        const char *counter;
        const char *told;
    } cases[] = {
        {ui::Answer::No, {QStringLiteral("1 Main St")}, {QStringLiteral("Adams, Carl")}, "Printed: 1",
         "1 envelope went to the printer \"Recorder\"."},
        {ui::Answer::Yes, {QStringLiteral("1 Main St"), kPastEnvelope},
         {QStringLiteral("Adams, Carl"), QStringLiteral("Brown, Bob")}, "Printed: 2",
         "2 envelopes went to the printer \"Recorder\"."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer == ui::Answer::Yes ? "printed anyway" : "left out");
        rec->clear();
        msgs->shown.clear();
        msgs->answer(c.answer);
        msgs->answer(ui::Answer::OK); // what printed
        const int jobs = rec->finishedJobs();
        printAll(f);
        // One question before anything printed, and after the run what printed.
        ASSERT_EQ(msgs->shown.size(), 2u);
        EXPECT_EQ(msgs->shown[0].text, kAsked);
        EXPECT_EQ(msgs->shown[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(msgs->shown[1].text, QString::fromLatin1(c.told));
        EXPECT_EQ(msgs->unanswered, 0);
        EXPECT_EQ(printedStreets(), c.streets);
        EXPECT_EQ(rec->finishedJobs(), jobs + 1);
        EXPECT_EQ(marked(), c.marked);
        EXPECT_EQ(f->printList->lblCounts->text(), QString::fromLatin1(c.counter));
        QTest::mouseClick(f->printList->imgPrintEnvelopes[0], Qt::LeftButton); // reset the marks
        ASSERT_TRUE(marked().isEmpty());
    }

    // Only the one the paper would cut, chosen alone: told, nothing printed, nothing marked.
    rec->clear();
    msgs->shown.clear();
    const int jobs = rec->finishedJobs();
    QTreeView *view = f->printList->lstPrint->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 4)).center());
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].buttons, ui::Buttons::OK);
    EXPECT_TRUE(msgs->shown[0].text.contains(QStringLiteral("\r\n    Young, Ann\r\n")));
    EXPECT_TRUE(msgs->shown[0].text.endsWith(QStringLiteral("\r\nNothing was printed.")));
    EXPECT_EQ(rec->finishedJobs(), jobs);
    EXPECT_TRUE(rec->texts().empty());
    EXPECT_TRUE(marked().isEmpty());
}

// Shows and hides of the printing notice, with what the printer had then.
class NoticeWatch : public QObject
{
public:
    explicit NoticeWatch(const print::RecordingBackend &rec) : m_rec(rec) { qApp->installEventFilter(this); }
    ~NoticeWatch() override { qApp->removeEventFilter(this); }
    QStringList seen; // "shown at N" / "hidden at N", N the finished pages
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o->objectName() == QLatin1String("NowPrinting") && o->isWidgetType() &&
            static_cast<QWidget *>(o)->isWindow() && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
            seen << QStringLiteral("%1 at %2")
                        .arg(e->type() == QEvent::Show ? QStringLiteral("shown") : QStringLiteral("hidden"))
                        .arg(m_rec.pages().size());
        return false;
    }

private:
    const print::RecordingBackend &m_rec;
};

// While the question asks, the printing notice is off the screen, so none is left half covered
// behind the box; it comes back for the envelopes that print, and stays away once a run that
// prints nothing is over.
TEST_F(EdgeRun, ThePrintingNoticeStepsAsideWhileTheRunAsks)
{
    PrintEnvelopes *f = open();
    showTab(f, 1);
    const struct {
        const char *name;
        std::optional<ui::Answer> answer; // all three chosen and asked; else the one the paper cuts alone
        QStringList seen;
    } cases[] = {
        {"left out", ui::Answer::No, {"shown at 0", "hidden at 0", "shown at 0", "hidden at 1"}},
        {"printed anyway", ui::Answer::Yes, {"shown at 0", "hidden at 0", "shown at 0", "hidden at 2"}},
        {"nothing to print", std::nullopt, {"shown at 0", "hidden at 0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rec->clear();
        msgs->shown.clear();
        bool offDuringQuestion = false;
        msgs->onMessage = [&](const ui::MessageRequest &) {
            if (msgs->shown.size() == 1) { // the run's own box, not the count after it
                const QWidget *notice = ui::ScreenManager::instance().find(QStringLiteral("NowPrinting"));
                offDuringQuestion = notice && !notice->isVisible();
            }
        };
        NoticeWatch watch(*rec);
        if (c.answer) {
            msgs->answer(*c.answer);
            printAll(f);
        } else {
            QTreeView *view = f->printList->lstPrint->view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(2, 4)).center());
            QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
        }
        QCoreApplication::processEvents(); // what a notice that stepped aside left queued
        msgs->onMessage = nullptr;
        EXPECT_TRUE(offDuringQuestion);
        EXPECT_EQ(watch.seen, c.seen);
        EXPECT_FALSE(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting"))->isVisible());
        QTest::mouseClick(f->printList->imgPrintEnvelopes[0], Qt::LeftButton); // reset the marks
    }
}

TEST_F(EdgeRun, AReplyAddressPastTheEdgePrintsOnlyWhenTheUserSaysSoAndOneThePaperCutsNever)
{
    PrintEnvelopes *f = open();
    showTab(f, 3);
    const int before = f->replyCards->txtRSVPsPrinted->text().toInt();
    const struct {
        QString address;
        std::optional<ui::Answer> answer; // asked, and answered so
        int cards; // printed, and said after the run
    } cases[] = {
        {QStringLiteral("Kim & Lee\r\n8 Rose Ct"), std::nullopt, 2},
        {QStringLiteral("Kim & Lee\r\n") + kPastEnvelope, ui::Answer::No, 0},
        {QStringLiteral("Kim & Lee\r\n") + kPastEnvelope, ui::Answer::Yes, 2},
        {QStringLiteral("Kim & Lee\r\n") + kPastPaper, std::nullopt, 0},
    };
    int counted = before;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET RSVPAddress = ? WHERE DefaultID = 1"),
                                   {c.address});
        rec->clear();
        msgs->shown.clear();
        if (c.answer)
            msgs->answer(*c.answer);
        f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("2"));
        QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
        const bool cut = c.address.contains(kPastPaper);
        const bool asked = c.answer || cut;
        ASSERT_EQ(msgs->shown.size(), (asked ? 1u : 0u) + (c.cards > 0 ? 1u : 0u));
        if (asked) {
            EXPECT_EQ(msgs->shown[0].buttons, cut ? ui::Buttons::OK : ui::Buttons::YesNo);
            EXPECT_TRUE(msgs->shown[0].text.contains(cut ? kPastPaper : kPastEnvelope));
        }
        if (c.cards > 0)
            EXPECT_EQ(msgs->shown.back().text, QStringLiteral("2 reply cards went to the printer \"Recorder\"."));
        EXPECT_EQ(rec->pages().size(), std::size_t(c.cards));
        counted += c.cards;
        EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text().toInt(), counted);
    }
}

TEST_F(EdgeRun, ThePreviewShowsWhereALineCrossesTheEdge)
{
    PrintEnvelopes *f = open();
    StyleTab *style = f->style;
    // The households by name: Adams fits, Brown runs past the envelope, Young past the paper.
    ASSERT_TRUE(style->lblDisplayFont->text().contains(QStringLiteral("1 Main St")));
    EXPECT_TRUE(style->lblDisplayFont->crossings().isNull());
    const QImage plain = style->lblDisplayFont->grab().toImage();

    // The warning colour's red, smoothed at the letters' edges, and little else.
    const auto warning = [](const QColor &c) {
        const int red = int(EnvelopePicture::kWarningColor & 0xFF);
        return c.red() > red * 3 / 4 && c.green() < c.red() / 2 && c.blue() < c.red() / 2;
    };
    // The columns of a picture that hold the warning colour, and those that hold dark ink.
    const auto columns = [&](const QImage &image, bool warn) {
        std::vector<int> out;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() < 128)
                    continue; // the tab's ground through the label
                if (warn ? warning(c) : (c.lightness() < 80 && !warning(c))) {
                    out.push_back(x);
                    break;
                }
            }
        return out;
    };
    EXPECT_TRUE(columns(plain, true).empty()) << "a line that fits is marked nowhere";

    for (const QString &street : {kPastEnvelope, kPastPaper}) {
        SCOPED_TRACE(street.toStdString());
        QTest::mouseClick(style->imgMove[1], Qt::LeftButton); // next
        // The caption is still the composed address; the picture marks the crossing.
        EXPECT_TRUE(style->lblDisplayFont->text().contains(street));
        ASSERT_FALSE(style->lblDisplayFont->crossings().isNull());
        const QImage shown = style->lblDisplayFont->grab().toImage();
        const std::vector<int> warn = columns(shown, true), ink = columns(shown, false);
        ASSERT_FALSE(warn.empty());
        ASSERT_FALSE(ink.empty());
        // The address in its own ink stands left of the edge; past it only the warning colour.
        EXPECT_LT(ink.front(), warn.front());
        EXPECT_LE(ink.back(), warn.back());
        EXPECT_GT(warn.back() - warn.front(), shown.width() / 8) << "the part past the edge is marked, not the edge alone";
        // The label stays within the preview's design box.
        EXPECT_LE(style->lblDisplayFont->width(), ui::twips(4935));
        EXPECT_LE(style->lblDisplayFont->height(), ui::twips(2640));
    }

    // Back to a household that fits: the plain caption again.
    QTest::mouseClick(style->imgMove[0], Qt::LeftButton);
    QTest::mouseClick(style->imgMove[0], Qt::LeftButton);
    EXPECT_TRUE(style->lblDisplayFont->crossings().isNull());
    EXPECT_TRUE(columns(style->lblDisplayFont->grab().toImage(), true).empty());
}

namespace
{

// The same screen where a word processor is found: the envelopes print as a document, whose
// page is the envelope, its address at the tab stop 0.3 in + 0.3 of its width in. A fourth
// household, "Cole, Dan", has a line that runs past the edge of a thank-you envelope as the
// direct run places it (from its middle) but ends on the document's page.
class DocumentEdgeRun : public EdgeRun
{
protected:
    void SetUp() override
    {
        EdgeRun::SetUp();
        docengine::SetRecorder(document);
        basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("True"));
        const print::Font times{QStringLiteral("Times New Roman"), 14, false, false};
        // Between the room the direct run leaves (5.75 / 2) and the page's (5.75 - 2.025).
        cole = QStringLiteral("Flat 2, 9 Aster ");
        while (print::textWidthInches(times, cole) < 3.2)
            cole += QLatin1Char('e');
        const auto id = AddHousehold(
            {cole, {}, QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701"), {}});
        SetHouseholdColumn(id, QStringLiteral("HouseHoldName"), QStringLiteral("Cole, Dan"));
        PutOnList(list, id, {AddMember(id, "Mr.", "Dan", "Dan", "Cole", "M", Head)});
        ids.push_back(id);
    }
    void TearDown() override
    {
        docengine::SetRecorder(nullptr);
        EdgeRun::TearDown();
    }
    // The streets on the document's pages, in order.
    QStringList documentStreets() const
    {
        QStringList out;
        for (const auto &job : document->jobs())
            for (const auto &l : job.lines)
                if (l.text == QStringLiteral("1 Main St") || l.text == kPastEnvelope ||
                    l.text == kPastPaper || l.text == cole)
                    out << l.text;
        return out;
    }
    std::shared_ptr<docengine::RecordingEngine> document = std::make_shared<docengine::RecordingEngine>();
    QString cole;
};

} // namespace

TEST_F(DocumentEdgeRun, ThePreviewMarksWhatTheDocumentsPageWouldCutAndTheRunLeavesOutJustThat)
{
    PrintEnvelopes *f = open();
    StyleTab *style = f->style;
    // In name order: Adams fits; Brown and Young run past the page; Cole ends on it.
    const struct {
        const char *household;
        bool marked;
    } preview[] = {{"1 Main St", false}, {"1234 North", true}, {"Flat 2", false}, {"The Old Rectory", true}};
    for (const auto &p : preview) {
        SCOPED_TRACE(p.household);
        ASSERT_TRUE(style->lblDisplayFont->text().contains(QString::fromLatin1(p.household)));
        EXPECT_EQ(!style->lblDisplayFont->crossings().isNull(), p.marked);
        QTest::mouseClick(style->imgMove[1], Qt::LeftButton); // next
    }
    // The direct run would place Cole's line from the envelope's middle, past its edge: the
    // preview says so once the print commands print directly.
    basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
    QTest::mouseClick(style->imgMove[0], Qt::LeftButton); // back to Cole, composed afresh
    ASSERT_TRUE(style->lblDisplayFont->text().contains(cole));
    EXPECT_FALSE(style->lblDisplayFont->crossings().isNull());
    basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("True"));

    // Printed as a document: those the preview marks are named once and left out, unmarked;
    // the others print whole, one line each.
    showTab(f, 1);
    ASSERT_EQ(f->printList->lstPrint->ListCount(), 4);
    msgs->shown.clear();
    printAll(f);
    ASSERT_EQ(msgs->shown.size(), 2u) << "the notice, then what printed";
    EXPECT_EQ(msgs->shown[1].text, QStringLiteral("2 envelopes went to the printer \"Recorder\"."));
    const QString told = msgs->shown[0].text;
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("The address would be cut at the edge of the paper on 2 envelopes")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\r\n    Brown, Bob\r\n    Young, Ann\r\n")))
        << told.toStdString();
    EXPECT_EQ(msgs->shown[0].buttons, ui::Buttons::OK);
    EXPECT_EQ(documentStreets(), (QStringList{QStringLiteral("1 Main St"), cole}));
    EXPECT_EQ(marked(), (QStringList{QStringLiteral("Adams, Carl"), QStringLiteral("Cole, Dan")}));
    EXPECT_TRUE(rec->texts().empty()) << "nothing went the direct way";
}
