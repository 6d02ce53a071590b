// The printing notices as the X server shows them while a run holds the event loop: the
// window's pixels read back from the display at the moment an envelope reaches the printer (or
// is typed), compared with the window drawn as it should look.
#include "AddressData.h"

#include "platform/docengine/Output.h"
#include "platform/docengine/RecordingEngine.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/NowPrinting.h"
#include "printout/PrintOutScreens.h"
#include "printout/frmPrintOut.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/PrintScreenScreens.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/UserInput.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace AddressData;

namespace
{

constexpr int kHouseholds = 60;

// What the display shows of a window: its pixels read from the X server.
QImage OnScreen(QWidget *window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// How far the screen shows an area as the widget, drawn as it should look, shows it: the share
// of its text's pixels (those that stand out from the colour at the area's corner) shown alike,
// or of the other pixels, whichever is less. A list of a like colour behind does not pass for
// the text.
double ShownAlike(const QImage &screen, const QImage &expected, const QRect &area)
{
    const QRgb ground = expected.pixel(area.topLeft() + QPoint(1, 1));
    auto apart = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    int text = 0, textAlike = 0, rest = 0, restAlike = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const bool alike = x < screen.width() && y < screen.height() && apart(screen.pixel(x, y), want) <= 48;
            if (apart(want, ground) < 90) {
                ++rest;
                restAlike += alike;
            } else {
                ++text;
                textAlike += alike;
            }
        }
    if (text < 100 || rest == 0)
        return 0.0;
    return std::min(double(textAlike) / text, double(restAlike) / rest);
}

// The window drawn as it should look now, as an image of its own size.
QImage Expected(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A printer back end that lets the test look at the screen when an envelope reaches it.
class WatchedPrinter : public print::RecordingBackend
{
public:
    std::function<void(int envelope)> onEnvelope;
    void beginJob(print::Orientation o) override
    {
        RecordingBackend::beginJob(o);
        m_envelopes = 1;
        if (onEnvelope)
            onEnvelope(1);
    }
    void beginPage(print::Orientation o) override
    {
        RecordingBackend::beginPage(o);
        if (onEnvelope)
            onEnvelope(++m_envelopes);
    }

private:
    int m_envelopes = 0;
};

// Time moves on at every reading, so every step of a run is one at which the windows repaint.
class SteppingClock : public sys::Clock
{
public:
    SteppingClock() { sys::setClock(this); }
    ~SteppingClock() override { sys::setClock(nullptr); }
    qint64 nowMs() override { return m_now += 1000; }

private:
    qint64 m_now = 0;
};

class NoticePaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FastWrites();
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        printscreen::RegisterScreens(sm);
        printout::RegisterScreens(sm);
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        basGlobal::PreviewHouseholds = db::Recordset();
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 1 WHERE DefaultID = 1"));
        // First by name, so the screen opens on it.
        const std::int32_t list = AddList(QStringLiteral("AAA Guests"));
        for (int i = 0; i < kHouseholds; ++i) {
            const auto h = AddHousehold({QStringLiteral("%1 Main St").arg(i + 1), {}, QStringLiteral("Springfield"),
                                         QStringLiteral("IL"), QStringLiteral("62701"), {}});
            SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0')));
            PutOnList(list, h, {AddMember(h, "Mr.", "Carl", "Carl", QStringLiteral("Guest"), "M", Head)});
        }
        print::DefaultPrinter().setBackend(printer);
        docengine::SetRecorder(document);
    }
    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        basGlobal::PreviewHouseholds = db::Recordset();
        print::DefaultPrinter().setBackend(nullptr);
        docengine::SetRecorder(nullptr);
    }

    // The print screen on its print tab, every household of the list selected.
    PrintEnvelopes *selectAll()
    {
        auto *f = static_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        QTabBar *bar = f->tabPrint->tabBar();
        userinput::click(bar, bar->tabRect(1).center());
        std::vector<int> rows(std::size_t(f->printList->lstPrint->ListCount()));
        for (int r = 0; r < int(rows.size()); ++r)
            rows[std::size_t(r)] = r;
        f->printList->lstPrint->selectRows(rows);
        EXPECT_EQ(f->printList->lstPrint->ListCount(), kHouseholds);
        return f;
    }

    TempAppFolder folder;
    ui::ScriptedMessages msgs;
    std::shared_ptr<WatchedPrinter> printer = std::make_shared<WatchedPrinter>();
    std::shared_ptr<docengine::RecordingEngine> document = std::make_shared<docengine::RecordingEngine>();
};

} // namespace

TEST_F(NoticePaint, TheDirectRunsNoticeIsOnTheScreenAtTheFirstEnvelopeAndRepaintedWhileTheRunGoesOn)
{
    basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
    SteppingClock clock;
    PrintEnvelopes *f = selectAll();
    ASSERT_FALSE(HasFatalFailure());
    NowPrinting *notice = nullptr;
    QWidget *cover = nullptr;
    double atFirst = -1, whenCovered = -1, afterwards = 0;
    int envelopes = 0;
    printer->onEnvelope = [&](int envelope) {
        envelopes = envelope;
        if (envelope == 1) {
            notice = dynamic_cast<NowPrinting *>(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting")));
            ASSERT_TRUE(notice && notice->isVisible());
            const QRect text = notice->txtMessage->geometry();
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
            afterwards = std::max(afterwards, ShownAlike(OnScreen(notice), Expected(notice), notice->txtMessage->geometry()));
        }
    };
    userinput::click(f->printList->imgPrintEnvelopes[1]);
    EXPECT_EQ(envelopes, kHouseholds);
    EXPECT_GT(atFirst, 0.9) << "the notice's text is painted before the first envelope";
    EXPECT_LT(whenCovered, 0.5) << "the cover took the text off the screen";
    EXPECT_GT(afterwards, 0.9) << "the run lets the notice repaint";
    EXPECT_FALSE(notice && notice->isVisible());
    EXPECT_TRUE(msgs.shown.empty());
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
    EXPECT_TRUE(msgs.shown.empty());
}
