#include "platform/sys/Repaint.h"

#include "platform/sys/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace sys
{

void LetWindowsRepaint()
{
    static qint64 last = 0;
    static bool running = false;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || running || QThread::currentThread() != app->thread())
        return;
    const qint64 now = clock().nowMs();
    if (now - last < kRepaintIntervalMs && now >= last)
        return;
    running = true;
    // Input waits until the work is done, and so does the program's local socket: only the
    // windows' own events run in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    running = false;
    last = clock().nowMs();
}

} // namespace sys
