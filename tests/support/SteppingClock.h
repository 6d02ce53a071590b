#pragma once

#include "platform/sys/Clock.h"

// Time moves on a second at every reading, so every step of a run is one at which the windows
// repaint. It is the platform's clock for its lifetime.
class SteppingClock : public sys::Clock
{
public:
    SteppingClock() { sys::setClock(this); }
    ~SteppingClock() override { sys::setClock(nullptr); }
    qint64 nowMs() override { return m_now += 1000; }

private:
    qint64 m_now = 0;
};
