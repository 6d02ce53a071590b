// A report's viewer window on a real display under a window manager: keys given through the
// X server, the window's place read from it.
#include "ReportData.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ScreenManager.h"
#include "reports/ReportWindow.h"
#include "reports/ReportsScreens.h"
#include "shell/ShellScreens.h"
#include "support/RealInput.h"
#include "support/XServer.h"
#include "support/Patience.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// X keysyms by name, as the display's key call takes them; kControl is passed as the key held down
// for the Ctrl variants of Home and End.
enum : xcb_keysym_t {
    kHome = 0xff50,
    kLeft = 0xff51,
    kUp = 0xff52,
    kRight = 0xff53,
    kDown = 0xff54,
    kPageUp = 0xff55,
    kPageDown = 0xff56,
    kEnd = 0xff57,
    kControl = 0xffe3,
};

// SetUp needs the xcb platform and a display that can give keys, registers the shell and reports
// screens, and puts 160 households on one list; TearDown resets the screen manager singleton that
// SetUp registered screens on.
class ReportViewerOnDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The keys are given through the X server, so any platform but xcb fails the test here,
        // before any screen opens.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(x.ok() && display.ready()) << "no X display with the test extension";
        auto &sm = ui::ScreenManager::instance();
        shell::RegisterScreens(sm);
        reports::RegisterScreens(sm);
        sm.setEndHandler([] {});
        // Enough households on the list for four pages or more.
        for (int i = 0; i < 160; ++i) {
            // Names are padded to three digits and phone numbers count up from 2065551000; for i =
            // 7 the household is "Guest 007" with number "2065551007".
            const std::int32_t h =
                ReportData::household(QStringLiteral("Guest %1").arg(i, 3, 10, QLatin1Char('0')),
                                      QStringLiteral("206555%1").arg(1000 + i), {}, {});
            AddressData::PutOnList(data.list, h, {ReportData::member(h, QStringLiteral("Pat"))});
        }
    }
    void TearDown() override { ui::ScreenManager::instance().resetForTests(); }

    // EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void; a
    // null result reaches the caller, which asserts on it.
    ReportWindow *openViewer()
    {
        auto *w = dynamic_cast<ReportWindow *>(ui::ScreenManager::instance().show(QStringLiteral("RptPhoneList")));
        EXPECT_TRUE(w && patience::active(w));
        if (w)
            EXPECT_TRUE(patience::waitFor([w] { return w->isMaximized(); }));
        settle(w);
        return w;
    }
    // Until the program has handled all given so far, its queued updates too.
    void settle(QWidget *w)
    {
        if (!w)
            return;
        display.waitUntilRead(w);
        // Two passes: work posted while the first pass handles the keys is delivered only by the
        // second.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Keys go through the display, not QTest, so they reach whichever widget has the keyboard
    // focus; with control set, kControl is held during the key.
    void press(ReportWindow *w, xcb_keysym_t sym, bool control = false)
    {
        if (control)
            display.key(sym, {kControl});
        else
            display.key(sym);
        settle(w);
    }

    static QGraphicsView *view(ReportWindow *w) { return w->CRViewer1->findChild<QGraphicsView *>(); }
    // The page under the middle of the view, counted from 1, found by what the view draws there.
    static int pageAtMiddle(ReportWindow *w)
    {
        QGraphicsView *v = view(w);
        // itemAt gives the topmost item at the viewport's centre, or null when the centre falls
        // off every page, and 0 is then returned.
        QGraphicsItem *hit = v->itemAt(v->viewport()->rect().center());
        if (!hit)
            return 0;
        int page = 1;
        // Each top-level item (one without a parent) whose top lies above the hit item's top adds
        // one; with the centre on the third of pages stacked top to bottom, two pages lie above
        // and the result is 3.
        for (QGraphicsItem *other : v->scene()->items())
            if (!other->parentItem() && other->sceneBoundingRect().top() < hit->sceneBoundingRect().top())
                ++page;
        return page;
    }
    static QString counter(ReportWindow *w) { return w->CRViewer1->lblPage->text(); }
    // The counter's expected text; pageOf(2, 5) gives "Page 2 of 5".
    static QString pageOf(int page, int pages) { return QStringLiteral("Page %1 of %2").arg(page).arg(pages); }

    ReportData data;
    xserver::XServer x;
    realinput::Display display;
};

} // namespace

