#pragma once

#include <QString>

struct sqlite3;

namespace db {

// The engine's message for a failure of a connection (or of an open that gave none), with the
// system's reason where the engine's own words do not say why.
QString lastMessage(sqlite3 *db, int rc);

} // namespace db
