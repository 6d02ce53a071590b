// The connection's reading and changing of table definitions.
#include "platform/db/Connection.h"

#include "platform/db/Recordset.h"

#include <sqlite3.h>

namespace db {

// A match ignores case through COLLATE NOCASE; queryValue gives an unset value when no row comes
// back, so an empty result means no such table.
bool Connection::tableExists(const QString &name)
{
    return !queryValue(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                      "COLLATE NOCASE"),
                       {name})
                .isEmpty();
}

// Same test as tableExists, for views.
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
    // Sorted by name, leaving out every name the pattern 'sqlite_%' matches, where the engine's
    // own tables are named.
    Recordset rs = openSnapshot(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

std::vector<ColumnInfo> Connection::columns(const QString &table)
{
    std::vector<ColumnInfo> out;
    // The "notnull" column name is quoted because NOTNULL is also a keyword; pk is a column's
    // place in the primary key, counted from 1, or 0 when it is not part of it.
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
    // Embedded quotes are doubled: a"b becomes "a""b".
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

void Connection::addColumn(const QString &table, const ColumnDef &column)
{
    // The type and default go into the statement as given, unquoted, so they must already be valid
    // SQL text.
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                      .arg(quoteName(table), quoteName(column.name), column.type);
    if (!column.defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultSql;
    // Any TEXT type, such as "TEXT(250)", gets case-insensitive comparison.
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
    // The stored spelling of the name is read, so the rebuilt table keeps the case it had even
    // when the caller's spelling differs.
    QString childName =
        queryValue(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? "
                                  "COLLATE NOCASE"),
                   {r.childTable})
            .toString();
    QStringList indexSql;
    {
        // Indexes and triggers are collected before the table is dropped, since DROP TABLE removes
        // them too; automatic indexes have no sql and are skipped.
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
    // The body runs from the first '(' to the last ')', which is replaced by the clause and a new
    // ')': for "CREATE TABLE t (a, b)", the body becomes "(a, b, CONSTRAINT ... )".
    QString body = createSql.mid(createSql.indexOf(QLatin1Char('(')));
    body = body.left(body.lastIndexOf(QLatin1Char(')'))) + clause + QLatin1Char(')');
    // Every step below is undone by the Transaction's destructor if a statement throws before the
    // commit.
    Transaction tx(*this);
    execute(QStringLiteral("CREATE TABLE %1 %2").arg(quoteName(tmp), body));
    // SELECT * relies on the new table having the same columns in the same order, which holds
    // because its body is copied from the old definition.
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
    // Indexes and triggers are created again only after the rename, so they attach to the table
    // under its final name.
    for (const QString &s : indexSql)
        execute(s);
    // Deletes and updates of the parent look the children up by these columns.
    execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                .arg(quoteName(QStringLiteral("idx") + childName + r.name), quoteName(childName),
                     quoteList(r.childColumns)));
    tx.commit();
}

} // namespace db
