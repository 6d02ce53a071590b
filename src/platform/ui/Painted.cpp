#include "platform/ui/Painted.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui
{

namespace
{

// Ends the wait when the display has put the window on the screen.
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
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed())
            m_loop->quit();
        return false;
    }

private:
    QWindow *m_window;
    QEventLoop *m_loop;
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
    if (!handle->isExposed()) {
        QEventLoop loop;
        ExposeWatch watch(handle, &loop);
        QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Painted now, whatever the work that follows does to the event loop.
    if (handle->isExposed())
        top->repaint();
}

} // namespace ui
