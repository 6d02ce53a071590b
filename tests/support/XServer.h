#pragma once

// The display as the X server has it, read through a connection of the test's own: window
// properties and hints, geometry, stacking, and the requests a title bar or task bar makes of
// the window manager. Needs the program on the xcb platform and links xcb.

#include <QRect>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace xserver
{

// What the X server knows of the windows, through a connection of the test's own.
class XServer
{
public:
    XServer() : m_c(xcb_connect(nullptr, nullptr))
    {
        if (ok())
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~XServer() { xcb_disconnect(m_c); }
    bool ok() const { return xcb_connection_has_error(m_c) == 0; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char *name)
    {
        auto *r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    std::vector<std::uint32_t> property(xcb_window_t w, const char *name)
    {
        auto *r = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        std::vector<std::uint32_t> items;
        if (r && r->format == 32) {
            const auto *v = static_cast<const std::uint32_t *>(xcb_get_property_value(r));
            items.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        free(r);
        return items;
    }
    bool managed(QWidget *w) { return !property(id(w), "_NET_WM_ALLOWED_ACTIONS").empty(); }
    bool viewable(QWidget *w)
    {
        auto *r = xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, id(w)), nullptr);
        const bool v = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
        free(r);
        return v;
    }
    // The window's place and size on the screen, as the server has it.
    QRect geometry(QWidget *w)
    {
        auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, id(w)), nullptr);
        auto *t = xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, id(w), m_root, 0, 0), nullptr);
        QRect r;
        if (g && t)
            r = QRect(t->dst_x, t->dst_y, g->width, g->height);
        free(g);
        free(t);
        return r;
    }
    // The frame the window manager put around a top-level window (the window itself where it
    // put none), in the root's coordinates.
    QRect frameGeometry(QWidget *w)
    {
        auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, frame(id(w))), nullptr);
        const QRect r = g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
        free(g);
        return r;
    }
    // The whole screen.
    QRect screen()
    {
        auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, m_root), nullptr);
        const QRect r = g ? QRect(0, 0, g->width, g->height) : QRect();
        free(g);
        return r;
    }
    QRect workArea()
    {
        const auto a = property(m_root, "_NET_WORKAREA");
        return a.size() >= 4 ? QRect(int(a[0]), int(a[1]), int(a[2]), int(a[3])) : QRect();
    }
    // From the bottom up: where the window (its frame, when the window manager framed it)
    // stands among the root's children; -1 when it is not there.
    int stackIndex(QWidget *w)
    {
        const xcb_window_t top = frame(id(w));
        auto *r = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr);
        int index = -1;
        if (r) {
            const xcb_window_t *children = xcb_query_tree_children(r);
            for (int i = 0; i < xcb_query_tree_children_length(r); ++i)
                if (children[i] == top)
                    index = i;
        }
        free(r);
        return index;
    }
    // What a title bar's minimise button asks of the window manager.
    void iconify(QWidget *w)
    {
        clientMessage(id(w), "WM_CHANGE_STATE", {3 /* IconicState */, 0, 0, 0, 0});
    }
    // What a title bar's maximise button (or the window manager's keys) asks of the window
    // manager: maximised both ways, or back.
    void maximise(QWidget *w, bool on)
    {
        clientMessage(id(w), "_NET_WM_STATE",
                      {on ? 1u : 0u, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
                       2 /* from a pager */, 0});
    }
    // What a window manager sends a window when its close is chosen (the close box, Alt+F4),
    // sent as though it had offered one.
    void deleteWindow(QWidget *w)
    {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = id(w);
        e.type = atom("WM_PROTOCOLS");
        e.data.data32[0] = atom("WM_DELETE_WINDOW");
        e.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, id(w), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
        xcb_flush(m_c);
    }
    // What a task bar asks when its entry of the window is clicked.
    void activateFromTaskBar(QWidget *w)
    {
        clientMessage(id(w), "_NET_ACTIVE_WINDOW", {2 /* from a pager */, XCB_CURRENT_TIME, 0, 0, 0});
    }

    // Whether a window manager runs on the display (it names its check window on the root),
    // waited for up to the given time.
    bool waitForWindowManager(int ms = 20000)
    {
        return QTest::qWaitFor([this] { return !property(m_root, "_NET_SUPPORTING_WM_CHECK").empty(); }, ms);
    }
    // Whether the window manager offers the action (_NET_WM_ACTION_...) on the window.
    bool allows(xcb_window_t w, const char *action)
    {
        const auto actions = property(w, "_NET_WM_ALLOWED_ACTIONS");
        return std::find(actions.begin(), actions.end(), atom(action)) != actions.end();
    }
    // Where the window stands in the window manager's stacking, bottom first; -1 when it does
    // not manage it.
    int stackingIndex(QWidget *w)
    {
        const auto list = property(m_root, "_NET_CLIENT_LIST_STACKING");
        const auto it = std::find(list.begin(), list.end(), std::uint32_t(id(w)));
        return it == list.end() ? -1 : int(it - list.begin());
    }

private:
    static xcb_window_t id(QWidget *w) { return xcb_window_t(w->window()->winId()); }
    xcb_window_t frame(xcb_window_t w)
    {
        for (;;) {
            auto *r = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr);
            const xcb_window_t parent = r ? r->parent : xcb_window_t(XCB_NONE);
            free(r);
            if (parent == XCB_NONE || parent == m_root)
                return w;
            w = parent;
        }
    }
    void clientMessage(xcb_window_t w, const char *type, std::array<std::uint32_t, 5> data)
    {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = atom(type);
        std::copy(data.begin(), data.end(), e.data.data32);
        xcb_send_event(m_c, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&e));
        xcb_flush(m_c);
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_NONE;
};

} // namespace xserver
