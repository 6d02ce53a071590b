#pragma once

#include "platform/db/Connection.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <sqlite3.h>

namespace db {

// One use of a cached prepared statement: binds values, steps, reads columns, and hands the
// statement back to the cache reset when it goes out of scope.
class Statement {
public:
    Statement(Connection &c, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(const Params &params);
    // True while a row is available.
    bool step();
    int columnCount() const;
    QString columnName(int i) const;
    // Reads a column; integers in yes/no columns come back as Booleans.
    Value column(int i) const;
    // What column(i).toString() and column(i).toInt() give, with no value in between: for
    // rows read by the ten thousand.
    QString text(int i) const;
    std::int64_t integer(int i) const;
    // The kind the engine holds the column's value in (SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL...)
    // and, for a text, its bytes as stored, valid until the next step.
    int type(int i) const { return sqlite3_column_type(m_stmt, i); }
    QByteArrayView bytes(int i) const;

private:
    bool isBool(int i) const;

    Connection &m_c;
    sqlite3_stmt *m_stmt;
    std::vector<signed char> m_isBool; // per column: -1 unknown, 0 no, 1 yes/no column
    bool m_started = false;
};

} // namespace db
