/*
 * Opens one data file as a connection and runs statements on it through a cache of prepared
 * statements, turning engine errors into db::Error. A read-only query outside a transaction starts
 * an implicit read transaction that a queued call ends at the next turn of the event loop, so the
 * reads of one event share one view of the file. Any other statement, and any script, first ends
 * that read and the implicit reads of every other open connection of this process on the same
 * path, so they do not hold the file against the write. begin, commit and rollback nest by a depth
 * counter over one engine transaction.
 */
#include "platform/db/Connection.h"

#include "platform/db/EngineMessage.h"
#include "platform/db/ReadingOrder.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>

#include <algorithm>

namespace db {

namespace {
// Above this many cached statements, release finalizes the whole cache before it keeps the
// statement it is given.
constexpr int kCacheLimit = 128;

// Every open connection of this process, so a writer can end the others' read transactions.
QMutex g_openMutex;
std::vector<Connection *> &openConnections()
{
    static std::vector<Connection *> all;
    return all;
}
} // namespace

std::shared_ptr<Connection> Connection::open(const QString &path, bool readOnly)
{
    // A throw below, once the connection is listed, destroys it and its destructor closes and
    // unlists it.
    std::shared_ptr<Connection> c(new Connection());
    c->m_path = path;
    c->m_readOnly = readOnly;
    // Never create a file: a missing data file is the caller's error to see.
    if (!QFileInfo(path).isFile())
        throw Error(SQLITE_CANTOPEN, QStringLiteral("could not find file '%1'").arg(path));
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = lastMessage(db, rc);
        sqlite3_close_v2(db);
        throw Error(rc, QStringLiteral("%1: '%2'").arg(msg, path));
    }
    c->m_db = db;
    {
        QMutexLocker lock(&g_openMutex);
        openConnections().push_back(c.get());
    }
    sqlite3_extended_result_codes(db, 1);
    // Double-quoted text is refused as a string literal, so a double-quoted word can only name a
    // column or a table.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
    sqlite3_busy_handler(db, &Connection::quietWait, c.get());
    registerReadingOrder(db);
    // Reading the schema proves the file is a database; a file that is not fails here.
    c->queryValue(QStringLiteral("PRAGMA schema_version"));
    if (!readOnly)
        c->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    c->execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    return c;
}

void Connection::beforeStatement(sqlite3_stmt *stmt, const QString &sql)
{
    if (sqlite3_stmt_readonly(stmt) && sqltext::isQuery(sql)) {
        beginImplicitRead();
        return;
    }
    endImplicitRead();
    endOtherReaders();
}

void Connection::beginImplicitRead()
{
    // Only a connection outside every transaction starts one; a failed BEGIN leaves it reading
    // without a transaction.
    if (m_implicitRead || m_txDepth > 0 || !m_db || !sqlite3_get_autocommit(m_db))
        return;
    if (sqlite3_exec(m_db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    m_implicitRead = true;
    if (QCoreApplication::instance()) {
        // Held weakly, so a connection destroyed before the queued call runs is not touched.
        std::weak_ptr<Connection> self = weak_from_this();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self]() {
                if (auto c = self.lock())
                    c->endImplicitRead();
            },
            Qt::QueuedConnection);
    }
}

void Connection::endImplicitRead()
{
    if (!m_implicitRead)
        return;
    m_implicitRead = false;
    // The engine may have ended the transaction itself, in which case no COMMIT is sent.
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

void Connection::endOtherReaders()
{
    QMutexLocker lock(&g_openMutex);
    // Only connections on the same path are ended: others do not share this file's lock.
    for (Connection *other : openConnections())
        if (other != this && other->m_implicitRead && other->m_path == m_path)
            other->endImplicitRead();
}

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    if (!m_db)
        return;
    endImplicitRead();
    {
        QMutexLocker lock(&g_openMutex);
        auto &all = openConnections();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
    // Cached statements must be finalized before the handle closes.
    for (sqlite3_stmt *s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_txDepth = 0;
}

void Connection::fail(int rc) const
{
    if ((rc & 0xff) == SQLITE_BUSY)
        throw Error(rc, QStringLiteral("%1: the file '%2' is in use by another program")
                            .arg(lastMessage(m_db, rc), m_path));
    throw Error(rc, lastMessage(m_db, rc));
}

sqlite3_stmt *Connection::prepare(const QString &statement)
{
    if (!m_db)
        throw Error(SQLITE_MISUSE, QStringLiteral("the database is closed"));
    // The cache is keyed by the rewritten text, so two callers with one statement share one entry.
    const QString sql = sqltext::skipRefusedRows(statement);
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        sqlite3_stmt *s = it.value();
        // A statement handed out is no longer in the cache; release puts it back.
        m_cache.erase(it); // taken out while in use, so a nested use prepares its own
        return s;
    }
    sqlite3_stmt *stmt = nullptr;
    QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    int rc = sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc);
    }
    if (!stmt)
        throw Error(SQLITE_MISUSE, QStringLiteral("empty statement"));
    // Trailing blanks and semicolons are allowed, but any second statement is refused, so a caller
    // never runs only the first of several.
    if (tail && *tail) {
        QByteArray rest = QByteArray(tail).trimmed();
        while (rest.startsWith(';'))
            rest = rest.mid(1).trimmed();
        if (!rest.isEmpty()) {
            sqlite3_finalize(stmt);
            throw Error(SQLITE_MISUSE, QStringLiteral("only one statement may be run at a time"));
        }
    }
    return stmt;
}

