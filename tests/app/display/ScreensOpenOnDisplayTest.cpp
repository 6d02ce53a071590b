// Screens opened from the main menu and the navigation bar as a hand opens them on a desktop
// managed by openbox: shown in the state they had, whatever the window manager and their own
// caption buttons did to them before, and with the keys typed first going to a box, never to
// a caption button. The window manager's states are read back from the X server; clicks and
// keys go through it.
#include "AddressData.h"
#include "guests/CityMaint.h"
#include "guests/EnterAddresses.h"
#include "guests/HouseholdListPanel.h"
#include "guests/HouseholdPanel.h"
#include "platform/ui/CaptionButton.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "reports/PrintReports.h"
#include "shell/basNavigation.h"
#include "store/basGlobal.h"
#include "support/RealHand.h"
#include "support/ShownPixels.h"
#include "support/XServer.h"
#include "support/Patience.h"
#include "ScreensOnDisplay.h"
#include "support/Keysyms.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace AddressData;

namespace
{

class ScreensOpenOnDisplay : public ScreensOnDisplay
{
protected:
    void SetUp() override
    {
        ScreensOnDisplay::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(x.waitForWindowManager()) << "no window manager runs on the display";
        FastWrites();
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        const auto list = AddList(QStringLiteral("AAA Guests"));
        const auto household = AddHousehold({QStringLiteral("1 Main St"), {}, QStringLiteral("Springfield"),
                                             QStringLiteral("IL"), QStringLiteral("62701"), {}});
        SetHouseholdColumn(household, QStringLiteral("HouseHoldName"), QStringLiteral("Smith"));
        PutOnList(list, household, {AddMember(household, "Mr.", "Carl", "Carl", QStringLiteral("Smith"), "M", Head)});
    }

