/*
 * Creates an empty SQLite file, builds tables and a view whose joins nest in parentheses, then
 * adds a cascading relation from lh to child through Connection::addRelation. It checks that the
 * view still returns its one joined row and that deleting the parent rows removes the child row.
 */
#include "platform/db/Connection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

TEST(AddRelation, KeepsAViewOfNestedJoinsWorking)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mdb"));
    sqlite3 *raw = nullptr;
    // The file is made with the raw library first, because Connection::open throws on a missing
    // file.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    sqlite3_close(raw);
    auto c = db::Connection::open(path);
    c->executeScript(QStringLiteral(
        "CREATE TABLE l (id INTEGER PRIMARY KEY);"
        "CREATE TABLE lh (lid INTEGER, hid INTEGER, UNIQUE (lid, hid));"
        "CREATE TABLE h (id INTEGER PRIMARY KEY, name TEXT);"
        "CREATE TABLE child (lid INTEGER, hid INTEGER);"
        "CREATE VIEW v AS SELECT h.name AS name FROM l INNER JOIN ((h INNER JOIN lh ON h.id = lh.hid)"
        " INNER JOIN child ON (lh.hid = child.hid) AND (lh.lid = child.lid)) ON l.id = lh.lid;"
        "INSERT INTO l VALUES (1); INSERT INTO h VALUES (5, 'Smith'); INSERT INTO lh VALUES (1, 5);"
        "INSERT INTO child VALUES (1, 5);"));
    db::Relation r;
    r.name = QStringLiteral("ChildIndex");
    r.parentTable = QStringLiteral("lh");
    r.parentColumns = {QStringLiteral("lid"), QStringLiteral("hid")};
    r.childTable = QStringLiteral("child");
    // The child columns match the parent ones in the same order, so lid pairs with lid and hid
    // with hid.
    r.childColumns = r.parentColumns;
    r.cascadeDelete = true;
    ASSERT_NO_THROW(c->addRelation(r));
    // Smith is reached only through l 1, lh (1, 5), h 5 and child (1, 5), so the whole nested join
    // must still resolve after the relation is added.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT name FROM v")).toString(), QStringLiteral("Smith"));
    c->execute(QStringLiteral("DELETE FROM lh"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM child")).toInt(), 0)
        << "the relation cascades";
}
