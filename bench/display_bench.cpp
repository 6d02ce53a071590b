// The real program on a display with a window manager, on 10,000 households, driven through
// the X server's own pointer: each figure runs from the click on a main-menu button until the
// screen stops changing, as the user sees the screen answer. Run it under a virtual display
// with a window manager (Xvfb and openbox); without a display it says so and measures nothing.
#include "ProgramFolder.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace
{

// The screen as the X server holds it, read and pressed through a connection of our own.
class Screen
{
public:
    Screen() : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_screen_t *s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = s->root;
        m_width = s->width_in_pixels;
        m_height = s->height_in_pixels;
    }
    ~Screen() { xcb_disconnect(m_c); }
    bool ok() const { return m_root != 0; }

    // The viewable top-level window whose title holds the text; 0 when there is none.
    xcb_window_t window(const char *title)
    {
        std::vector<xcb_window_t> clients;
        if (auto *r = xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, m_root, atom("_NET_CLIENT_LIST"),
                                                                   XCB_ATOM_WINDOW, 0, 1024), nullptr)) {
            const auto *w = static_cast<const xcb_window_t *>(xcb_get_property_value(r));
            clients.assign(w, w + xcb_get_property_value_length(r) / 4);
            free(r);
        }
        for (xcb_window_t w : clients) {
            auto *name = xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, w, atom("_NET_WM_NAME"), XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
            bool match = false;
            if (name) {
                const std::string_view text(static_cast<const char *>(xcb_get_property_value(name)),
                                            std::size_t(xcb_get_property_value_length(name)));
                match = text.find(title) != std::string_view::npos;
                free(name);
            }
            auto *attributes = xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
            match = match && attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
            if (match)
                return w;
        }
        return 0;
    }

    // Waits for such a window to be the active one, in front; 0 when none was within the time.
    xcb_window_t waitForWindow(const char *title, int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            if (const xcb_window_t w = window(title); w && w == active())
                return w;
            QThread::msleep(20);
        }
        return 0;
    }

    xcb_window_t active()
    {
        xcb_window_t w = 0;
        if (auto *r = xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, m_root, atom("_NET_ACTIVE_WINDOW"),
                                                                   XCB_ATOM_WINDOW, 0, 1), nullptr)) {
            if (xcb_get_property_value_length(r) >= 4)
                w = *static_cast<const xcb_window_t *>(xcb_get_property_value(r));
            free(r);
        }
        return w;
    }

    // The pointer moved to a point of the window's inside, as a hand moves it.
    void moveTo(xcb_window_t w, int x, int y)
    {
        auto *at = xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, w, m_root, std::int16_t(x),
                                                                                  std::int16_t(y)),
                                                   nullptr);
        if (!at)
            return;
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, at->dst_x, at->dst_y, 0);
        free(at);
        sync();
    }

    // A press and release of the left button where the pointer is.
    void click()
    {
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        sync();
    }

    // The window manager asked to close the window, as its title bar's close button does.
    void close(xcb_window_t w)
    {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = atom("_NET_CLOSE_WINDOW");
        e.data.data32[0] = XCB_CURRENT_TIME;
        e.data.data32[1] = 2; // from a pager or a task bar: a user's request
        xcb_send_event(m_c, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&e));
        xcb_flush(m_c);
    }

    // Milliseconds from `since` to the last change of the screen's pixels, once they have
    // stood still for `quiet` milliseconds; -1 when they never did within ten seconds.
    double settled(const QElapsedTimer &since, int quiet)
    {
        std::uint64_t last = picture();
        qint64 changed = since.nsecsElapsed();
        while (since.nsecsElapsed() < 10'000'000'000LL) {
            const std::uint64_t now = picture();
            const qint64 at = since.nsecsElapsed();
            if (now != last) {
                last = now;
                changed = at;
            } else if (at - changed > qint64(quiet) * 1'000'000) {
                return double(changed) / 1e6;
            }
            QThread::usleep(1000);
        }
        return -1;
    }

