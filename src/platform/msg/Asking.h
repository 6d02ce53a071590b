#pragma once

#include <functional>

namespace ui
{

// Told when a box comes up to ask the user something (true) and when it is answered (false):
// every message and input box, and a window of the program's own that asks as a box does
// (while an Asking lives). Answers an id for StopWatchingBoxes.
using BoxWatcher = std::function<void(bool up)>;
int WatchBoxes(BoxWatcher watcher);
void StopWatchingBoxes(int id);

class Asking
{
public:
    Asking();
    ~Asking();
    Asking(const Asking &) = delete;
    Asking &operator=(const Asking &) = delete;
};

} // namespace ui
