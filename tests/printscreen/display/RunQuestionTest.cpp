// The printing windows while a run asks the user something, on a display with a window manager:
// the real message box, answered by a click through the X server. The printing notice is off the
// display while the box is up and back, painted, once the envelopes go to the printer; a window
// whose run ends at the box does not come back. Neither window offers a close box to click.
#include "PrintScreenOnDisplay.h"

#include "printout/NowPrinting.h"
#include "printout/frmPrintOut.h"
#include "support/RealInput.h"
#include "support/ShownPixels.h"
#include "support/XServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

namespace
{

using namespace shownpixels;

constexpr int kHouseholds = 12;
// On a thank-you envelope this street runs far past the envelope's edge, not the paper's.
const QString kPastEnvelope = QStringLiteral("1234 North Lakeshore Boulevard West, Apartment 5");

class RunQuestion : public PrintScreenOnDisplay
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hand.ready()) << "no X display with the test extension";
        ASSERT_TRUE(x.waitForWindowManager());
        setUpList(kHouseholds);
        // The real boxes, answered by the hand.
        ui::UseDialogBoxes();
        ui::setMessages(nullptr);
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [this] { lookForABox(); });
        watch.start();
    }
    void TearDown() override
    {
        watch.stop();
        ui::setMessages(&msgs);
        PrintScreenOnDisplay::TearDown();
    }

    // What the display showed while each box was up, and the box's text; each box is answered
    // by a click on its button (Yes where it has one).
    struct Box {
        QString text;
        std::vector<bool> runWindowsShown; // NowPrinting, frmPrintOut, as the X server had them
    };
    void lookForABox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_answering || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        m_answering = box;
        Box seen{box->text(), {}};
        for (const char *name : {"NowPrinting", "frmPrintOut"}) {
            QWidget *w = ui::ScreenManager::instance().find(QString::fromLatin1(name));
            seen.runWindowsShown.push_back(w && w->isVisible() && x.viewable(w));
        }
        boxes.push_back(seen);
        QAbstractButton *answer = box->button(QMessageBox::Yes);
        if (!answer)
            answer = box->button(QMessageBox::Ok);
        ASSERT_NE(answer, nullptr);
        ASSERT_TRUE(hand.waitUntilOnTop(answer));
        hand.click(answer);
    }

    // The print screen on the thank-you envelopes, every household selected, one of them past
    // the envelope's edge.
    PrintEnvelopes *thankYouAll()
    {
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE tblHouseHold SET HomeStreetAddress = ? WHERE HouseHoldName = 'Guest 03'"),
            {kPastEnvelope});
        PrintEnvelopes *f = showOn(1);
        userinput::click(f->OptEnvelopeType[2]);
        EXPECT_TRUE(f->OptEnvelopeType[2]->isChecked());
        std::vector<int> rows;
        for (int r = 0; r < f->printList->lstPrint->ListCount(); ++r)
            rows.push_back(r);
        f->printList->lstPrint->selectRows(rows);
        return f;
    }

    realinput::Display hand;
    xserver::XServer x;
    QTimer watch;
    std::vector<Box> boxes;

private:
    QPointer<QMessageBox> m_answering;
};

} // namespace

TEST_F(RunQuestion, TheDirectRunsNoticeIsOffTheDisplayWhileAskedAndBackPaintedWhileItPrints)
{
    basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
    SteppingClock clock;
    PrintEnvelopes *f = thankYouAll();
    ASSERT_FALSE(HasFatalFailure());
    NowPrinting *notice = nullptr;
    bool offersClose = true, framed = true;
    double painted = 0;
    printer->onEnvelope = [&](int envelope) {
        notice = dynamic_cast<NowPrinting *>(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting")));
        if (!notice || !notice->isVisible())
            return;
        if (envelope == 1) {
            offersClose = x.allows(xcb_window_t(notice->winId()), "_NET_WM_ACTION_CLOSE");
            framed = x.frameGeometry(notice) != x.geometry(notice);
            // Where a close box would stand: a hand's click there does nothing to the run.
            hand.click(notice, QPoint(notice->width() - 8, 8));
        }
        if (envelope == kHouseholds) {
            const QRect text = notice->txtMessage->geometry().united(notice->lblCaption->geometry());
            painted = ShownAlike(OnScreen(notice), Expected(notice), text);
        }
    };
    userinput::click(f->printList->imgPrintEnvelopes[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.size() == 2 && !QApplication::activeModalWidget(); }, 20000))
        << boxes.size() << " boxes";
    // The question, with the notice off the display; then the run's end.
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("runs past the edge of the envelope"))) << boxes[0].text.toStdString();
    EXPECT_FALSE(boxes[0].runWindowsShown[0]) << "the notice stood behind the question";
    EXPECT_EQ(boxes[1].text, QStringLiteral("%1 envelopes went to the printer \"Recorder\".").arg(kHouseholds));
    EXPECT_FALSE(boxes[1].runWindowsShown[0]);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(offersClose) << "the window manager offers a close for the notice";
    EXPECT_FALSE(framed) << "the window manager framed the notice with a title bar";
    EXPECT_GT(painted, 0.9) << "the notice is back and painted while the envelopes print";
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: %1").arg(kHouseholds));
}

TEST_F(RunQuestion, ThePrintOutWindowIsOffTheDisplayWhileItsRunSaysWhyItStopsAndDoesNotComeBack)
{
    basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("True"));
    // A nudge that pushes the address onto a second page: the page check stops the run.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET ThankYouAddressNudgeTop = 1.9"));
    PrintEnvelopes *f = thankYouAll();
    ASSERT_FALSE(HasFatalFailure());
    bool offersClose = true, framed = true;
    int shownAfterTheBox = 0;
    const auto shown = QObject::connect(&ui::ScreenManager::instance(), &ui::ScreenManager::screenShown, [&](ui::Form *form) {
        auto *out = qobject_cast<frmPrintOut *>(form);
        if (!out)
            return;
        QObject::connect(out->ProgressBar1, &QProgressBar::valueChanged, out, [&, out](int value) {
            if (value != 1)
                return;
            offersClose = x.allows(xcb_window_t(out->winId()), "_NET_WM_ACTION_CLOSE");
            framed = x.frameGeometry(out) != x.geometry(out);
        });
        struct Shows : QObject {
            int *count;
            bool eventFilter(QObject *, QEvent *e) override
            {
                *count += e->type() == QEvent::Show;
                return false;
            }
        };
        auto *shows = new Shows;
        shows->setParent(out);
        shows->count = &shownAfterTheBox;
        out->installEventFilter(shows);
    });
    userinput::click(f->printList->imgPrintEnvelopes[1]);
    QObject::disconnect(shown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.empty() && !QApplication::activeModalWidget(); }, 20000));
    ASSERT_EQ(boxes.size(), 1u) << "nothing printed, so no count";
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("There was a problem compiling your list."))) << boxes[0].text.toStdString();
    EXPECT_FALSE(boxes[0].runWindowsShown[1]) << "the print-out window stood behind the message";
    EXPECT_EQ(shownAfterTheBox, 0) << "the window came back after its run had ended";
    EXPECT_FALSE(offersClose) << "the window manager offers a close for the print-out window";
    EXPECT_FALSE(framed);
    EXPECT_TRUE(document->jobs().empty());
    EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("frmPrintOut")));
}