TEST_F(ReportViewerOnDisplay, KeysPageAndScrollAndTheCounterNamesThePageShown)
{
    ReportWindow *w = openViewer();
    ASSERT_TRUE(w);
    // The steps at the whole-page zoom go as far as page 4, so fewer pages could not show them.
    const int pages = w->CRViewer1->pageCount();
    ASSERT_GE(pages, 4);
    QScrollBar *down = view(w)->verticalScrollBar();
    EXPECT_EQ(counter(w), pageOf(1, pages));

    // At the page's width: a screen at a time, a line at a time, the ends of the report.
    const int screen = down->pageStep();
    press(w, kPageDown);
    EXPECT_EQ(down->value(), down->minimum() + screen);
    press(w, kPageDown);
    EXPECT_EQ(down->value(), down->minimum() + 2 * screen);
    // Two screens down, the counter must name the page under the middle of the view, not only the
    // one whose top is showing.
    EXPECT_EQ(counter(w), pageOf(pageAtMiddle(w), pages));
    press(w, kPageUp);
    EXPECT_EQ(down->value(), down->minimum() + screen);
    const int before = down->value();
    press(w, kDown);
    EXPECT_GT(down->value(), before);
    // Down moves by a line: more than nothing, less than a quarter screen; with a step of 800 the
    // move lies between 1 and 199.
    EXPECT_LT(down->value(), before + screen / 4);
    press(w, kUp);
    EXPECT_EQ(down->value(), before);
    // Ctrl+End and Ctrl+Home reach the bar's ends; the plain End and Home after them must name the
    // same first and last pages.
    press(w, kEnd, true);
    EXPECT_EQ(down->value(), down->maximum());
    EXPECT_EQ(counter(w), pageOf(pages, pages));
    press(w, kHome, true);
    EXPECT_EQ(down->value(), down->minimum());
    EXPECT_EQ(counter(w), pageOf(1, pages));
    press(w, kEnd);
    EXPECT_EQ(counter(w), pageOf(pages, pages));
    press(w, kHome);
    EXPECT_EQ(counter(w), pageOf(1, pages));

    // The whole page, without a scroll bar: every key goes a page on or back.
    QTest::mouseClick(w->CRViewer1->btnFitPage, Qt::LeftButton);
    settle(w);
    EXPECT_FALSE(down->isVisible());
    EXPECT_FALSE(view(w)->horizontalScrollBar()->isVisible());
    EXPECT_EQ(counter(w), pageOf(1, pages));
    // The key, whether Ctrl is held, and the page expected after it, starting from page 1; at the
    // ends the page clamps, so PageDown on the last page and PageUp on the first stay put.
    const struct {
        xcb_keysym_t key;
        bool control;
        int page;
    } steps[] = {{kPageDown, false, 2}, {kPageDown, false, 3}, {kPageUp, false, 2}, {kDown, false, 3},
                 {kRight, false, 4},    {kLeft, false, 3},     {kUp, false, 2},     {kEnd, true, pages},
                 {kPageDown, false, pages}, {kHome, true, 1},  {kPageUp, false, 1}, {kEnd, false, pages}};
    for (const auto &s : steps) {
        press(w, s.key, s.control);
        // Traced after the press so any failure below reports the key's symbol.
        SCOPED_TRACE(s.key);
        EXPECT_EQ(counter(w), pageOf(s.page, pages));
        EXPECT_EQ(pageAtMiddle(w), s.page);
        // The page shown whole (its shadow's outer pixels aside).
        QGraphicsView *v = view(w);
        QGraphicsItem *shown = v->itemAt(v->viewport()->rect().center());
        ASSERT_TRUE(shown);
        const QRect page = v->mapFromScene(shown->sceneBoundingRect()).boundingRect().adjusted(3, 3, -3, -3);
        EXPECT_TRUE(v->viewport()->rect().contains(page))
            << page.x() << "," << page.y() << " " << page.width() << "x" << page.height() << " in "
            << v->viewport()->width() << "x" << v->viewport()->height();
    }
}

