/*
 * Wraps one sqlite3_stmt, borrowed from the Connection for the lifetime of a Statement object. The
 * constructor takes it from Connection::prepare, and the destructor gives it back through release.
 * In between, bind() fills every parameter from Values, step() advances rows with the first step
 * routed through the connection, and the readers turn the current row's columns into Values, texts
 * or integers. Columns whose declared type is YESNO, BOOL or BIT are read as Booleans; this is
 * decided once per column and cached.
 */
#include "platform/db/Statement.h"

namespace db {

namespace {
bool isBoolType(const char *decl)
{
    if (!decl)
        return false;
    QByteArray t = QByteArray(decl).toUpper();
    // Case-insensitive: "YesNo", "BOOLEAN" and "bit" qualify, "BITS" does not. A column with no
    // declared type, such as an expression, never does.
    return t.startsWith("YESNO") || t.startsWith("BOOL") || t == "BIT";
}
} // namespace

Statement::Statement(Connection &c, const QString &sql) : m_c(c), m_stmt(c.prepare(sql))
{
    try {
        c.beforeStatement(m_stmt, sql);
    } catch (...) {
        // A constructor that throws runs no destructor, so the statement is handed back here
        // before rethrowing.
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
    // The count must match exactly: too many values are refused as well as too few.
    if (expected != static_cast<int>(params.size()))
        throw Error(SQLITE_RANGE, QStringLiteral("statement expects %1 values, %2 given")
                                      .arg(expected)
                                      .arg(params.size()));
    for (int i = 0; i < expected; ++i) {
        const Value &v = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        // Empty and Null both become SQL NULL. SQLite numbers parameters from 1, hence i + 1.
        case Value::Kind::Empty:
        case Value::Kind::Null:
            rc = sqlite3_bind_null(m_stmt, i + 1);
            break;
        case Value::Kind::Bool:
            // True is stored as 1, although Value::toInt gives -1 for it.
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
            // The text goes in as UTF-16, with its length in bytes (two per QChar).
            // SQLITE_TRANSIENT makes SQLite copy it, since s is destroyed at the end of this case.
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
    // Only the first step can meet a lock: a later one reads on under the lock the first took.
    const int rc = m_started ? sqlite3_step(m_stmt) : m_c.firstStep(m_stmt);
    m_started = true;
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
    // The cache is filled lazily, one column at a time on first read; const_cast lets the const
    // readers update it.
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
        // Blobs are read through the same UTF-8 text view as texts.
        return QString::fromUtf8(utf8.data(), utf8.size());
    }
    default:
        // Numbers go through column(), so a 1 in a yes/no column reads "True", and a float is
        // formatted by formatNumber.
        return column(i).toString();
    }
}

std::int64_t Statement::integer(int i) const
{
    // The fast path serves plain integer columns only. A yes/no column goes through the Boolean,
    // so a stored 1 reads -1.
    if (sqlite3_column_type(m_stmt, i) == SQLITE_INTEGER && !isBool(i))
        return sqlite3_column_int64(m_stmt, i);
    return column(i).toInt();
}

QByteArrayView Statement::bytes(int i) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    // A Null value gives a null pointer and so an empty view. The text pointer is fetched before
    // the byte count.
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

} // namespace db
