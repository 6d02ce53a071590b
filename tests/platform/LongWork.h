#pragma once

#include "platform/sys/Clock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <functional>

// A clock the test moves by hand; with a step, each reading moves it on by that much.
struct ManualClock : sys::Clock {
    qint64 now = 10'000'000;
    qint64 step = 0;
    ManualClock() { sys::setClock(this); }
    ~ManualClock() override { sys::setClock(nullptr); }
    qint64 nowMs() override { return now += step; }
};

// Whether events already waiting (a window's repaint) run while the work is under way, with
// time moving on between any two steps of it.
inline bool EventsRunDuring(const std::function<void()> &work)
{
    ManualClock clock;
    clock.step = 1000;
    bool ran = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    work();
    const bool during = ran;
    QCoreApplication::processEvents(); // it runs now at the latest
    return during;
}
