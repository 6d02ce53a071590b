#include "platform/ui/WindowKind.h"

#include "platform/ui/Notice.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace ui
{

namespace
{

// The window types the X platform of Qt reads from a window's property before it tells the
// window manager; a tool bar is the type for which window managers offer no minimise and no
// maximise (openbox takes the first type it knows, so it comes before the dialog's own).
constexpr const char *kTypeProperty = "_q_xcb_wm_window_type";
constexpr int kToolbarType = 0x000008;
// A splash window: no title bar, and nothing the user can close it by.
constexpr int kSplashType = 0x000040;

bool isOwnedBy(const QWidget *window, const QWidget *owner)
{
    for (const QWidget *w = window->parentWidget(); w; w = w->parentWidget())
        if (w->window() == owner)
            return true;
    return false;
}

void bringBack(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

class WindowKinds : public QObject, public QAbstractNativeEventFilter
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shown: the window is made, not yet mapped, so the window manager meets it as it is.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && IsNotice(w))
                tellType(w, kSplashType);
            else if (w->isWindow() && !OffersMinimise(w) && framed(w))
                tellType(w, kToolbarType);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t pressed = XCB_NONE;
        if ((e->response_type & 0x7f) == XCB_BUTTON_PRESS) {
            pressed = reinterpret_cast<const xcb_button_press_event_t *>(e)->event;
        } else if ((e->response_type & 0x7f) == XCB_GE_GENERIC) {
            // The input extension's press, as the platform takes the mouse: its window stands
            // after the type, device, time, button and root.
            const auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(e);
            constexpr std::uint16_t kInputButtonPress = 4;
            if (ge->extension == inputOpcode() && ge->event_type == kInputButtonPress)
                std::memcpy(&pressed, reinterpret_cast<const char *>(e) + 24, sizeof pressed);
        }
        QWidget *clicked = pressed != XCB_NONE ? windowOf(pressed) : nullptr;
        if (!clicked)
            return false;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w == clicked || !w->isVisible() || !w->isMinimized() || OffersMinimise(w))
                continue;
            // A modal window blocks every other window; an owned one belongs to its owner.
            if (w->isModal() || isOwnedBy(w, clicked))
                bringBack(w);
        }
        return false;
    }

private:
    int m_inputOpcode = -1;

    static bool framed(const QWidget *w)
    {
        const Qt::WindowType type = w->windowType();
        return (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet) &&
               !(w->windowFlags() & Qt::FramelessWindowHint);
    }

    static void tellType(QWidget *w, int type)
    {
        QWindow *handle = w->windowHandle();
        if (!handle || handle->property(kTypeProperty).toInt() == type)
            return;
        handle->setProperty(kTypeProperty, type);
        // The platform reads the property when the window's flags change.
        const Qt::WindowFlags flags = handle->flags();
        handle->setFlags(flags ^ Qt::BypassGraphicsProxyWidget);
        handle->setFlags(flags);
    }

    // The input extension's number on the program's connection, asked once.
    std::uint8_t inputOpcode()
    {
        if (m_inputOpcode < 0) {
            m_inputOpcode = 0;
            auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            if (xcb_connection_t *c = x11 ? x11->connection() : nullptr) {
                const char name[] = "XInputExtension";
                auto *r = xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
                if (r && r->present)
                    m_inputOpcode = r->major_opcode;
                free(r);
            }
        }
        return std::uint8_t(m_inputOpcode);
    }

    static QWidget *windowOf(xcb_window_t id)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->internalWinId() == WId(id))
                return w;
        return nullptr;
    }
};

} // namespace

bool OffersMinimise(const QWidget *window)
{
    return (window->windowFlags() & Qt::FramelessWindowHint) ||
           (window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

void InstallWindowKinds()
{
    static WindowKinds *kinds = nullptr;
    if (kinds || !qApp)
        return;
    kinds = new WindowKinds(qApp);
    qApp->installEventFilter(kinds);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        qApp->installNativeEventFilter(kinds);
}

} // namespace ui
