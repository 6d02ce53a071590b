#include "platform/db/Connection.h"

#include "platform/db/ReadingOrder.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {
constexpr int kBusyTimeoutMs = 3000;
constexpr int kCacheLimit = 128;

QString lastMessage(sqlite3 *db, int rc)
{
    if (!db)
        return QString::fromUtf8(sqlite3_errstr(rc));
    QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    // "disk I/O error" alone does not say why; the system's reason does (a full disk, say).
    const int primary = rc & 0xff;
    if (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN) {
        if (const int why = sqlite3_system_errno(db))
            msg += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(why)));
    }
    return msg;
}

// Every open connection of this process, so a writer can end the others' read transactions.
QMutex g_openMutex;
std::vector<Connection *> &openConnections()
{
    static std::vector<Connection *> all;
    return all;
}

bool isQuery(const QString &sql)
{
    int i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('(')))
        ++i;
    auto startsWith = [&](const char *word) {
        return sql.mid(i, static_cast<int>(qstrlen(word))).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    return startsWith("SELECT") || startsWith("WITH");
}

// Skips a quoted name or text starting at i; returns the index after it.
int skipQuoted(const QString &sql, int i)
{
    const QChar open = sql[i];
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != close)
            continue;
        if (close != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == close) {
            ++i; // a doubled quote stands for itself
            continue;
        }
        return i + 1;
    }
    return i;
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`');
}

int skipSpaces(const QString &sql, int i)
{
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    return i;
}

bool wordAt(const QString &sql, int i, QLatin1String word)
{
    if (sql.size() - i < word.size() || sql.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const int end = i + static_cast<int>(word.size());
    return end == sql.size() || !(sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_'));
}

// Commas outside brackets and quotes from i on.
int topLevelCommas(const QString &sql, int i)
{
    int depth = 0;
    int commas = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (isQuote(c)) {
            i = skipQuoted(sql, i);
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0)
            ++commas;
        ++i;
    }
    return commas;
}

// A statement that adds several rows adds those no unique key refuses and skips the others,
// whether or not it was written with a conflict clause. Other refusals (a missing value, a
// relation) still fail it. Single-row inserts are left as written.
QString skipRefusedRows(const QString &sql)
{
    int i = skipSpaces(sql, 0);
    if (!wordAt(sql, i, QLatin1String("INSERT")))
        return sql;
    i = skipSpaces(sql, i + 6);
    if (!wordAt(sql, i, QLatin1String("INTO")))
        return sql; // INSERT OR ...: the statement says itself what a refusal does
    i = skipSpaces(sql, i + 4);
    // The table name, perhaps with its schema.
    while (i < sql.size()) {
        if (isQuote(sql[i]))
            i = skipQuoted(sql, i);
        else
            while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') ||
                                      sql[i] == QLatin1Char('$')))
                ++i;
        if (i < sql.size() && sql[i] == QLatin1Char('.'))
            ++i;
        else
            break;
    }
    i = skipSpaces(sql, i);
    if (i < sql.size() && sql[i] == QLatin1Char('(')) {
        int depth = 0;
        while (i < sql.size()) {
            if (isQuote(sql[i])) {
                i = skipQuoted(sql, i);
                continue;
            }
            if (sql[i] == QLatin1Char('('))
                ++depth;
            else if (sql[i] == QLatin1Char(')') && --depth == 0) {
                ++i;
                break;
            }
            ++i;
        }
        i = skipSpaces(sql, i);
    }
    QString rest = sql.mid(i).trimmed();
    while (rest.endsWith(QLatin1Char(';')))
        rest.chop(1);
    if (rest.contains(QLatin1String("ON CONFLICT"), Qt::CaseInsensitive) ||
        rest.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive))
        return sql;
    const QString head = sql.left(i);
    if (wordAt(rest, 0, QLatin1String("SELECT")) || wordAt(rest, 0, QLatin1String("WITH")))
        // The WHERE keeps the conflict clause from being read as part of a join.
        return head + QStringLiteral("SELECT * FROM (") + rest + QStringLiteral(") WHERE true ON CONFLICT DO NOTHING");
    if (wordAt(rest, 0, QLatin1String("VALUES")) && topLevelCommas(rest, 6) > 0)
        return head + rest + QStringLiteral(" ON CONFLICT DO NOTHING");
    return sql;
}

bool isBoolType(const char *decl)
{
    if (!decl)
        return false;
    QByteArray t = QByteArray(decl).toUpper();
    return t.startsWith("YESNO") || t.startsWith("BOOL") || t == "BIT";
}
} // namespace

// ---- Statement ---------------------------------------------------------------------------

Statement::Statement(Connection &c, const QString &sql) : m_c(c), m_stmt(c.prepare(sql))
{
    try {
        c.beforeStatement(m_stmt, sql);
    } catch (...) {
        c.release(m_stmt);
        throw;
    }
}

Statement::~Statement()
{
    m_c.release(m_stmt);
}

void Statement::bind(const Params &params)
{
    int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != static_cast<int>(params.size()))
        throw Error(SQLITE_RANGE, QStringLiteral("statement expects %1 values, %2 given")
                                      .arg(expected)
                                      .arg(params.size()));
    for (int i = 0; i < expected; ++i) {
        const Value &v = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case Value::Kind::Empty:
        case Value::Kind::Null:
            rc = sqlite3_bind_null(m_stmt, i + 1);
            break;
        case Value::Kind::Bool:
            rc = sqlite3_bind_int(m_stmt, i + 1, v.toBool() ? 1 : 0);
            break;
        case Value::Kind::Int:
            rc = sqlite3_bind_int64(m_stmt, i + 1, v.toInt());
            break;
        case Value::Kind::Double:
            rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
            break;
        case Value::Kind::Text: {
            const QString s = v.toString();
            rc = sqlite3_bind_text16(m_stmt, i + 1, s.utf16(), static_cast<int>(s.size() * 2),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            m_c.fail(rc);
    }
}

bool Statement::step()
{
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_c.fail(rc);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

bool Statement::isBool(int i) const
{
    auto &self = const_cast<Statement &>(*this);
    if (self.m_isBool.size() <= static_cast<std::size_t>(i))
        self.m_isBool.resize(static_cast<std::size_t>(i) + 1, -1);
    signed char &b = self.m_isBool[static_cast<std::size_t>(i)];
    if (b < 0)
        b = isBoolType(sqlite3_column_decltype(m_stmt, i)) ? 1 : 0;
    return b != 0;
}

QString Statement::text(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const QByteArrayView utf8 = bytes(i);
        return QString::fromUtf8(utf8.data(), utf8.size());
    }
    default:
        return column(i).toString();
    }
}

std::int64_t Statement::integer(int i) const
{
    if (sqlite3_column_type(m_stmt, i) == SQLITE_INTEGER && !isBool(i))
        return sqlite3_column_int64(m_stmt, i);
    return column(i).toInt();
}

QByteArrayView Statement::bytes(int i) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    return QByteArrayView(p, p ? sqlite3_column_bytes(m_stmt, i) : 0);
}

Value Statement::column(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return Value::null();
    case SQLITE_INTEGER: {
        const std::int64_t n = sqlite3_column_int64(m_stmt, i);
        if (isBool(i))
            return Value(n != 0);
        return Value(static_cast<long long>(n));
    }
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(m_stmt, i));
    default: {
        // The file stores UTF-8: one conversion, straight into the text.
        const unsigned char *p = sqlite3_column_text(m_stmt, i);
        int bytes = sqlite3_column_bytes(m_stmt, i);
        return Value(QString::fromUtf8(reinterpret_cast<const char *>(p), bytes));
    }
    }
}

// ---- Connection --------------------------------------------------------------------------

std::shared_ptr<Connection> Connection::open(const QString &path, bool readOnly)
{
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
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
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
    if (sqlite3_stmt_readonly(stmt) && isQuery(sql)) {
        beginImplicitRead();
        return;
    }
    endImplicitRead();
    endOtherReaders();
}

void Connection::beginImplicitRead()
{
    if (m_implicitRead || m_txDepth > 0 || !m_db || !sqlite3_get_autocommit(m_db))
        return;
    if (sqlite3_exec(m_db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    m_implicitRead = true;
    if (QCoreApplication::instance()) {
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
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

void Connection::endOtherReaders()
{
    QMutexLocker lock(&g_openMutex);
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
    for (sqlite3_stmt *s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_txDepth = 0;
}

void Connection::fail(int rc) const
{
    throw Error(rc, lastMessage(m_db, rc));
}

sqlite3_stmt *Connection::prepare(const QString &statement)
{
    if (!m_db)
        throw Error(SQLITE_MISUSE, QStringLiteral("the database is closed"));
    const QString sql = skipRefusedRows(statement);
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        sqlite3_stmt *s = it.value();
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
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!m_db) {
        sqlite3_finalize(stmt);
        return;
    }
    QString sql = QString::fromUtf8(sqlite3_sql(stmt));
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
    return sqlite3_changes(m_db);
}

void Connection::executeScript(const QString &sql)
{
    if (!m_db)
        throw Error(SQLITE_MISUSE, QStringLiteral("the database is closed"));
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
    rs.m_pos = rs.d->rows.empty() ? -1 : 0;
    return rs;
}

Recordset Connection::openTable(const QString &table, const QString &where, const Params &params,
                                const QString &orderBy)
{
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
    d.index.clear();
    for (int i = static_cast<int>(d.names.size()) - 1; i >= 0; --i)
        d.index.insert(d.names[i].toLower(), i);
    for (const ColumnInfo &c : columns(table)) {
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

bool Connection::tableExists(const QString &name)
{
    return !queryValue(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                      "COLLATE NOCASE"),
                       {name})
                .isEmpty();
}

bool Connection::viewExists(const QString &name)
{
    return !queryValue(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ? "
                                      "COLLATE NOCASE"),
                       {name})
                .isEmpty();
}

QStringList Connection::tableNames()
{
    QStringList out;
    Recordset rs = openSnapshot(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

std::vector<ColumnInfo> Connection::columns(const QString &table)
{
    std::vector<ColumnInfo> out;
    Recordset rs = openSnapshot(QStringLiteral("SELECT name, type, dflt_value, \"notnull\", pk FROM "
                                               "pragma_table_info(?)"),
                                {table});
    for (; !rs.eof(); rs.moveNext()) {
        ColumnInfo c;
        c.name = rs.field(0).toString();
        c.type = rs.field(1).toString();
        c.defaultSql = rs.field(2).toString();
        c.notNull = rs.field(3).toBool();
        c.primaryKey = rs.field(4).toInt() != 0;
        out.push_back(c);
    }
    return out;
}

bool Connection::columnExists(const QString &table, const QString &column)
{
    for (const ColumnInfo &c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Connection::quoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

void Connection::addColumn(const QString &table, const ColumnDef &column)
{
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                      .arg(quoteName(table), quoteName(column.name), column.type);
    if (!column.defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultSql;
    if (column.type.startsWith(QLatin1String("TEXT"), Qt::CaseInsensitive))
        sql += QStringLiteral(" COLLATE NOCASE");
    execute(sql);
}

void Connection::addRelation(const Relation &r)
{
    // The file cannot add a constraint to a table in place: the child is rebuilt with it.
    QString createSql =
        queryValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                                  "COLLATE NOCASE"),
                   {r.childTable})
            .toString();
    if (createSql.isEmpty())
        throw Error(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(r.childTable));
    QString childName =
        queryValue(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? "
                                  "COLLATE NOCASE"),
                   {r.childTable})
            .toString();
    QStringList indexSql;
    {
        Recordset ix = openSnapshot(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN "
                                                   "('index','trigger') AND tbl_name = ? COLLATE NOCASE "
                                                   "AND sql IS NOT NULL"),
                                    {childName});
        for (; !ix.eof(); ix.moveNext())
            indexSql << ix.field(0).toString();
    }
    auto quoteList = [](const QStringList &cols) {
        QStringList q;
        for (const QString &c : cols)
            q << quoteName(c);
        return q.join(QStringLiteral(", "));
    };
    QString clause = QStringLiteral(", CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                         .arg(quoteName(r.name), quoteList(r.childColumns), quoteName(r.parentTable),
                              quoteList(r.parentColumns));
    if (r.cascadeUpdate)
        clause += QStringLiteral(" ON UPDATE CASCADE");
    if (r.cascadeDelete)
        clause += QStringLiteral(" ON DELETE CASCADE");
    int close = createSql.lastIndexOf(QLatin1Char(')'));
    if (close < 0)
        throw Error(SQLITE_ERROR, QStringLiteral("cannot read the definition of %1").arg(childName));
    QString tmp = QStringLiteral("vl_rebuild_") + childName;
    QString body = createSql.mid(createSql.indexOf(QLatin1Char('(')));
    body = body.left(body.lastIndexOf(QLatin1Char(')'))) + clause + QLatin1Char(')');
    Transaction tx(*this);
    execute(QStringLiteral("CREATE TABLE %1 %2").arg(quoteName(tmp), body));
    execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoteName(tmp), quoteName(childName)));
    execute(QStringLiteral("DROP TABLE %1").arg(quoteName(childName)));
    // Nothing refers to the temporary name, so views and triggers need no rewriting.
    execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(tmp), quoteName(childName)));
    } catch (...) {
        execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const QString &s : indexSql)
        execute(s);
    // Deletes and updates of the parent look the children up by these columns.
    execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                .arg(quoteName(QStringLiteral("idx") + childName + r.name), quoteName(childName),
                     quoteList(r.childColumns)));
    tx.commit();
}

void Connection::begin()
{
    endImplicitRead();
    if (m_txDepth++ == 0) {
        try {
            execute(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            m_txDepth = 0;
            throw;
        }
    }
}

void Connection::commit()
{
    if (m_txDepth == 0)
        return;
    if (--m_txDepth == 0)
        execute(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    if (m_txDepth == 0)
        return;
    m_txDepth = 0;
    if (m_db && !sqlite3_get_autocommit(m_db))
        execute(QStringLiteral("ROLLBACK"));
}

static void syncFile(const QString &path)
{
    int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        throw Error(SQLITE_IOERR, QStringLiteral("cannot open '%1' to sync it").arg(path));
    int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0)
        throw Error(SQLITE_IOERR_FSYNC, QStringLiteral("cannot sync '%1'").arg(path));
}

void Connection::compact(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("the file '%1' already exists").arg(target));
    // A compaction that fails (a full disk, say) leaves no part of the target behind, so the
    // space is free again for what comes next, such as logging why.
    const auto removeTarget = [&target] {
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(target + QLatin1String(suffix));
    };
    try {
        {
            auto src = open(source);
            // The copy takes this connection's sync setting. Its writes need no sync of their
            // own: a copy cut short is removed, and the whole file is synced once below before
            // anything relies on it.
            src->execute(QStringLiteral("PRAGMA synchronous=OFF"));
            src->execute(QStringLiteral("VACUUM INTO ?"), {target});
            src->close();
        }
        syncFile(target);
        auto check = open(target, true);
        QString result = check->queryValue(QStringLiteral("PRAGMA integrity_check")).toString();
        check->close();
        if (result != QLatin1String("ok"))
            throw Error(SQLITE_CORRUPT, QStringLiteral("the compacted file failed its check: %1").arg(result));
    } catch (...) {
        removeTarget();
        throw;
    }
}

void Connection::onlineBackup(const QString &source, const QString &target)
{
    // Opened for writing, as every program of ours opens it: a save that a killed program left
    // unfinished is rolled back before the first page is read, so the copy holds the data as the
    // program will see it. No lock is taken unless such a save is there to be rolled back.
    auto src = open(source, false);
    src->endImplicitRead();
    // The target is created here and only here, exclusively: two copies started at once never
    // write into one file; the second finds the name taken and fails.
    const QByteArray targetName = QFile::encodeName(target);
    const int fd = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Error(SQLITE_CANTOPEN, QStringLiteral("cannot create '%1': %2")
                                         .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
    sqlite3 *dst = nullptr;
    int rc = sqlite3_open_v2(targetName.constData(), &dst, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = lastMessage(dst, rc);
        sqlite3_close_v2(dst);
        QFile::remove(target);
        throw Error(rc, msg);
    }
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", src->handle(), "main");
    if (!b) {
        QString msg = lastMessage(dst, SQLITE_ERROR);
        sqlite3_close_v2(dst);
        QFile::remove(target);
        throw Error(SQLITE_ERROR, msg);
    }
    do {
        rc = sqlite3_backup_step(b, 256);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    int err = sqlite3_errcode(dst);
    // The system's reason (a full disk, say) is the destination's, where the step stored it.
    const QString why = lastMessage(dst, rc != SQLITE_DONE ? rc : err);
    sqlite3_close_v2(dst);
    if (rc != SQLITE_DONE || (err != SQLITE_OK && err != SQLITE_DONE)) {
        QFile::remove(target);
        throw Error(rc != SQLITE_DONE ? rc : err,
                    QStringLiteral("the copy of '%1' could not be written: %2").arg(source, why));
    }
    // The copy is as open to others as the file it copies.
    QFile::setPermissions(target, QFileInfo(source).permissions());
    syncFile(target);
}

} // namespace db
