#include "platform/ui/Painted.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace ui
{

namespace
{

// A window manager places and frames a window after the display first shows it, and each of
// those steps can take the window's pixels off the screen again: a window is settled once it
// has been shown and then left alone for this long.
constexpr int kSettledMs = 20;

// Ends a turn of the wait whenever the display shows, moves or resizes the window.
class ExposeWatch : public QObject
{
public:
    ExposeWatch(QWindow *window, QEventLoop *loop) : m_window(window), m_loop(loop)
    {
        window->installEventFilter(this);
    }
    ~ExposeWatch() override { m_window->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::Expose || event->type() == QEvent::Move ||
                                    event->type() == QEvent::Resize)) {
            m_changed = true;
            m_loop->quit();
        }
        return false;
    }
    bool takeChanged() { return std::exchange(m_changed, false); }

private:
    QWindow *m_window;
    QEventLoop *m_loop;
    bool m_changed = false;
};

} // namespace

void WaitUntilPainted(QWidget *window, int maxMs)
{
    QWidget *top = window ? window->window() : nullptr;
    if (!top || !top->isVisible())
        return;
    QWindow *handle = top->windowHandle();
    if (!handle)
        return;
    QEventLoop loop;
    ExposeWatch watch(handle, &loop);
    QTimer turn;
    turn.setSingleShot(true);
    QObject::connect(&turn, &QTimer::timeout, &loop, &QEventLoop::quit);
    QElapsedTimer waited;
    waited.start();
    // Until the display shows the window, then until nothing has happened to it for a moment.
    for (;;) {
        const qint64 left = maxMs - waited.elapsed();
        if (left <= 0)
            break;
        turn.start(int(handle->isExposed() ? std::min<qint64>(kSettledMs, left) : left));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!watch.takeChanged() && handle->isExposed())
            break;
    }
    // Painted now, whatever the work that follows does to the event loop.
    if (handle->isExposed())
        top->repaint();
}

} // namespace ui