void Connection::release(sqlite3_stmt *stmt)
{
    if (!stmt)
        return;
    // Reset and cleared before reuse, so a statement taken from the cache starts unbound and from
    // its first row.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!m_db) {
        sqlite3_finalize(stmt);
        return;
    }
    QString sql = QString::fromUtf8(sqlite3_sql(stmt));
    // Full: every cached statement is finalized and the cache restarts with this one. Same text
    // cached already (a nested use prepared its own copy): this copy is finalized.
    if (m_cache.size() >= kCacheLimit || m_cache.contains(sql)) {
        if (m_cache.size() >= kCacheLimit) {
            for (sqlite3_stmt *s : std::as_const(m_cache))
                sqlite3_finalize(s);
            m_cache.clear();
        } else {
            sqlite3_finalize(stmt);
            return;
        }
    }
    m_cache.insert(sql, stmt);
}

int Connection::execute(const QString &sql, const Params &params)
{
    Statement st(*this, sql);
    st.bind(params);
    while (st.step()) {
    }
    // The count the engine keeps for the last insert, update or delete on this connection.
    return sqlite3_changes(m_db);
}

void Connection::executeScript(const QString &sql)
{
    if (!m_db)
        throw Error(SQLITE_MISUSE, QStringLiteral("the database is closed"));
    // sqlite3_exec bypasses prepare, so the readers are ended here instead.
    endImplicitRead();
    endOtherReaders();
    char *err = nullptr;
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : lastMessage(m_db, rc);
        sqlite3_free(err);
        throw Error(rc, msg);
    }
}

Value Connection::queryValue(const QString &sql, const Params &params)
{
    Statement st(*this, sql);
    st.bind(params);
    if (!st.step())
        return Value();
    return st.column(0);
}

Recordset Connection::openSnapshot(const QString &sql, const Params &params)
{
    Statement st(*this, sql);
    st.bind(params);
    auto data = std::make_shared<Recordset::Data>();
    data->path = m_path;
    int n = st.columnCount();
    for (int i = 0; i < n; ++i)
        data->names << st.columnName(i);
    // Of two columns with one name, the first is the one found by name.
    for (int i = n - 1; i >= 0; --i)
        data->index.insert(data->names[i].toLower(), i);
    while (st.step()) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            row.push_back(st.column(i));
        data->rows.push_back(std::move(row));
    }
    Recordset rs;
    rs.d = std::move(data);
    // -1 marks an empty recordset with no current row.
    rs.m_pos = rs.d->rows.empty() ? -1 : 0;
    return rs;
}

Recordset Connection::openTable(const QString &table, const QString &where, const Params &params,
                                const QString &orderBy)
{
    // The rowid is read as an extra first column, then moved out of each row into rowids.
    QString sql = QStringLiteral("SELECT rowid AS \"__vl_rowid\", * FROM ") + quoteName(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + (orderBy.isEmpty() ? QStringLiteral("rowid") : orderBy);
    Recordset rs = openSnapshot(sql, params);
    auto &d = *rs.d;
    d.conn = shared_from_this();
    d.table = table;
    d.names.removeFirst();
    d.rowids.reserve(d.rows.size());
    for (auto &row : d.rows) {
        d.rowids.push_back(row.front().toInt());
        row.erase(row.begin());
    }
    // Rebuilt because removing the rowid column shifted every index down by one.
    d.index.clear();
    for (int i = static_cast<int>(d.names.size()) - 1; i >= 0; --i)
        d.index.insert(d.names[i].toLower(), i);
    for (const ColumnInfo &c : columns(table)) {
        // An INTEGER primary key is the rowid itself, so that column is the row's key.
        if (c.primaryKey && c.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            d.keyColumn = c.name;
    }
    return rs;
}

std::int64_t Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}


void Connection::begin()
{
    // An open implicit read would make BEGIN fail inside a transaction, so it is ended first.
    endImplicitRead();
    if (m_txDepth++ == 0) {
        try {
            // IMMEDIATE takes the write lock at once, so a lock held by another program fails here
            // and not halfway through the writes.
            execute(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            // A failed BEGIN leaves no transaction, so the depth returns to 0 and the next begin
            // tries again.
            m_txDepth = 0;
            throw;
        }
    }
}

void Connection::commit()
{
    if (m_txDepth == 0)
        return;
    // Only the outermost commit writes; an inner one just lowers the depth.
    if (--m_txDepth == 0)
        execute(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    if (m_txDepth == 0)
        return;
    // A rollback at any depth ends the whole transaction, so the depth drops to 0.
    m_txDepth = 0;
    if (m_db && !sqlite3_get_autocommit(m_db))
        execute(QStringLiteral("ROLLBACK"));
}

} // namespace db
