#pragma once

#include <QtGlobal>

namespace sys
{

// The monotonic clock that pauses measure with. Tests install one whose time moves on each
// time control is handed over, so that the program's pauses run at once.
class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds from an arbitrary fixed point; never goes back.
    virtual qint64 nowMs();
    // Hands control to the event loop for at most the given time.
    virtual void idle(qint64 maxMs);
};

Clock &clock();
void setClock(Clock *clock);

// Pauses for that many seconds while the event loop runs. Zero or less returns at once.
void Wait(double seconds);

// A clock for tests: each idle() runs the pending events once and moves the time on by the
// time asked for, so a pause costs one pass of the event loop.
class FastClock : public Clock
{
public:
    FastClock();
    ~FastClock() override;
    qint64 nowMs() override { return m_now; }
    void idle(qint64 maxMs) override;
    // The total time that pauses asked for.
    qint64 waitedMs() const { return m_now; }

private:
    qint64 m_now = 0;
    Clock *m_previous;
};

} // namespace sys