    static QWidget *child(ui::Form *screen, const char *array, int index)
    {
        auto *w = screen->findChild<QWidget *>(basNavigation::ControlName(array, index));
        EXPECT_NE(w, nullptr) << array << index;
        return w;
    }
    // Waits until the window manager has the window on the screen, placed where the program
    // believes it is, with the keyboard, and the program has heard it.
    void settle(QWidget *w)
    {
        EXPECT_TRUE(patience::waitFor([&] { return x.managed(w) && x.viewable(w) && x.wmState(w) == 1; }))
            << qPrintable(w->objectName()) << " WM_STATE " << x.wmState(w);
        EXPECT_TRUE(patience::exposed(w));
        EXPECT_TRUE(patience::waitFor([&] { return x.geometry(w).topLeft() == w->mapToGlobal(QPoint()); }));
        EXPECT_TRUE(display.waitForFocus(w));
        // The program hears of its activation a moment after the display gives it; what has
        // the focus then is what the checks read.
        patience::waitFor([] { return QApplication::focusWidget() != nullptr; });
    }
    ui::Form *showMenu()
    {
        ui::Form *menu = ui::ScreenManager::instance().show(QStringLiteral("Menu"));
        EXPECT_NE(menu, nullptr);
        if (menu)
            settle(menu);
        return menu;
    }
    // A screen opened by a picture of the main menu or of a screen's navigation bar, as the
    // window manager then has it: its state given (normal or minimised) once it has mapped it.
    ui::Form *openFromMenu(ui::Form *from, const char *name, int picture)
    {
        hand.press(child(from, "picButton", picture));
        ui::Form *f = ui::ScreenManager::instance().find(QString::fromLatin1(name));
        EXPECT_NE(f, nullptr) << name;
        if (!f)
            return nullptr;
        EXPECT_TRUE(patience::waitFor([&] { return f->isVisible() && (x.wmState(f) == 1 || x.wmState(f) == 3); }))
            << name << " WM_STATE " << x.wmState(f);
        return f;
    }
    // Back to the main menu by the screen's own picture: the screen is taken off the display.
    ui::Form *backToMenu(ui::Form *screen)
    {
        hand.press(child(screen, "picButton", 4));
        ui::Form *menu = ui::ScreenManager::instance().find(QStringLiteral("Menu"));
        EXPECT_TRUE(menu && patience::waitFor([&] { return menu->isVisible(); }));
        EXPECT_TRUE(patience::waitFor([&] { return !x.viewable(screen) && x.wmState(screen) != 1 && x.wmState(screen) != 3; }))
            << "WM_STATE " << x.wmState(screen);
        if (menu)
            settle(menu);
        return menu;
    }
    void minimiseByItsButton(ui::Form *screen)
    {
        hand.press(child(screen, "cmdSize", 0));
        ASSERT_TRUE(patience::waitFor([&] { return x.wmState(screen) == 3 && !x.viewable(screen); }))
            << "WM_STATE " << x.wmState(screen);
    }
    bool maximised(QWidget *w)
    {
        return x.hasState(w, "_NET_WM_STATE_MAXIMIZED_VERT") && x.hasState(w, "_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    xserver::XServer x;
    ui::ScriptedMessages msgs;
    realinput::Hand hand{display};
};

struct Opened {
    const char *name;
    int picture; // the main menu's picture that opens it
};
const Opened kCaptionScreens[] = {{"EnterAddresses", 0}, {"PrintEnvelopes", 2}, {"PrintReports", 3}};

// Minimised by its own caption button and brought back by the window manager (a task bar's
// click), then left for the main menu: every later opening, from the menu or from another
// screen's navigation bar, shows the screen in the state it had (normal or maximised).
TEST_F(ScreensOpenOnDisplay, AScreenMinimisedByItsOwnButtonOpensShownEveryLaterTime)
{
    for (const Opened &o : kCaptionScreens)
        for (const bool wasMaximised : {false, true}) {
            SCOPED_TRACE(std::string(o.name) + (wasMaximised ? ", maximised" : ", normal"));
            ui::Form *menu = showMenu();
            ASSERT_TRUE(menu);
            ui::Form *screen = openFromMenu(menu, o.name, o.picture);
            ASSERT_TRUE(screen);
            settle(screen);
            if (wasMaximised) {
                hand.press(child(screen, "cmdSize", 2));
                ASSERT_TRUE(patience::waitFor([&] { return maximised(screen); }));
                settle(screen);
            }
            minimiseByItsButton(screen);
            x.activateFromTaskBar(screen);
            ASSERT_TRUE(patience::waitFor([&] { return x.wmState(screen) == 1 && x.viewable(screen); }));
            // Back as it was on the display and to the program, as a user sees it before going on.
            ASSERT_TRUE(patience::waitFor(
                [&] { return maximised(screen) == wasMaximised && screen->isMaximized() == wasMaximised; }));
            settle(screen);
            for (const bool fromBar : {false, true}) {
                SCOPED_TRACE(fromBar ? "from the mail lists' navigation bar" : "from the main menu");
                menu = backToMenu(screen);
                ASSERT_TRUE(menu);
                ui::Form *from = menu;
                if (fromBar) {
                    from = openFromMenu(menu, "MailLists", 1);
                    ASSERT_TRUE(from);
                    settle(from);
                }
                ASSERT_EQ(openFromMenu(from, o.name, o.picture), screen);
                EXPECT_EQ(x.wmState(screen), 1) << "opened minimised";
                EXPECT_FALSE(x.hasState(screen, "_NET_WM_STATE_HIDDEN"));
                EXPECT_TRUE(patience::waitFor([&] { return x.viewable(screen); }));
                EXPECT_FALSE(screen->isMinimized());
                EXPECT_FALSE(from->isVisible());
                EXPECT_EQ(maximised(screen), wasMaximised);
                settle(screen);
                if (wasMaximised) {
                    EXPECT_TRUE(patience::waitFor([&] { return x.geometry(screen) == x.workArea(); }))
                        << "not filling the work area";
                }
                // Restore and maximise show as the state is.
                EXPECT_EQ(child(screen, "cmdSize", 1)->isVisible(), wasMaximised);
                EXPECT_EQ(child(screen, "cmdSize", 2)->isVisible(), !wasMaximised);
            }
            if (wasMaximised) {
                hand.press(child(screen, "cmdSize", 1));
                ASSERT_TRUE(patience::waitFor([&] { return !maximised(screen); }));
                settle(screen);
            }
            screen->hide();
        }
}

// A screen the program hides while it is minimised (a way out taken by code) opens shown.
TEST_F(ScreensOpenOnDisplay, AScreenHiddenWhileMinimisedOpensShown)
{
    auto &sm = ui::ScreenManager::instance();
    for (const Opened &o : kCaptionScreens) {
        SCOPED_TRACE(o.name);
        ui::Form *screen = openFromMenu(showMenu(), o.name, o.picture);
        ASSERT_TRUE(screen);
        settle(screen);
        minimiseByItsButton(screen);
        sm.hide(QString::fromLatin1(o.name));
        ASSERT_TRUE(patience::waitFor([&] { return x.wmState(screen) != 3; }));
        ASSERT_EQ(openFromMenu(showMenu(), o.name, o.picture), screen);
        EXPECT_EQ(x.wmState(screen), 1) << "opened minimised";
        EXPECT_FALSE(screen->isMinimized());
        settle(screen);
        screen->hide();
    }
}

// How many pixels of the button's inner ring, one pixel in from its edge, the display shows in
// the ink of its glyph: where a focus mark stands.
int inkOnRing(QPushButton *b)
{
    const QImage shown = shownpixels::OnScreen(b->window());
    const QRect r(b->mapTo(b->window(), QPoint()), b->size());
    const QColor ink = b->palette().color(QPalette::ButtonText);
    int n = 0;
    for (int px = r.left() + 1; px < r.right(); ++px)
        for (int py = r.top() + 1; py < r.bottom(); ++py) {
            const bool ring = px <= r.left() + 2 || px >= r.right() - 2 || py <= r.top() + 2 || py >= r.bottom() - 2;
            if (!ring || px >= shown.width() || py >= shown.height())
                continue;
            const QColor c = shown.pixelColor(px, py);
            n += std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 90;
        }
    return n;
}

bool onCaptionButton()
{
    return qobject_cast<ui::CaptionButton *>(QApplication::focusWidget()) != nullptr;
}

// Opened afresh, a screen has the focus in its first box in tab order (none on the main menu,
// which has no box): a space typed first, and the keys of the trial on the entry
// screen (Tab and space, two Tabs and space), leave the screen as it was.
TEST_F(ScreensOpenOnDisplay, KeysTypedOnAFreshScreenActOnNoCaptionButton)
{
    auto &sm = ui::ScreenManager::instance();
    struct Fresh {
        const char *name;
        int picture; // -1: the main menu itself
        std::function<QWidget *(ui::Form *)> firstBox; // nullptr: no control
        std::vector<std::vector<xcb_keysym_t>> keys;
    };
    const std::vector<std::vector<xcb_keysym_t>> space{{kSpace}};
    const Fresh screens[] = {
        // First: unloading the menu unloads every screen, which asks about what was typed.
        {"Menu", -1, [](ui::Form *) -> QWidget * { return nullptr; }, space},
        {"EnterAddresses", 0, [](ui::Form *f) -> QWidget * { return static_cast<EnterAddresses *>(f)->list->cboABC; },
         {{kSpace}, {kTab, kSpace}, {kTab, kTab, kSpace}}},
        // Its load puts the focus in the list's name itself.
        {"MailLists", 1, [](ui::Form *f) -> QWidget * { return f->findChild<QWidget *>(QStringLiteral("txtListName")); },
         space},
        {"PrintEnvelopes", 2, [](ui::Form *f) -> QWidget * { return f->findChild<QWidget *>(QStringLiteral("tabPrint")); },
         space},
        {"PrintReports", 3, [](ui::Form *f) -> QWidget * { return static_cast<PrintReports *>(f)->cboMaillists; }, space},
        // Its first box, not the Close and Delete buttons before it in the tab order.
        {"CityMaint", 5, [](ui::Form *f) -> QWidget * { return static_cast<CityMaint *>(f)->txtCity; }, space},
    };
    for (const Fresh &s : screens)
        for (const auto &keys : s.keys) {
            SCOPED_TRACE(std::string(s.name) + ", " + std::to_string(keys.size()) + " keys");
            sm.unload(QString::fromLatin1(s.name));
            ui::Form *menu = showMenu();
            ASSERT_TRUE(menu);
            ui::Form *screen = s.picture < 0 ? menu : openFromMenu(menu, s.name, s.picture);
            ASSERT_TRUE(screen);
            settle(screen);
            QWidget *first = s.firstBox(screen);
            QWidget *focus = QApplication::focusWidget();
            if (first)
                EXPECT_TRUE(focus && (focus == first || first->isAncestorOf(focus)))
                    << "focus on " << qPrintable(focus ? focus->objectName() + QLatin1Char(' ') + QLatin1String(focus->metaObject()->className()) : QStringLiteral("none"));
            else
                EXPECT_TRUE(!focus || focus == screen) << "focus on " << qPrintable(focus->objectName());
            for (xcb_keysym_t k : keys) {
                hand.key(screen, k);
                if (QWidget *popup = QApplication::activePopupWidget())
                    hand.key(popup, 0xff1b); // a list the space opened closes again
            }
            EXPECT_FALSE(onCaptionButton());
            EXPECT_EQ(sm.find(QString::fromLatin1(s.name)), screen) << "closed";
            EXPECT_TRUE(screen->isVisible());
            EXPECT_EQ(x.wmState(screen), 1) << "minimised";
            EXPECT_FALSE(maximised(screen));
            EXPECT_FALSE(screen->isMinimized() || screen->isMaximized());
            screen->hide();
        }
}

// Tab goes through every box before it reaches the caption buttons, and a caption button that
// holds the focus shows it on the display, however the focus came there.
TEST_F(ScreensOpenOnDisplay, ACaptionButtonHoldingTheFocusShowsIt)
{
    auto &sm = ui::ScreenManager::instance();
    for (const Opened &o : kCaptionScreens) {
        SCOPED_TRACE(o.name);
        sm.unload(QString::fromLatin1(o.name));
        ui::Form *screen = openFromMenu(showMenu(), o.name, o.picture);
        ASSERT_TRUE(screen);
        settle(screen);
        auto *minimise = qobject_cast<QPushButton *>(child(screen, "cmdSize", 0));
        auto *maximise = qobject_cast<QPushButton *>(child(screen, "cmdSize", 2));
        ASSERT_TRUE(minimise && maximise);
        const int bare = inkOnRing(minimise);
        QSet<QWidget *> boxes;
        for (int tabs = 0; tabs < 80 && !onCaptionButton(); ++tabs) {
            boxes.insert(QApplication::focusWidget());
            hand.key(screen, kTab);
        }
        ASSERT_EQ(QApplication::focusWidget(), minimise) << "the first caption button the Tab reaches";
        for (QWidget *w : screen->findChildren<QWidget *>()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(screen) && !w->focusProxy() &&
                !qobject_cast<ui::CaptionButton *>(w) && w->window() == screen) {
                EXPECT_TRUE(boxes.contains(w)) << "not reached before the caption buttons: " << qPrintable(w->objectName());
            }
        }
        EXPECT_TRUE(patience::waitFor([&] { return inkOnRing(minimise) >= bare + 8; }))
            << "no focus mark: " << inkOnRing(minimise) << " ink pixels, " << bare << " without the focus";
        hand.key(screen, kTab);
        ASSERT_EQ(QApplication::focusWidget(), maximise);
        EXPECT_TRUE(patience::waitFor([&] { return inkOnRing(maximise) >= bare + 8 && inkOnRing(minimise) < bare + 4; }));
        // Maximised by its button, the restore button takes the focus, marked.
        hand.key(screen, kSpace);
        ASSERT_TRUE(patience::waitFor([&] { return maximised(screen); }));
        settle(screen);
        auto *restore = qobject_cast<QPushButton *>(child(screen, "cmdSize", 1));
        ASSERT_EQ(QApplication::focusWidget(), restore);
        EXPECT_TRUE(patience::waitFor([&] { return inkOnRing(restore) >= bare + 8; }));
        hand.key(screen, kSpace);
        ASSERT_TRUE(patience::waitFor([&] { return !maximised(screen); }));
        settle(screen);
        screen->hide();
    }
}

// A press on a disabled box leaves no control with the focus; the screen keeps none when it
// comes back to the front after another window had it, so a space typed then does nothing.
TEST_F(ScreensOpenOnDisplay, AScreenComesBackToTheFrontWithNoControlFocusedWhenItHadNone)
{
    auto &sm = ui::ScreenManager::instance();
    auto *entry = static_cast<EnterAddresses *>(openFromMenu(showMenu(), "EnterAddresses", 0));
    ASSERT_TRUE(entry);
    settle(entry);
    ASSERT_FALSE(entry->household->txtHouseholdName->isEnabled());
    hand.press(entry->household->txtHouseholdName);
    ASSERT_FALSE(QApplication::focusWidget() && QApplication::focusWidget() != entry);
    // The main menu in front, the entry screen behind it, then a click on its background.
    ui::Form *menu = sm.show(QStringLiteral("Menu"));
    settle(menu);
    QWidget *background = entry->findChild<QWidget *>(QStringLiteral("imgBackGround0"));
    ASSERT_TRUE(background);
    QPoint bare(-1, -1);
    const QRect menuArea(menu->mapToGlobal(QPoint()), menu->size());
    for (int px = 12; px < entry->width() && bare.x() < 0; px += 8)
        for (int py = 12; py < entry->height() && bare.x() < 0; py += 8)
            if (entry->childAt(px, py) == background && !menuArea.contains(entry->mapToGlobal(QPoint(px, py))))
                bare = QPoint(px, py);
    ASSERT_GE(bare.x(), 0) << "no background beside the main menu";
    hand.press(background, background->mapFrom(entry, bare));
    settle(entry);
    EXPECT_FALSE(onCaptionButton());
    hand.key(entry, kSpace);
    EXPECT_EQ(x.wmState(entry), 1) << "minimised";
    EXPECT_FALSE(entry->isMinimized());
    EXPECT_TRUE(entry->isVisible());
}

} // namespace
