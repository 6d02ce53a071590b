// The printing notices as the X server shows them while a run holds the event loop: the
// window's pixels read back from the display at the moment an envelope reaches the printer (or
// is typed), compared with the window drawn as it should look.
#include "PrintScreenOnDisplay.h"

#include "printout/NowPrinting.h"
#include "printout/frmPrintOut.h"
#include "support/ShownPixels.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTextEdit>

namespace
{

// Sixty envelopes leave many later ones at which the repainted notice can be caught after the
// cover is gone.
constexpr int kHouseholds = 60;

using namespace shownpixels;

class NoticePaint : public PrintScreenOnDisplay
{
protected:
    void SetUp() override { setUpList(kHouseholds); }
};

} // namespace

TEST_F(NoticePaint, TheDirectRunsNoticeIsOnTheScreenAtTheFirstEnvelopeAndRepaintedWhileTheRunGoesOn)
{
    // False chooses the direct run with the notice window; the second test uses True for the
    // print-out window.
    basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
    SteppingClock clock;
    PrintEnvelopes *f = selectAll();
    ASSERT_FALSE(HasFatalFailure());
    NowPrinting *notice = nullptr;
    QWidget *cover = nullptr;
    // Starting at -1 makes the first check fail if envelope 1 never arrives; afterwards is a
    // running maximum over the later envelopes.
    double atFirst = -1, whenCovered = -1, afterwards = 0;
    int envelopes = 0;
    printer->onEnvelope = [&](int envelope) {
        envelopes = envelope;
        if (envelope == 1) {
            notice = dynamic_cast<NowPrinting *>(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting")));
            ASSERT_TRUE(notice && notice->isVisible());
            const QRect text = notice->txtMessage->geometry();
            // Only the message text's rectangle is compared, giving a likeness score that is
            // checked against 0.9.
            atFirst = ShownAlike(OnScreen(notice), Expected(notice), text);
            // Another window over the notice and gone again: the display has lost its pixels.
            cover = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
            cover->setAttribute(Qt::WA_DeleteOnClose);
            cover->setStyleSheet(QStringLiteral("background: black"));
            cover->setGeometry(notice->geometry());
            cover->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(cover));
            cover->close();
            whenCovered = ShownAlike(OnScreen(notice), Expected(notice), text);
        } else if (notice) {
            // The maximum is taken, so one repainted envelope is enough to pass.
            afterwards = std::max(afterwards, ShownAlike(OnScreen(notice), Expected(notice), notice->txtMessage->geometry()));
        }
    };
    // The whole run happens inside this click, so every value the callback recorded is set by the
    // time it returns.
    userinput::click(f->printList->imgPrintEnvelopes[1]);
    EXPECT_EQ(envelopes, kHouseholds);
    EXPECT_GT(atFirst, 0.9) << "the notice's text is painted before the first envelope";
    EXPECT_LT(whenCovered, 0.5) << "the cover took the text off the screen";
    EXPECT_GT(afterwards, 0.9) << "the run lets the notice repaint";
    EXPECT_FALSE(notice && notice->isVisible());
    ASSERT_EQ(msgs.shown.size(), 1u) << "only what printed is said";
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("%1 envelopes went to the printer \"Recorder\".").arg(kHouseholds));
}

TEST_F(NoticePaint, TheDocumentRunsWindowShowsItsStatusAndProgressFromTheFirstEnvelopeOn)
{
    basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("True"));
    SteppingClock clock;
    PrintEnvelopes *f = selectAll();
    ASSERT_FALSE(HasFatalFailure());
    double statusAtFirst = -1, barAtFirst = -1, barAtLast = -1;
    // The bar drawn at a value, as the screen shows it once painted at that value.
    auto barAt = [](QProgressBar *bar, int value) {
        QProgressBar twin;
        twin.setRange(bar->minimum(), bar->maximum());
        twin.setValue(value);
        twin.setTextVisible(bar->isTextVisible());
        twin.setPalette(bar->palette());
        twin.setFont(bar->font());
        twin.resize(bar->size());
        return twin.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The connection is kept so that it can be removed at 747, before the locals it captures go
    // out of scope.
    const auto shown = QObject::connect(&ui::ScreenManager::instance(), &ui::ScreenManager::screenShown, [&](ui::Form *form) {
        auto *out = qobject_cast<frmPrintOut *>(form);
        if (!out)
            return;
        QObject::connect(out->ProgressBar1, &QProgressBar::valueChanged, out, [&, out](int value) {
            // The envelope of this value is about to be typed: what was painted so far shows.
            if (value != 1 && value != kHouseholds)
                return;
            const QImage screen = OnScreen(out);
            const QRect bar = out->ProgressBar1->geometry();
            // valueChanged to n comes before envelope n is typed, so the screen should still show
            // n - 1: an empty bar at value 1 and 59 at value 60.
            const double barShown =
                ShownAlike(screen.copy(bar), barAt(out->ProgressBar1, value - 1), QRect(QPoint(), bar.size()));
            if (value == 1) {
                statusAtFirst = ShownAlike(screen, Expected(out), out->lblStatus->geometry());
                barAtFirst = barShown;
            } else {
                barAtLast = barShown;
            }
        });
    });
    userinput::click(f->printList->imgPrintEnvelopes[1]);
    QObject::disconnect(shown);
    ASSERT_EQ(document->jobs().size(), 1u);
    EXPECT_GT(statusAtFirst, 0.9) << "\"Merging data...\" is painted before the first envelope";
    EXPECT_GT(barAtFirst, 0.9) << "the empty bar is painted before the first envelope";
    EXPECT_GT(barAtLast, 0.9) << "the bar shows the envelopes typed before the last";
    ASSERT_EQ(msgs.shown.size(), 1u) << "only what printed is said";
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("%1 envelopes went to the printer \"Recorder\".").arg(kHouseholds));
}
