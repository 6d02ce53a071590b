#pragma once

#include <QString>

namespace db {

// A statement that finds its file held by another program (locked) does not fail at once: it
// waits quietly for a moment, which the brief holds of a reader such as the backup need, and
// then, while a watcher is set, asks the watcher before every further try. The program's
// watcher tells the user why it waits and lets the windows repaint meanwhile; the database
// layer itself shows nothing.
class BusyWatcher
{
public:
    virtual ~BusyWatcher() = default;
    // The statement on the file at path was refused again (attempt 0 the first time, after the
    // quiet moment). Waits a little and returns true to try again; false gives up, and the
    // statement fails with the engine's "database is locked". writing: the statement would
    // change the file. A statement run while the watcher waits is not watched: it fails at once
    // when it meets the lock.
    virtual bool stillBusy(const QString &path, int attempt, bool writing) = 0;
    // The wait that stillBusy began is over: the statement went through or was given up.
    virtual void busyOver(const QString &path) = 0;
};

// The watcher of every connection of the process; nullptr for none, when a statement that
// meets a lock waits quietly for a few seconds and then fails.
void setBusyWatcher(BusyWatcher *watcher);
BusyWatcher *busyWatcher();

// How long a watched statement waits quietly before it asks the watcher.
constexpr int kQuietBusyMs = 250;
// How long a statement that is not watched waits before it fails.
constexpr int kBusyTimeoutMs = 3000;

} // namespace db
