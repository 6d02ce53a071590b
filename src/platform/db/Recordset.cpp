/*
 * Implements the in-memory recordset: the query's rows sit in a shared Data block, and each
 * Recordset adds its own cursor position, edit buffer and flags on top of it. Moves only change
 * m_pos. Between addNew()/edit() and update()/cancelUpdate(), field() reads the edit buffer; at
 * other times it reads the current row. Writes go through writer(), which reopens a connection
 * from the stored path when needed. Each change runs one SQL statement against the table by rowid,
 * then patches the in-memory rows, so the cursor sees the change without running the query again.
 * Clones share the Data, so rows written or deleted through one also appear in the other.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

namespace db {

namespace {
// Error code carried by every "no current record" failure raised below.
constexpr int kNoCurrentRecord = 3021;

Error noCurrentRow()
{
    return Error(kNoCurrentRecord, QStringLiteral("No current record."));
}
} // namespace

// Uses Qt's case-insensitive comparison; findFirst relies on it to match texts.
bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void Recordset::close()
{
    // Drops only this cursor's share of the rows; clones keep theirs alive.
    d.reset();
    m_pos = -1;
    m_mode = EditMode::None;
}

bool Recordset::bof() const
{
    // A closed or empty recordset is at both ends. Otherwise bof is only m_pos -1 and eof only
    // m_pos == rows.size(), the two places the moves can step onto.
    return !d || d->rows.empty() || m_pos < 0;
}

bool Recordset::eof() const
{
    return !d || d->rows.empty() || m_pos >= static_cast<int>(d->rows.size());
}

void Recordset::moveFirst()
{
    if (!d)
        throw Error(SQLITE_MISUSE, QStringLiteral("the recordset is closed"));
    // Moving abandons any pending edit without saving it and ends the deleted-row state.
    m_mode = EditMode::None;
    m_onDeleted = false;
    m_pos = d->rows.empty() ? -1 : 0;
}

void Recordset::moveLast()
{
    if (!d)
        throw Error(SQLITE_MISUSE, QStringLiteral("the recordset is closed"));
    m_mode = EditMode::None;
    m_onDeleted = false;
    m_pos = d->rows.empty() ? -1 : static_cast<int>(d->rows.size()) - 1;
}

void Recordset::moveNext()
{
    // At the end a moveNext throws, except right after deleting the last row: m_pos then already
    // equals rows.size(), and the move only clears the flag, leaving eof() true.
    if (eof() && !m_onDeleted)
        throw noCurrentRow();
    m_mode = EditMode::None;
    // Example: deleting index 2 of five rows erases it, so the old index 3 now sits at m_pos 2;
    // moveNext stays put and lands on it.
    if (m_onDeleted) {
        // the row after a deleted one took its place
        m_onDeleted = false;
        return;
    }
    ++m_pos;
}

void Recordset::movePrevious()
{
    // After a delete this simply decrements, landing on the row before the deleted one.
    if (bof())
        throw noCurrentRow();
    m_mode = EditMode::None;
    m_onDeleted = false;
    --m_pos;
}

int Recordset::recordCount() const
{
    return d ? static_cast<int>(d->rows.size()) : 0;
}

int Recordset::absolutePosition() const
{
    // A deleted row has no position, even though m_pos still holds its index.
    if (bof() || eof() || m_onDeleted)
        return -1;
    return m_pos;
}

void Recordset::setAbsolutePosition(int index)
{
    if (!d || index < 0 || index >= static_cast<int>(d->rows.size()))
        throw Error(SQLITE_RANGE, QStringLiteral("Invalid row position."));
    m_mode = EditMode::None;
    m_onDeleted = false;
    m_pos = index;
}

int Recordset::fieldCount() const
{
    return d ? static_cast<int>(d->names.size()) : 0;
}

QString Recordset::fieldName(int index) const
{
    if (!d || index < 0 || index >= static_cast<int>(d->names.size()))
        return QString();
    return d->names[index];
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!d)
        return -1;
    // The index map holds lower-case names, so the lookup lowers the name first: "HouseholdName"
    // and "householdname" find the same column.
    return d->index.value(name.toLower(), -1);
}

void Recordset::requireRow() const
{
    if (bof() || eof() || m_onDeleted)
        throw noCurrentRow();
}

const std::vector<Value> &Recordset::currentRow() const
{
    requireRow();
    return d->rows[static_cast<std::size_t>(m_pos)];
}

Value Recordset::field(const QString &name) const
{
    int i = fieldIndex(name);
    if (i < 0)
        throw Error(3265, QStringLiteral("Item not found in this collection: %1").arg(name));
    return field(i);
}

Value Recordset::field(int index) const
{
    if (!d || index < 0 || index >= static_cast<int>(d->names.size()))
        throw Error(3265, QStringLiteral("Item not found in this collection."));
    // While editing, every column reads from m_buffer, so unsaved values, the predicted key and
    // the defaults from addNew() are visible, and no current row is needed.
    if (m_mode != EditMode::None)
        return m_buffer[static_cast<std::size_t>(index)];
    return currentRow()[static_cast<std::size_t>(index)];
}

bool Recordset::updatable() const
{
    // Only a recordset opened on a table has a table name, and only such a recordset can be
    // written.
    return d && !d->table.isEmpty();
}

std::shared_ptr<Connection> Recordset::writer() const
{
    if (!updatable())
        throw Error(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    // A missing or closed connection is replaced by a fresh one opened on the stored path; this is
    // how the recordset outlives the connection that filled it.
    if (!d->conn || !d->conn->isOpen())
        d->conn = Connection::open(d->path);
    return d->conn;
}

void Recordset::addNew()
{
    auto conn = writer();
    // The buffer starts as all Null and clean; only the key and the columns set later are sent in
    // the INSERT.
    m_buffer.assign(d->names.size(), Value::null());
    m_dirty.assign(d->names.size(), false);
    // The key is known at once, before the row is saved, as the screens expect.
    if (!d->keyColumn.isEmpty()) {
        // Predicts the next key as one past the larger of the table's AUTOINCREMENT counter and
        // its highest rowid: counter 12 with max rowid 10 gives 13, no counter with max rowid 10
        // gives 11, and an empty table gives 1.
        Value next = conn->queryValue(
            QStringLiteral("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE "
                           "NOCASE), 0), coalesce((SELECT max(rowid) FROM %1), 0)) + 1")
                .arg(Connection::quoteName(d->table)),
            {d->table});
        int k = fieldIndex(d->keyColumn);
        if (k >= 0) {
            m_buffer[static_cast<std::size_t>(k)] = Value(static_cast<long long>(next.toInt()));
            // Marked dirty so the INSERT writes this very key rather than letting the file choose
            // one.
            m_dirty[static_cast<std::size_t>(k)] = true;
        }
    }
    // Columns with a default show it before the row is saved.
    for (const ColumnInfo &c : conn->columns(d->table)) {
        int i = fieldIndex(c.name);
        // Skips columns not in the result, columns without a default, and columns already filled
        // (the key).
        if (i < 0 || c.defaultSql.isEmpty() || m_dirty[static_cast<std::size_t>(i)])
            continue;
        try {
            // Evaluates the default expression on its own. A default that cannot be evaluated this
            // way throws, and the column stays Null.
            m_buffer[static_cast<std::size_t>(i)] = conn->queryValue(QStringLiteral("SELECT ") + c.defaultSql);
            // A numeric default in a YESNO or BOOL column is shown as a Boolean, matching how
            // Statement reads such columns.
            if (m_buffer[static_cast<std::size_t>(i)].isNumber() &&
                (c.type.startsWith(QLatin1String("YESNO"), Qt::CaseInsensitive) ||
                 c.type.startsWith(QLatin1String("BOOL"), Qt::CaseInsensitive)))
                m_buffer[static_cast<std::size_t>(i)] = Value(m_buffer[static_cast<std::size_t>(i)].toBool());
        } catch (const Error &) {
        }
    }
    m_mode = EditMode::AddNew;
}

void Recordset::edit()
{
    writer();
    // Copies the current row, throwing when there is none, so reads see it until fields are set.
    m_buffer = currentRow();
    m_dirty.assign(d->names.size(), false);
    m_mode = EditMode::Edit;
}

void Recordset::setField(const QString &name, const Value &value)
{
    if (m_mode == EditMode::None)
        throw Error(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    int i = fieldIndex(name);
    if (i < 0)
        throw Error(3265, QStringLiteral("Item not found in this collection: %1").arg(name));
    m_buffer[static_cast<std::size_t>(i)] = value;
    m_dirty[static_cast<std::size_t>(i)] = true;
}

// Re-reads one row by rowid, so the in-memory copy holds what the file actually stored. An index
// at or past the end appends the row and its rowid; any other index replaces that row in place. A
// rowid that finds no row leaves the rows untouched.
void Recordset::reloadRow(std::size_t row, std::int64_t rowid)
{
    auto conn = writer();
    Statement st(*conn, QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(Connection::quoteName(d->table)));
    st.bind({Value(static_cast<long long>(rowid))});
    if (!st.step())
        return;
    std::vector<Value> values;
    for (int i = 0; i < st.columnCount(); ++i)
        values.push_back(st.column(i));
    if (row >= d->rows.size()) {
        d->rows.push_back(std::move(values));
        d->rowids.push_back(rowid);
    } else {
        d->rows[row] = std::move(values);
    }
}

void Recordset::update()
{
    if (m_mode == EditMode::None)
        throw Error(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    auto conn = writer();
    QStringList cols;
    Params values;
    // Only columns set since addNew()/edit(), plus a predicted key, go into the statement, in
    // column order. The values line up with the "?" marks.
    for (std::size_t i = 0; i < m_dirty.size(); ++i) {
        if (m_dirty[i]) {
            cols << Connection::quoteName(d->names[static_cast<int>(i)]);
            values.push_back(m_buffer[i]);
        }
    }
    if (m_mode == EditMode::AddNew) {
        QString sql;
        // With nothing set, DEFAULT VALUES lets every column take its default.
        if (cols.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Connection::quoteName(d->table));
        else
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Connection::quoteName(d->table), cols.join(QStringLiteral(", ")),
                           QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        conn->execute(sql, values);
        std::int64_t rowid = conn->lastInsertRowId();
        m_mode = EditMode::None;
        // The new row is appended at the end, whatever the query's order, and made current.
        reloadRow(d->rows.size(), rowid);
        m_pos = static_cast<int>(d->rows.size()) - 1;
        m_onDeleted = false;
    } else {
        std::size_t row = static_cast<std::size_t>(m_pos);
        // An edit with no field set writes nothing but still reloads the row.
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString &c : cols)
                sets << c + QStringLiteral(" = ?");
            // The rowid goes last, filling the WHERE's "?" after the SET values.
            values.push_back(Value(static_cast<long long>(d->rowids[row])));
            conn->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                              .arg(Connection::quoteName(d->table), sets.join(QStringLiteral(", "))),
                          values);
        }
        m_mode = EditMode::None;
        reloadRow(row, d->rowids[row]);
    }
}

void Recordset::cancelUpdate()
{
    m_mode = EditMode::None;
    // Drops the pending values; the row in memory was never touched, so nothing else needs
    // undoing.
    m_buffer.clear();
    m_dirty.clear();
}

void Recordset::deleteCurrent()
{
    requireRow();
    auto conn = writer();
    std::size_t row = static_cast<std::size_t>(m_pos);
    // The row is found in the file by its rowid, so only that row is deleted, even where column
    // values repeat.
    conn->execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Connection::quoteName(d->table)),
                  {Value(static_cast<long long>(d->rowids[row]))});
    // m_pos is left as it is, so it now indexes the row that followed; m_onDeleted keeps field
    // reads from seeing that row until a move.
    d->rows.erase(d->rows.begin() + static_cast<std::ptrdiff_t>(row));
    d->rowids.erase(d->rowids.begin() + static_cast<std::ptrdiff_t>(row));
    m_mode = EditMode::None;
    m_onDeleted = true;
}

bool Recordset::findFirst(const QString &name, const Value &value)
{
    int i = fieldIndex(name);
    if (i < 0)
        throw Error(3265, QStringLiteral("Item not found in this collection: %1").arg(name));
    return findFirst([i, &value](const Recordset &rs) {
        Value v = rs.field(i);
        // Matching rules: two texts compare without regard to case. Null or empty on either side
        // never matches, not even Null against Null. Two non-text numbers compare as doubles, so
        // Int 3 equals Double 3.0. Any other mix compares the texts, so Int 5 matches Text "5" but
        // not "5.0".
        if (v.isText() && value.isText())
            return sameText(v.toString(), value.toString());
        if (v.isNull() || value.isNull() || v.isEmpty() || value.isEmpty())
            return false;
        if (v.isNumeric() && value.isNumeric() && !v.isText() && !value.isText())
            return v.toDouble() == value.toDouble();
        return sameText(v.toString(), value.toString());
    });
}

bool Recordset::findFrom(int start, const std::function<bool(const Recordset &)> &predicate)
{
    if (!d)
        throw Error(SQLITE_MISUSE, QStringLiteral("the recordset is closed"));
    // The predicate reads through a clone, so it sees stored rows rather than this cursor's edit
    // buffer, and this cursor's position stays put while rows are tried.
    Recordset probe = clone();
    for (int i = std::max(0, start); i < static_cast<int>(d->rows.size()); ++i) {
        probe.m_pos = i;
        if (predicate(probe)) {
            // A hit moves the cursor and drops any pending edit; a miss leaves the cursor and the
            // edit as they are.
            m_pos = i;
            m_onDeleted = false;
            m_mode = EditMode::None;
            m_noMatch = false;
            return true;
        }
    }
    m_noMatch = true;
    return false;
}

bool Recordset::findFirst(const std::function<bool(const Recordset &)> &predicate)
{
    return findFrom(0, predicate);
}

bool Recordset::findNext(const std::function<bool(const Recordset &)> &predicate)
{
    // Starts after the current row; from bof (m_pos -1) that is the first row.
    return findFrom(m_pos + 1, predicate);
}

Recordset Recordset::clone() const
{
    Recordset r;
    r.d = d;
    // The clone starts on the first row, with no edit and no find state, whatever this cursor's
    // position.
    r.m_pos = (d && !d->rows.empty()) ? 0 : -1;
    return r;
}

} // namespace db
