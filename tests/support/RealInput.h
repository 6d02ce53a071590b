#pragma once

// Input as a hand gives it on a real display: the X server's own pointer moved and pressed
// through its test extension, so the program reads the click from its connection to the
// display, as it reads a mouse's, and not from an event made inside it. Needs the program on
// the xcb platform and links xcb and xcb-xtest.

#include "support/Patience.h"
#include "support/XServer.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace realinput
{

class Display : public QAbstractNativeEventFilter
{
public:
    Display()
    {
        int screen = 0;
        m_c = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(m_c))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        xcb_query_extension_reply_t const *xtest = xcb_get_extension_data(m_c, &xcb_test_id);
        if (!xtest || !xtest->present)
            return;
        // A key is held between its press and its release only as long as the test takes to
        // give them: on a loaded machine that may pass the server's repeat delay, which would
        // type the key again. The server is the test's own.
        const std::uint32_t repeat = XCB_AUTO_REPEAT_MODE_OFF;
        xcb_change_keyboard_control(m_c, XCB_KB_AUTO_REPEAT_MODE, &repeat);
        // The marks of this hand, apart from any other's (one made before it, or beside it).
        static int hands = 0;
        m_markPrefix = QByteArray("VL_INPUT_READ_") + QByteArray::number(++hands) + '_';
        m_ready = true;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Display() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_disconnect(m_c);
    }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    bool ready() const { return m_ready; }

    // A click of the left button on the widget, at its middle unless a point of it is given.
    void click(QWidget *w, QPoint at = QPoint(-1, -1))
    {
        waitUntilPlaced(w);
        const QPoint p = w->mapToGlobal(at.x() < 0 ? w->rect().center() : at);
        waitUntilHiddenGone(p);
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, std::int16_t(p.x()),
                            std::int16_t(p.y()), 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        m_pressed = true;
        // A last step of the pointer, one pixel on: once the server shows the pointer there,
        // it has handled the press and release given before it.
        m_last = p + QPoint(1, 0);
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, std::int16_t(m_last.x()),
                            std::int16_t(m_last.y()), 0);
        xcb_flush(m_c);
    }

    // A gesture in steps: the pointer to a point of the widget (its middle unless given), the
    // left button pressed or let go where the pointer is. Each step ends with the pointer a
    // pixel to and fro, so a wait (waitUntilRead) covers what was given before it.
    void moveTo(QWidget *w, QPoint at = QPoint(-1, -1))
    {
        waitUntilPlaced(w);
        m_last = w->mapToGlobal(at.x() < 0 ? w->rect().center() : at);
        waitUntilHiddenGone(m_last);
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, std::int16_t(m_last.x()),
                            std::int16_t(m_last.y()), 0);
        xcb_flush(m_c);
    }
    void button(bool down)
    {
        xcb_test_fake_input(m_c, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        m_pressed = true;
        m_last += QPoint(m_stepBack ? -1 : 1, 0);
        m_stepBack = !m_stepBack;
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, std::int16_t(m_last.x()),
                            std::int16_t(m_last.y()), 0);
        xcb_flush(m_c);
    }

    // Keys pressed and released as a keyboard's, one after the other: text of the US layout
    // (letters, digits, signs; '\n' is Return, '\t' is Tab), or one key by its keysym with the
    // modifiers held around it (XK_ values: 0xff09 Tab, 0xff0d Return, 0xff1b Escape, 0xffc1
    // F4, 0xffe1 Shift, 0xffe9 Alt). The program may read keys before a click given just
    // before them: a click that the keys rely on is waited for (waitUntilRead) first.
    void type(const QString &text)
    {
        for (QChar ch : text) {
            const char16_t c = ch.unicode();
            key(c == u'\n' ? 0xff0d : c == u'\t' ? 0xff09 : xcb_keysym_t(c));
        }
    }
    void key(xcb_keysym_t keysym, std::initializer_list<xcb_keysym_t> held = {})
    {
        std::vector<xcb_keycode_t> keys;
        for (xcb_keysym_t m : held)
            keys.push_back(keycodeOf(m).code);
        const Keycode k = keycodeOf(keysym);
        if (k.code == 0)
            return; // no key gives it: nothing typed, which the caller's checks see
        if (k.shifted)
            keys.push_back(keycodeOf(0xffe1).code);
        keys.push_back(k.code);
        // The server takes the keyboard's input and the pointer's in turns of its own: each
        // step is given once the one before has been handled.
        settle([this] { return pointerAt(m_last); });
        // A window manager may leave the keyboard nowhere a moment after a window went (a box
        // answered), and a key given then is lost: given once a window of the program has it.
        waitUntilKeyboardIsTheProgramsOrDeadline();
        for (xcb_keycode_t code : keys)
            press(code, true);
        for (auto code = keys.rbegin(); code != keys.rend(); ++code)
            press(*code, false);
    }

    // Waits until the display sends the keyboard to the window and a window manager counts it
    // its active window (until then it may take a click on the window for itself): the
    // program may count a window active before then. False when it does not within kPatienceMs.
    bool waitForFocus(QWidget *window)
    {
        const auto id = xcb_window_t(window->window()->winId());
        const QDeadlineTimer deadline(kPatienceMs);
        for (;;) {
            xcb_get_input_focus_reply_t *r =
                xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr);
            const bool focused = r && r->focus == id;
            free(r);
            if (focused && activeWindowIs(id))
                return true;
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    // Waits until the widget's middle shows on the display as the widget's window, with no
    // other window over it there (a window just closed may stay on the display a moment, and
    // a click there would reach it). False when it does not within kPatienceMs.
    bool waitUntilOnTop(QWidget *w)
    {
        const QPoint p = w->mapToGlobal(w->rect().center());
        const xcb_window_t own = topLevelOf(xcb_window_t(w->window()->winId()));
        const QDeadlineTimer deadline(kPatienceMs);
        for (;;) {
            xcb_translate_coordinates_reply_t *r = xcb_translate_coordinates_reply(
                m_c, xcb_translate_coordinates(m_c, m_root, m_root, std::int16_t(p.x()), std::int16_t(p.y())),
                nullptr);
            const bool onTop = r && r->child == own;
            free(r);
            if (onTop)
                return true;
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    // Waits until the program has read from the display all that was given so far: a property
    // of one of its windows is changed after it, and the program's sight of that change comes
    // after the input in its queue. Only what flags lets through is handled meanwhile (with
    // QEventLoop::ExcludeUserInputEvents the input stays waiting, as a run that only repaints
    // leaves it). False when the program saw nothing in the time given.
    bool waitUntilRead(QWidget *window, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
    {
        // The server takes given input in turns of its own, after requests that came later:
        // the mark is set only once the input has been handled and sent on, by the window
        // manager too where it may take a press first.
        const QDeadlineTimer deadline(kPatienceMs);
        if (std::exchange(m_pressed, false) && !waitForWindowManager())
            return false;
        settle([this] { return pointerAt(m_last); });
        // Each wait has a mark of its own, so a wait within a wait (input handled meanwhile),
        // or a mark the program saw late, ends no other wait.
        const QByteArray name = m_markPrefix + QByteArray::number(++m_marks);
        xcb_intern_atom_reply_t *a =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t mark = a ? a->atom : XCB_NONE;
        free(a);
        if (mark == XCB_NONE)
            return false;
        const auto id = xcb_window_t(window->window()->winId());
        const quint32 value = m_marks;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, id, mark, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(m_c);
        QTimer wake; // only so that a wait for nothing ends
        wake.start(100);
        while (!m_seen.contains(mark) && !deadline.hasExpired())
            QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
        const bool seen = m_seen.remove(mark);
        xcb_delete_property(m_c, id, mark);
        xcb_flush(m_c);
        return seen;
    }

    // Waits until the window manager has handled the input given so far (a click it takes
    // first, to focus and raise the window, it hands on to the program only then). True at
    // once where no window manager runs.
    bool waitForWindowManager()
    {
        settle([this] { return pointerAt(m_last); });
        return m_server.windowManagerCaughtUp(kPatienceMs);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
            if (p->state == XCB_PROPERTY_NEW_VALUE)
                m_seen.insert(p->atom);
        }
        return false;
    }

    static constexpr int kPatienceMs = patience::kMs;

private:
    struct Keycode {
        xcb_keycode_t code = 0;
        bool shifted = false; // the keysym is the key's second level
    };
    // The key that gives the keysym in the server's keyboard map, found by its first two levels.
    Keycode keycodeOf(xcb_keysym_t keysym)
    {
        if (m_keysyms.empty()) {
            const xcb_setup_t *setup = xcb_get_setup(m_c);
            m_minKeycode = setup->min_keycode;
            xcb_get_keyboard_mapping_reply_t *r = xcb_get_keyboard_mapping_reply(
                m_c,
                xcb_get_keyboard_mapping(m_c, setup->min_keycode,
                                         std::uint8_t(setup->max_keycode - setup->min_keycode + 1)),
                nullptr);
            if (!r)
                return {};
            m_perKeycode = r->keysyms_per_keycode;
            const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(r);
            m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(r));
            free(r);
        }
        for (int level = 0; level < 2 && level < m_perKeycode; ++level)
            for (std::size_t i = std::size_t(level); i < m_keysyms.size(); i += m_perKeycode)
                if (m_keysyms[i] == keysym)
                    return {xcb_keycode_t(m_minKeycode + i / m_perKeycode), level == 1};
        return {};
    }
    // The display takes a window off a moment after the program hides it (a list just closed
    // over the box below it, a screen just left), and a press there meanwhile goes to that
    // window: waits until no window the program has hidden shows at the point.
    // A window being moved or resized (maximised, restored, placed by the window manager) may
    // stand on the display where, or as large as, the program does not yet know it: a click is
    // aimed only once the program has heard where its window stands and how large it is, and so
    // has laid its controls out for that size.
    void waitUntilPlaced(QWidget *w)
    {
        QWidget *top = w->window();
        if (!top->isVisible() || !top->internalWinId())
            return;
        const auto id = xcb_window_t(top->internalWinId());
        const auto placed = [&] {
            xcb_translate_coordinates_reply_t *r =
                xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, id, m_root, 0, 0), nullptr);
            xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, id), nullptr);
            const bool same = r && g && QPoint(r->dst_x, r->dst_y) == top->mapToGlobal(QPoint()) &&
                              QSize(g->width, g->height) == top->size();
            free(r);
            free(g);
            return same;
        };
        const QDeadlineTimer deadline(kPatienceMs);
        while (!placed() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    void waitUntilHiddenGone(QPoint p)
    {
        std::vector<xcb_window_t> hidden;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!top->isVisible() && top->internalWinId())
                hidden.push_back(xcb_window_t(top->internalWinId()));
        if (hidden.empty())
            return;
        // The program's requests to take them off, sent on without handling any of its events.
        if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            xcb_flush(x11->connection());
        settle([&] {
            xcb_translate_coordinates_reply_t *r = xcb_translate_coordinates_reply(
                m_c, xcb_translate_coordinates(m_c, m_root, m_root, std::int16_t(p.x()), std::int16_t(p.y())),
                nullptr);
            const xcb_window_t there = r ? r->child : XCB_NONE;
            free(r);
            if (there == XCB_NONE)
                return true;
            for (xcb_window_t window : hidden)
                if (topLevelOf(window) == there)
                    return false;
            return true;
        });
    }
    void waitUntilKeyboardIsTheProgramsOrDeadline()
    {
        std::vector<xcb_window_t> own;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->internalWinId())
                own.push_back(xcb_window_t(top->internalWinId()));
        if (own.empty())
            return;
        const QDeadlineTimer deadline(kPatienceMs);
        for (;;) {
            xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr);
            const xcb_window_t focus = r ? r->focus : XCB_NONE;
            free(r);
            if (std::find(own.begin(), own.end(), focus) != own.end() || deadline.hasExpired())
                return;
            // The program's own events (its answer to a focus given it) go on meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
    }
    // The child of the root that holds the window: its window manager's frame, or itself.
    xcb_window_t topLevelOf(xcb_window_t w) const
    {
        for (;;) {
            xcb_query_tree_reply_t *r = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr);
            const xcb_window_t parent = r ? r->parent : XCB_NONE;
            free(r);
            if (parent == XCB_NONE || parent == m_root)
                return w;
            w = parent;
        }
    }
    // Whether the window manager's active window (none without a window manager) is the one.
    bool activeWindowIs(xcb_window_t id)
    {
        const auto active = m_server.property(m_root, "_NET_ACTIVE_WINDOW");
        return active.empty() || active[0] == id;
    }
    void press(xcb_keycode_t code, bool down)
    {
        xcb_test_fake_input(m_c, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0,
                            0, 0);
        xcb_flush(m_c);
        settle([this, code, down] { return keyDown(code) == down; });
    }
    bool keyDown(xcb_keycode_t code) const
    {
        xcb_query_keymap_reply_t *r = xcb_query_keymap_reply(m_c, xcb_query_keymap(m_c), nullptr);
        const bool down = r && (r->keys[code / 8] & (1 << (code % 8)));
        free(r);
        return down;
    }
    template <class Done> static void settle(Done done)
    {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!deadline.hasExpired() && !done())
            QThread::yieldCurrentThread();
    }
    bool pointerAt(QPoint p) const
    {
        if (p.x() < 0)
            return true;
        xcb_query_pointer_reply_t *r = xcb_query_pointer_reply(m_c, xcb_query_pointer(m_c, m_root), nullptr);
        const bool there = r && r->root_x == p.x() && r->root_y == p.y();
        free(r);
        return there;
    }

    xcb_connection_t *m_c = nullptr;
    QPoint m_last{-1, -1}; // where the last click left the pointer
    bool m_stepBack = false; // the way of the next step after a button
    xcb_window_t m_root = XCB_NONE;
    bool m_ready = false;
    QByteArray m_markPrefix;
    quint32 m_marks = 0;     // marks made
    QSet<xcb_atom_t> m_seen; // marks the program has seen and no wait has taken yet
    xserver::XServer m_server; // where the window manager is asked whether it caught up
    bool m_pressed = false;    // a button given since the last wait: the window manager may hold it
    std::vector<xcb_keysym_t> m_keysyms; // the server's keyboard map, read at the first key
    int m_perKeycode = 0;
    int m_minKeycode = 0;
};

} // namespace realinput