// Each zoom button, pressed in turn, must keep the page that was shown under the middle of the
// view, and the counter must name it.
TEST_F(ReportViewerOnDisplay, AfterEveryZoomTheCounterNamesThePageShown)
{
    ReportWindow *w = openViewer();
    ASSERT_TRUE(w);
    const int pages = w->CRViewer1->pageCount();
    const struct {
        const char *what;
        QToolButton *button;
    } zooms[] = {
        {"in", w->CRViewer1->btnZoomIn},       {"in", w->CRViewer1->btnZoomIn},
        {"out", w->CRViewer1->btnZoomOut},     {"out", w->CRViewer1->btnZoomOut},
        {"out", w->CRViewer1->btnZoomOut},     {"whole page", w->CRViewer1->btnFitPage},
        {"in", w->CRViewer1->btnZoomIn},       {"page width", w->CRViewer1->btnFitWidth},
    };
    // Two passes, from page 1 and from page 2, so keeping the page cannot pass merely by going
    // back to the first.
    for (int start : {1, 2}) {
        SCOPED_TRACE(start);
        // Page width first, so each pass starts from the same zoom whatever the last one left.
        QTest::mouseClick(w->CRViewer1->btnFitWidth, Qt::LeftButton);
        settle(w);
        if (start == 2) {
            QTest::mouseClick(w->CRViewer1->btnNext, Qt::LeftButton);
            settle(w);
        }
        EXPECT_EQ(counter(w), pageOf(start, pages));
        for (const auto &z : zooms) {
            SCOPED_TRACE(z.what);
            QTest::mouseClick(z.button, Qt::LeftButton);
            settle(w);
            EXPECT_EQ(counter(w), pageOf(pageAtMiddle(w), pages));
            EXPECT_EQ(pageAtMiddle(w), start) << "the page shown stays in view";
            // A scroll bar only where the page is not shown whole.
            const bool whole = std::string(z.what) == "whole page";
            if (whole) {
                EXPECT_FALSE(view(w)->verticalScrollBar()->isVisible());
            }
        }
    }
}

TEST_F(ReportViewerOnDisplay, ZoomedOutUntilEveryPageShowsWholeTheCounterNamesTheFirst)
{
    ReportWindow *w = openViewer();
    ASSERT_TRUE(w);
    const int pages = w->CRViewer1->pageCount();
    QTest::mouseClick(w->CRViewer1->btnNext, Qt::LeftButton);
    settle(w);
    EXPECT_EQ(counter(w), pageOf(2, pages));
    QGraphicsView *v = view(w);
    // At most 40 zoom-outs, stopping once the vertical range is empty (maximum equal to minimum),
    // which is when every page fits; the cap ends the loop if zooming stops shrinking the report.
    for (int i = 0; i < 40 && v->verticalScrollBar()->maximum() > v->verticalScrollBar()->minimum(); ++i) {
        QTest::mouseClick(w->CRViewer1->btnZoomOut, Qt::LeftButton);
        settle(w);
    }
    ASSERT_EQ(v->verticalScrollBar()->maximum(), v->verticalScrollBar()->minimum()) << "every page in view";
    // Page 2 was shown before zooming out, yet with no scrolling left the counter names page 1.
    EXPECT_EQ(counter(w), pageOf(1, pages));
    // Back at the page's width, the first page from its top.
    QTest::mouseClick(w->CRViewer1->btnFitWidth, Qt::LeftButton);
    settle(w);
    EXPECT_EQ(counter(w), pageOf(1, pages));
    EXPECT_EQ(pageAtMiddle(w), 1);
}

TEST_F(ReportViewerOnDisplay, RestoredFromMaximisedTheViewerLiesWhollyOnTheScreen)
{
    // The display is lower than the viewer's design size with its frame, as a laptop's is.
    ReportWindow *w = openViewer();
    ASSERT_TRUE(w);
    const QRect screen = x.screen();
    ASSERT_FALSE(screen.isEmpty());
    const QRect maximised = x.frameGeometry(w);
    EXPECT_TRUE(screen.contains(maximised));
    // A double click on the title bar, as the user restores it.
    const QPoint title(w->width() / 2, -8);
    // Two clicks in a row, as the double click.
    display.click(w, title);
    display.click(w, title);
    settle(w);
    // The window leaves the maximised state some time after the clicks, so this is polled.
    ASSERT_TRUE(patience::waitFor([w] { return !w->isMaximized(); }));
    // Until the window manager has placed the restored frame.
    QRect frame;
    // Settling inside the poll keeps the program reading X events while the frame is read again
    // until it differs from the maximised one.
    ASSERT_TRUE(patience::waitFor([&] {
        settle(w);
        frame = x.frameGeometry(w);
        return frame != maximised;
    }));
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // Its page still fills it.
    EXPECT_EQ(w->CRViewer1->size(), w->size());
}
