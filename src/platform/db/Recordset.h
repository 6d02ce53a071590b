#pragma once

#include "platform/db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection;

// The rows of a query held in memory, with a current-row cursor. A recordset opened on a
// table can add, change and delete rows, which are written to the file at once. It stays
// usable after the connection that opened it has been replaced or released.
class Recordset {
public:
    enum class EditMode { None, Edit, AddNew };

    Recordset() = default;

    bool isOpen() const { return d != nullptr; }
    void close();

    // Before the first row / after the last. An empty recordset is at both.
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int recordCount() const;
    // Zero-based index of the current row, -1 when there is none.
    int absolutePosition() const;
    void setAbsolutePosition(int index);

    int fieldCount() const;
    QString fieldName(int index) const;
    // Index of a field by name, without regard to case; -1 when there is none.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // The current row's value (or, while editing, the edited value). Throws db::Error
    // when there is no current row or no field of that name.
    Value field(const QString &name) const;
    Value field(int index) const;
    Value operator[](const QString &name) const { return field(name); }

    bool updatable() const;
    EditMode editMode() const { return m_mode; }
    // Begins a new row; its key and column defaults can be read at once. update() saves it,
    // appends it to the rows and makes it the current row.
    void addNew();
    void edit();
    void setField(const QString &name, const Value &value);
    void update();
    void cancelUpdate();
    // Deletes the current row from the file; the cursor then stands on no row until moved.
    void deleteCurrent();

    // Moves to the first row whose field equals the value (texts without regard to case);
    // without a match the position is kept and noMatch() is true.
    bool findFirst(const QString &fieldName, const Value &value);
    bool findFirst(const std::function<bool(const Recordset &)> &predicate);
    bool findNext(const std::function<bool(const Recordset &)> &predicate);
    bool noMatch() const { return m_noMatch; }

    // A second cursor over the same rows.
    Recordset clone() const;

private:
    friend class Connection;
    struct Data {
        std::shared_ptr<Connection> conn; // set for table recordsets only
        QString path;
        QString table;
        QString keyColumn; // integer key assigned by the file, empty when none
        QStringList names;
        QHash<QString, int> index; // lower-case name -> column
        std::vector<std::vector<Value>> rows;
        std::vector<std::int64_t> rowids;
    };
    const std::vector<Value> &currentRow() const;
    void requireRow() const;
    std::shared_ptr<Connection> writer() const;
    void reloadRow(std::size_t row, std::int64_t rowid);
    bool findFrom(int start, const std::function<bool(const Recordset &)> &predicate);

    std::shared_ptr<Data> d;
    int m_pos = -1; // -1 before first; rows.size() after last
    bool m_onDeleted = false;
    EditMode m_mode = EditMode::None;
    std::vector<Value> m_buffer;
    std::vector<bool> m_dirty;
    bool m_noMatch = false;
};

// Text equality as the file compares texts (ASCII letters without regard to case).
bool sameText(const QString &a, const QString &b);

} // namespace db
