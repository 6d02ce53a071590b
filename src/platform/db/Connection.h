#pragma once

#include "platform/db/Busy.h"
#include "platform/db/Error.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Recordset;
using Params = std::vector<Value>;

struct ColumnInfo {
    QString name;
    QString type;
    QString defaultSql; // the default expression as stored, empty when none
    bool notNull = false;
    bool primaryKey = false;
};

// A column to add to an existing table.
struct ColumnDef {
    QString name;
    QString type;       // e.g. "TEXT(250)", "YESNO", "DOUBLE", "INTEGER"
    QString defaultSql; // default expression: "''", "0", "1"; empty for none
};

// A relation that makes a child table's rows refer to a parent's unique key.
struct Relation {
    QString name;
    QString parentTable;
    QStringList parentColumns;
    QString childTable;
    QStringList childColumns;
    bool cascadeUpdate = false;
    bool cascadeDelete = false;
};

// One open database file. Every open requires the file to exist and to be a database,
// turns foreign keys on and double-quoted string literals off, and waits for a file that
// another program holds (Busy.h).
// Statements are prepared once and kept, so repeated queries cost no parse.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    static std::shared_ptr<Connection> open(const QString &path, bool readOnly = false);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    void close();

    // Runs one statement with bound values; returns the rows it changed.
    int execute(const QString &sql, const Params &params = {});
    // Runs several statements separated by ";" (schema scripts; no values).
    void executeScript(const QString &sql);
    // First column of the first row; an unset value when no row comes back.
    Value queryValue(const QString &sql, const Params &params = {});
    // A read-only copy of the rows; it lives on after this connection is gone.
    Recordset openSnapshot(const QString &sql, const Params &params = {});
    // The rows of one table (optionally filtered and ordered), updatable through this file.
    Recordset openTable(const QString &table, const QString &where = {}, const Params &params = {},
                        const QString &orderBy = {});

    std::int64_t lastInsertRowId() const;
    int changes() const;

    // Schema.
    bool tableExists(const QString &name);
    bool viewExists(const QString &name);
    QStringList tableNames();
    std::vector<ColumnInfo> columns(const QString &table);
    bool columnExists(const QString &table, const QString &column);
    void addColumn(const QString &table, const ColumnDef &column);
    void addRelation(const Relation &relation);

    // Transactions; nested calls join the outermost one.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_txDepth > 0; }

    sqlite3 *handle() const { return m_db; }

    // Writes a compacted copy of a closed file to target (which must not exist), syncs it to
    // disk and checks it; throws when any of this fails. The source is not changed.
    static void compact(const QString &source, const QString &target);
    // Copies a file that may be in use by another connection, page by page, to target.
    static void onlineBackup(const QString &source, const QString &target);
    // Quotes an identifier for statement text.
    static QString quoteName(const QString &name);

private:
    friend class Recordset;
    friend class Statement;
    Connection() = default;
    sqlite3_stmt *prepare(const QString &sql);
    void release(sqlite3_stmt *stmt);
    [[noreturn]] void fail(int rc) const;
    // Consecutive queries share one read transaction, so each costs no file locking; it ends
    // before any other statement, when control returns to the event loop, and before another
    // connection of this process writes to the same file.
    void beforeStatement(sqlite3_stmt *stmt, const QString &sql);
    void beginImplicitRead();
    void endImplicitRead();
    void endOtherReaders();
    // A statement's first step, which waits for a file another program holds (Busy.h).
    int firstStep(sqlite3_stmt *stmt);
    // The engine's wait while the file is locked: sleeps until m_quietMs have passed.
    static int quietWait(void *connection, int count);

    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    int m_txDepth = 0;
    bool m_implicitRead = false;
    int m_quietMs = kBusyTimeoutMs;
    QHash<QString, sqlite3_stmt *> m_cache;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Begins a transaction and rolls it back unless commit() is called.
class Transaction {
public:
    explicit Transaction(Connection &c) : m_c(c) { m_c.begin(); }
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_c.rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        m_c.commit();
        m_done = true;
    }

private:
    Connection &m_c;
    bool m_done = false;
};

} // namespace db
