#include "platform/db/Busy.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cstring>

namespace db {

namespace {
BusyWatcher *g_watcher = nullptr;
// Set while a watcher waits: what runs meanwhile is not watched again.
int g_waiting = 0;
constexpr int kSleepMs = 10;

// The start or the end of a transaction: the engine counts them as reading only, but they
// take the lock a write needs.
bool startsWith(sqlite3_stmt *stmt, const char *word)
{
    const char *sql = sqlite3_sql(stmt);
    while (sql && (*sql == ' ' || *sql == '\n' || *sql == '\t'))
        ++sql;
    return sql && sqlite3_strnicmp(sql, word, int(std::strlen(word))) == 0;
}

bool isCommit(sqlite3_stmt *stmt)
{
    return startsWith(stmt, "COMMIT") || startsWith(stmt, "END");
}
} // namespace

void setBusyWatcher(BusyWatcher *watcher)
{
    g_watcher = watcher;
}

BusyWatcher *busyWatcher()
{
    return g_watcher;
}

int Connection::quietWait(void *connection, int count)
{
    const auto *c = static_cast<const Connection *>(connection);
    if (count * kSleepMs >= c->m_quietMs)
        return 0;
    sqlite3_sleep(kSleepMs);
    return 1;
}

int Connection::firstStep(sqlite3_stmt *stmt)
{
    BusyWatcher *watcher = g_watcher;
    // Only a statement that can be tried again whole is watched: one outside a transaction, the
    // first read of the shared read transaction, the start or the end of a transaction. One in
    // the middle of a transaction waits quietly as before.
    const bool retriable = sqlite3_get_autocommit(m_db) || m_implicitRead || isCommit(stmt);
    if (!watcher || !retriable)
        return sqlite3_step(stmt);
    const auto stepWithin = [&](int quietMs) {
        m_quietMs = quietMs;
        const int rc = sqlite3_step(stmt);
        m_quietMs = kBusyTimeoutMs;
        return rc;
    };
    if (g_waiting > 0)
        return stepWithin(0);
    int rc = stepWithin(kQuietBusyMs);
    if ((rc & 0xff) != SQLITE_BUSY)
        return rc;
    const QString path = m_path;
    const bool writing = !sqlite3_stmt_readonly(stmt) || isCommit(stmt) || startsWith(stmt, "BEGIN");
    struct Waiting {
        Waiting() { ++g_waiting; }
        ~Waiting() { --g_waiting; }
    };
    {
        Waiting waiting;
        for (int attempt = 0; (rc & 0xff) == SQLITE_BUSY; ++attempt) {
            if (!watcher->stillBusy(path, attempt, writing) || !m_db)
                break;
            sqlite3_reset(stmt);
            rc = stepWithin(0);
        }
    }
    watcher->busyOver(path);
    return rc;
}

} // namespace db
