/*
 * Keeps one replaceable process-wide clock: clock() returns the one set by setClock, or else a
 * real one. Wait measures its pause on that clock while handing control to the event loop in
 * slices. FastClock installs itself when built and restores the clock it displaced when destroyed,
 * so such clocks must end in the reverse order of their creation.
 */
#include "platform/sys/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace sys
{

namespace
{
Clock *&current()
{
    static Clock *c = nullptr;
    return c;
}
} // namespace

qint64 Clock::nowMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

void Clock::idle(qint64 maxMs)
{
    if (!QCoreApplication::instance())
        return;
    QEventLoop loop;
    QTimer::singleShot(std::max<qint64>(1, maxMs), &loop, &QEventLoop::quit);
    loop.exec();
}

Clock &clock()
{
    static Clock real;
    return current() ? *current() : real;
}

void setClock(Clock *c)
{
    current() = c;
}

void Wait(double seconds)
{
    if (!(seconds > 0))
        return;
    const qint64 total = static_cast<qint64>(std::llround(seconds * 1000.0));
    Clock &c = clock();
    const qint64 start = c.nowMs();
    for (qint64 passed = 0; passed < total; passed = c.nowMs() - start)
        c.idle(std::min<qint64>(total - passed, 50));
}

FastClock::FastClock() : m_previous(current())
{
    setClock(this);
}

FastClock::~FastClock()
{
    setClock(m_previous);
}

void FastClock::idle(qint64 maxMs)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_now += maxMs;
}

} // namespace sys
