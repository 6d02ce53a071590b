#pragma once

// A hand on the X server's own pointer and keyboard, through its test extension: a button
// pressed in one place, the pointer moved with it held, a key struck, the button let go, each
// read by the program from its connection to the display as a user's are. Needs the xcb
// platform; links xcb and xcb-xtest.

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace guestsdisplay
{

class Hand : public QAbstractNativeEventFilter
{
public:
    Hand()
    {
        int screen = 0;
        m_c = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(m_c))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        const char name[] = "VL_HAND_READ";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::strlen(name), name), nullptr);
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_c, &xcb_test_id);
        m_escape = keycodeOf(0xff1b);
        if (atom && xtest && xtest->present && m_escape != 0) {
            m_mark = atom->atom;
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        std::free(atom);
    }
    ~Hand() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_disconnect(m_c);
    }
    Hand(const Hand &) = delete;
    Hand &operator=(const Hand &) = delete;

    bool ready() const { return m_mark != XCB_NONE; }

    // The pointer to a point of the widget (its middle unless given).
    void moveTo(QWidget *w, QPoint at = QPoint(-1, -1))
    {
        m_last = w->mapToGlobal(at.x() < 0 ? w->rect().center() : at);
        fake(XCB_MOTION_NOTIFY, 0, m_last);
    }
    void press() { fake(XCB_BUTTON_PRESS, 1); }
    void release() { fake(XCB_BUTTON_RELEASE, 1); }
    void escape()
    {
        fake(XCB_KEY_PRESS, m_escape);
        fake(XCB_KEY_RELEASE, m_escape);
    }

    // Waits until the program has read all that was given so far (false after 10 s): a
    // property of the program's window changed once the input is handled reaches the
    // program behind it.
    bool waitUntilRead(QWidget *window)
    {
        // A last step of the pointer, a pixel to and fro: where the server shows it, it has
        // handled all given before.
        if (m_last.x() >= 0) {
            m_last += QPoint(m_stepBack ? -1 : 1, 0);
            m_stepBack = !m_stepBack;
            fake(XCB_MOTION_NOTIFY, 0, m_last);
        }
        xcb_flush(m_c);
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && !pointerAt(m_last))
            QThread::yieldCurrentThread();
        const quint32 mark = ++m_marks;
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->window()->winId()), m_mark,
                            XCB_ATOM_CARDINAL, 32, 1, &mark);
        xcb_flush(m_c);
        QTimer wake; // only so that a wait for nothing ends
        wake.start(100);
        while (m_seen < mark && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return m_seen >= mark;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t *>(e)->atom == m_mark)
            ++m_seen;
        return false;
    }

private:
    void fake(std::uint8_t type, std::uint8_t detail, QPoint at = QPoint())
    {
        xcb_test_fake_input(m_c, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? m_root : XCB_NONE,
                            std::int16_t(at.x()), std::int16_t(at.y()), 0);
    }

    // The key that gives the keysym in the server's keyboard map (0 when none does).
    std::uint8_t keycodeOf(xcb_keysym_t keysym) const
    {
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, std::uint8_t(count)), nullptr);
        std::uint8_t found = 0;
        if (map) {
            const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
            for (int k = 0; k < count && !found; ++k)
                for (int s = 0; s < map->keysyms_per_keycode; ++s)
                    if (syms[k * map->keysyms_per_keycode + s] == keysym)
                        found = std::uint8_t(setup->min_keycode + k);
        }
        std::free(map);
        return found;
    }

    bool pointerAt(QPoint p) const
    {
        if (p.x() < 0)
            return true;
        xcb_query_pointer_reply_t *r = xcb_query_pointer_reply(m_c, xcb_query_pointer(m_c, m_root), nullptr);
        const bool there = r && r->root_x == p.x() && r->root_y == p.y();
        std::free(r);
        return there;
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_mark = XCB_NONE;
    std::uint8_t m_escape = 0;
    QPoint m_last{-1, -1}; // where the pointer was last sent
    bool m_stepBack = false;
    quint32 m_marks = 0;   // changes made
    quint32 m_seen = 0;    // changes the program has seen
};

} // namespace guestsdisplay
