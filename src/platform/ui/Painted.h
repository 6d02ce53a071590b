#pragma once

class QWidget;

namespace ui
{

// Long work that begins right after a window is shown calls this first: it returns once the
// window is on the screen, the window manager has left it alone for a moment, and it is
// painted; or after maxMs when the display does not show it.
// Input waits until the work is done.
void WaitUntilPainted(QWidget *window, int maxMs = 2000);

} // namespace ui
