#pragma once

#include <QString>

// Reading statement text before it is prepared (the connection's own use).
namespace db::sqltext {

// True for a statement that only reads rows (SELECT, WITH).
bool isQuery(const QString &sql);

// A statement that adds several rows adds those no unique key refuses and skips the others,
// whether or not it was written with a conflict clause. Other refusals (a missing value, a
// relation) still fail it. Single-row inserts are left as written.
QString skipRefusedRows(const QString &sql);

} // namespace db::sqltext