private:
    // Returns once the server has taken every request sent.
    void sync() { free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_atom_t atom(const char *name)
    {
        auto *r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    // A fingerprint of every pixel of the screen.
    std::uint64_t picture()
    {
        auto *r = xcb_get_image_reply(m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0, m_width,
                                                         m_height, ~0u),
                                      nullptr);
        if (!r)
            return 0;
        const auto *data = xcb_get_image_data(r);
        const int bytes = xcb_get_image_data_length(r);
        std::uint64_t hash = 1469598103934665603ULL;
        for (int i = 0; i + 8 <= bytes; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            hash = (hash ^ word) * 1099511628211ULL;
        }
        free(r);
        return hash;
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = 0;
    std::uint16_t m_width = 0, m_height = 0;
};

// Where a main-menu button's middle is, in the menu's pixels (its place in twips over 15).
struct Button {
    const char *title; // the title of the screen it opens
    int x, y;
};
const Button kButtons[] = {{"Enter Addresses", (3930 + 2535 / 2) / 15, (1605 + 705 / 2) / 15},
                           {"Manage Mail Lists", (3930 + 2535 / 2) / 15, (2385 + 705 / 2) / 15}};

// The program started on the data file of 10,000 households, at its main menu.
class Program
{
public:
    explicit Program(ProgramFolder &folder, Screen &screen) : m_screen(screen)
    {
        const QString data = folder.dir.filePath(QStringLiteral("Data.mdb"));
        QFile::remove(data);
        QFile::copy(folder.prepared, data);
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
        m_data = data;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(folder.dir.filePath(QStringLiteral("Vowlist")), {});
        m_menu = screen.waitForWindow("Main Menu", 60000);
    }
    ~Program()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    xcb_window_t menu() const { return m_menu; }
    const QString &data() const { return m_data; }

private:
    Screen &m_screen;
    QProcess m_process;
    QString m_data;
    xcb_window_t m_menu = 0;
};

constexpr int kQuiet = 300; // the screen stands still this long once it has answered

// A main-menu button clicked until the screen it opens stands still: arg 0 Enter Addresses,
// arg 1 Manage Mail Lists. The second arg is 0 for the first showing after the start, 1 for a
// showing again after another program saved a household meanwhile.
void BM_ClickToScreen(benchmark::State &state)
{
    Screen screen;
    if (!screen.ok() || qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs a display with a window manager (Xvfb and openbox)");
        return;
    }
    static ProgramFolder folder;
    const Button &button = kButtons[state.range(0)];
    const bool again = state.range(1) != 0;
    std::unique_ptr<Program> program;
    // Clicks the button once the pointer rests on it and the screen stands still; answers the
    // milliseconds until the screen stands still again, -1 when it never did.
    const auto clickButton = [&] {
        QElapsedTimer clock;
        clock.start();
        screen.moveTo(program->menu(), button.x, button.y);
        screen.settled(clock, kQuiet);
        clock.start();
        screen.click();
        return screen.settled(clock, kQuiet);
    };
    for (auto _ : state) {
        if (!again || !program) {
            program.reset(); // a second start would only bring the first forward
            program = std::make_unique<Program>(folder, screen);
        }
        if (!program->menu()) {
            state.SkipWithError("the main menu did not show");
            break;
        }
        if (again) {
            // Once opened and closed, so this showing is the screen's next.
            clickButton();
            screen.close(screen.waitForWindow(button.title, 10000));
            screen.waitForWindow("Main Menu", 10000);
            auto other = db::Connection::open(program->data());
            other->execute(QStringLiteral("UPDATE tblHouseHold SET HomePhone = HomePhone WHERE HouseHoldID = "
                                          "(SELECT min(HouseHoldID) FROM tblHouseHold)"));
            other->close();
        }
        const double ms = clickButton();
        const xcb_window_t shown = screen.window(button.title);
        if (!shown) {
            state.SkipWithError("the click did not show the screen");
            break;
        }
        if (ms < 0) {
            state.SkipWithError("the screen never stood still");
            break;
        }
        state.SetIterationTime(ms / 1000);
        screen.close(shown);
        screen.waitForWindow("Main Menu", 10000);
    }
}
BENCHMARK(BM_ClickToScreen)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
