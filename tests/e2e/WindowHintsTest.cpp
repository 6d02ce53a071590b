// What each window of the program tells the window manager, read back from the X server while
// a window manager (openbox) manages the windows: the functions and decorations it offers
// (_MOTIF_WM_HINTS), whether it can be resized (WM_NORMAL_HINTS) and what the window manager
// then allows (_NET_WM_ALLOWED_ACTIONS).
#include "address/frmModifyAddress.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printout/PrinterSetup.h"
#include "printout/frmPrintOut.h"
#include "shell/BusyNotice.h"
#include "shell/basHelp.h"
#include "support/ProgramScreens.h"
#include "support/XServer.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

namespace
{

// Motif hints: flags, functions, decorations.
constexpr std::uint32_t kMwmFunctions = 1, kMwmDecorations = 2;
constexpr std::uint32_t kFuncAll = 1, kFuncMinimize = 8, kFuncMaximize = 16, kFuncClose = 32;
constexpr std::uint32_t kDecorAll = 1, kDecorMinimize = 32, kDecorMaximize = 64;
// WM_NORMAL_HINTS flags.
constexpr std::uint32_t kMinSize = 16, kMaxSize = 32;

using xserver::XServer;

enum class Kind {
    Fixed,     // one size, no minimise or maximise
    Sizeable,  // sized, minimised and maximised by the user
    Frameless, // no frame: the screen draws its own caption buttons
    Notice,    // no frame and nothing to close it by: it goes when its work is done
};
enum class Close { Offered, None, Either };

struct Expected {
    Kind kind;
    Close close = Close::Either;
};

// Waits until the window manager manages the window (it then lists the allowed actions) and
// checks what the window offers.
void checkWindow(XServer &x, QWidget *w, const Expected &e)
{
    ASSERT_TRUE(w && w->isVisible());
    const auto id = xcb_window_t(w->winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !x.property(id, "_NET_WM_ALLOWED_ACTIONS").empty(); }, 10000))
        << "the window manager did not manage the window";
    const auto mwm = x.property(id, "_MOTIF_WM_HINTS");
    ASSERT_GE(mwm.size(), 3u);
    const std::uint32_t flags = mwm[0], functions = mwm[1], decorations = mwm[2];
    if (e.kind == Kind::Frameless) {
        EXPECT_TRUE(flags & kMwmDecorations);
        EXPECT_EQ(decorations, 0u);
        return;
    }
    if (e.kind == Kind::Notice) {
        // No title bar, so no close box: the window manager puts no frame round it and offers
        // no close (Alt+F4 included), no resizing, no minimise or maximise.
        for (const char *action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MINIMIZE",
                                   "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            EXPECT_FALSE(x.allows(id, action)) << action;
        const auto extents = x.property(id, "_NET_FRAME_EXTENTS");
        EXPECT_EQ(extents, std::vector<std::uint32_t>(4, 0u)) << "a frame round the notice";
        EXPECT_EQ(x.frameGeometry(w), x.geometry(w));
        // Its caption stands in a strip along its own top instead.
        auto *caption = w->findChild<QLabel *>(QStringLiteral("lblCaption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), w->windowTitle());
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->geometry().topLeft(), QPoint(0, 0));
        EXPECT_GE(caption->width(), w->width() - 1);
        return;
    }
    // A box sized as it is shown tells the X server its size a moment later: read the hints once
    // they have caught up with the window (or at the wait's end, and fail on what they say).
    if (e.kind == Kind::Fixed)
        QTest::qWaitFor(
            [&] {
                const auto h = x.property(id, "WM_NORMAL_HINTS");
                return h.size() >= 9 && int(h[5]) == w->width() && int(h[6]) == w->height();
            },
            5000);
    const auto hints = x.property(id, "WM_NORMAL_HINTS");
    ASSERT_GE(hints.size(), 9u);
    const bool fixed = (hints[0] & kMinSize) && (hints[0] & kMaxSize) && hints[5] == hints[7] && hints[6] == hints[8];
    if (e.kind == Kind::Sizeable) {
        EXPECT_FALSE(fixed);
        EXPECT_TRUE(x.allows(id, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
        EXPECT_TRUE(!(flags & kMwmFunctions) || (functions & kFuncAll) ||
                    (functions & kFuncMinimize && functions & kFuncMaximize));
        return;
    }
    // One size: minimum and maximum are the window's size, and the manager offers no resizing.
    EXPECT_TRUE(fixed) << "flags " << hints[0] << " min " << hints[5] << "x" << hints[6] << " max " << hints[7] << "x"
                       << hints[8];
    EXPECT_EQ(int(hints[5]), w->width());
    EXPECT_EQ(int(hints[6]), w->height());
    EXPECT_FALSE(x.allows(id, "_NET_WM_ACTION_RESIZE"));
    EXPECT_FALSE(x.allows(id, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(x.allows(id, "_NET_WM_ACTION_MAXIMIZE_VERT"));
    // Nor minimise, also where the window manager keeps its own minimise button.
    EXPECT_FALSE(x.allows(id, "_NET_WM_ACTION_MINIMIZE"));
    // The functions offered name what the window has, and no minimise or maximise.
    ASSERT_TRUE(flags & kMwmFunctions) << "functions left to the window manager";
    EXPECT_FALSE(functions & (kFuncAll | kFuncMinimize | kFuncMaximize)) << "functions " << functions;
    if (flags & kMwmDecorations) {
        EXPECT_FALSE(decorations & (kDecorAll | kDecorMinimize | kDecorMaximize)) << "decorations " << decorations;
    }
    if (e.close == Close::Offered) {
        EXPECT_TRUE(functions & kFuncClose);
    } else if (e.close == Close::None) {
        EXPECT_FALSE(functions & kFuncClose);
    }
}

class WindowHints : public ProgramScreens
{
protected:
    static void SetUpTestSuite()
    {
        XServer x;
        ASSERT_TRUE(x.ok());
        ASSERT_TRUE(x.waitForWindowManager()) << "no window manager runs on the display";
    }
    XServer x;
};

TEST_F(WindowHints, EachWindowOffersWhatItsKindHas)
{
    ui::ScriptedMessages messages;
    auto &sm = ui::ScreenManager::instance();
    const auto screen = [&sm](const char *name) -> QWidget * { return sm.show(QString::fromLatin1(name)); };
    struct Case {
        const char *name;
        std::function<QWidget *()> open;
        Expected expected;
    };
    // The print-out window and the wizard start work when they load; shown alone they offer the same.
    frmPrintOut printOut;
    PrinterSetup wizard;
    frmModifyAddress modifyAddress;
    const Case cases[] = {
        {"About", [&] { return screen("About"); }, {Kind::Fixed, Close::Offered}},
        {"FormHelp",
         [&] {
             basHelp::ShowFormHelp(QStringLiteral("PrintEnvelopes"));
             return sm.find(QStringLiteral("FormHelp"));
         },
         {Kind::Fixed, Close::Offered}},
        {"frmHelp", [&] { return screen("frmHelp"); }, {Kind::Fixed, Close::Offered}},
        {"frmStates", [&] { return screen("frmStates"); }, {Kind::Fixed, Close::Offered}},
        {"frmModifyAddress",
         [&] {
             modifyAddress.show();
             return &modifyAddress;
         },
         {Kind::Fixed, Close::Offered}},
        {"PrinterSetup",
         [&] {
             wizard.show();
             return &wizard;
         },
         {Kind::Fixed, Close::None}},
        {"frmPrintOut",
         [&] {
             printOut.show();
             return &printOut;
         },
         {Kind::Notice}},
        {"NowPrinting", [&] { return screen("NowPrinting"); }, {Kind::Notice}},
        {"BusyNotice",
         [&] {
             // Up as while a statement waits for the file; taken down after the check.
             BusyNotice::Install().stillBusy(QStringLiteral("/nowhere/Data.mdb"), 0, false);
             return BusyNotice::instance();
         },
         {Kind::Notice}},
        {"RptPhoneList", [&] { return screen("RptPhoneList"); }, {Kind::Sizeable}},
        {"Nudge", [&] { return screen("Nudge"); }, {Kind::Frameless}},
        {"Menu", [&] { return screen("Menu"); }, {Kind::Frameless}},
        {"EnterAddresses", [&] { return screen("EnterAddresses"); }, {Kind::Frameless}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *w = c.open();
        checkWindow(x, w, c.expected);
        if (w == BusyNotice::instance())
            BusyNotice::instance()->busyOver(QStringLiteral("/nowhere/Data.mdb"));
        else if (w)
            w->hide();
    }
    BusyNotice::Uninstall();
}

// The message boxes and input boxes of the new-city dialogs and every other question.
TEST_F(WindowHints, MessageAndInputBoxesHaveOneSize)
{
    ui::UseDialogBoxes();
    ui::setMessages(nullptr);
    ui::Form *menu = ui::ScreenManager::instance().show(QStringLiteral("Menu"));
    ASSERT_NE(menu, nullptr);
    const auto whileUp = [this](const char *what) {
        QTimer::singleShot(0, [this, what] {
            SCOPED_TRACE(what);
            QWidget *box = nullptr;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return (box = QApplication::activeModalWidget()) && box->isVisible(); }, 10000));
            checkWindow(x, box, {Kind::Fixed});
            if (auto *d = qobject_cast<QDialog *>(box))
                d->reject();
        });
    };
    whileUp("message box");
    ui::MsgBox(QStringLiteral("Nowhere is not in the list.\r\nWould you like to add it?"), ui::Buttons::YesNo,
               ui::Icon::Information, QStringLiteral("New City"));
    // A box whose title is longer than its text is as wide as the title needs beside the
    // title bar's icon and close button (some 24 pixels each with their padding) and the
    // label's padding each side.
    QTimer::singleShot(0, [this] {
        QWidget *box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) && box->isVisible(); }, 10000));
        checkWindow(x, box, {Kind::Fixed});
        QFont bold = box->font();
        bold.setBold(true);
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 2 * 24 + 2 * 12);
        if (auto *d = qobject_cast<QDialog *>(box))
            d->reject();
    });
    ui::MsgBox(QStringLiteral("You must enter a M or F"), ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Member's sex needed"));
    whileUp("input box");
    ui::InputBox(QStringLiteral("What state is Nowhere in?"), QStringLiteral("Enter State"), QStringLiteral("WA"));
    ui::setDefaultMessages(nullptr);
}

} // namespace
