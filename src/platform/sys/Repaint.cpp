#include "platform/sys/Repaint.h"

#include "platform/sys/Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace sys
{

namespace
{
bool repainting = false;
bool soon = false;

bool onUserInterfaceThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
} // namespace

void LetWindowsRepaint()
{
    static qint64 last = 0;
    if (repainting || !onUserInterfaceThread())
        return;
    const qint64 now = clock().nowMs();
    if (!soon && now - last < kRepaintIntervalMs && now >= last)
        return;
    soon = false;
    repainting = true;
    // Input waits until the work is done, and so does the program's local socket: only the
    // windows' own events run in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    repainting = false;
    last = clock().nowMs();
}

void RepaintAtNextStep()
{
    soon = true;
}

void DeliverPendingInput()
{
    if (repainting || !onUserInterfaceThread())
        return;
    // Input set aside by a repaint pass raises no wake-up of its own: without one the display's
    // queue would not be read again until new events arrive.
    if (QAbstractEventDispatcher *dispatcher = QCoreApplication::eventDispatcher())
        dispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

} // namespace sys
