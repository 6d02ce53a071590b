#pragma once

// Waits of the display tests for what the X server, the window manager or the program surely
// does: each ends as soon as it comes, and lasts at most long, as any of them may be given
// little time on a loaded machine. QTest's own waits give up after a few seconds.

#include <QTest>
#include <QWidget>

namespace patience
{

inline constexpr int kMs = 30000;

template <class Done> bool waitFor(Done done)
{
    return QTest::qWaitFor(done, kMs);
}
inline bool exposed(QWidget *w)
{
    return QTest::qWaitForWindowExposed(w, kMs);
}
inline bool active(QWidget *w)
{
    return QTest::qWaitForWindowActive(w, kMs);
}

} // namespace patience
