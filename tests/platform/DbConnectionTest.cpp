/*
 * Tests db::Connection, Recordset and Value against SQLite files in temporary directories. The
 * areas covered are opening, constraint enforcement, text round trips, null versus empty values,
 * cursor movement, editing through table recordsets, inserts that skip duplicate rows,
 * transactions, error categories, schema changes, compaction, backup, locale-independent number
 * parsing and concurrent writers. DbFixture creates each file through Schema::CreateFile and adds
 * table p and table ch. ch refers to p with cascading delete and a unique (pid, k) pair, which
 * several tests rely on.
 */
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using db::Connection;
using db::Error;
using db::Recordset;
using db::Value;

namespace {

// Each test gets a new directory and file, and c stays open for the whole test.
class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.mdb"));
        c = Schema::CreateFile(path);
        // flag's DEFAULT 1 reads back as Value(true) before a row is saved, and ch's UNIQUE (pid,
        // k) is what the duplicate-skipping test depends on.
        c->executeScript(QStringLiteral(
            "CREATE TABLE p (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT COLLATE NOCASE, flag YESNO DEFAULT 1,"
            " amount DOUBLE, note TEXT DEFAULT '');"
            "CREATE TABLE ch (pid INTEGER REFERENCES p (id) ON DELETE CASCADE, k TEXT, UNIQUE (pid, k));"));
    }
    QTemporaryDir dir;
    QString path;
    db::ConnectionPtr c;
};

// Each text must come back unchanged: quotes, a string shaped like injected SQL, number-like
// strings that must stay text, a line break, non-ASCII letters, 10000 characters, surrounding
// spaces and a tab.
const QString kNasty[] = {
    QStringLiteral("O'Brien"),
    QStringLiteral("say \"hi\""),
    QStringLiteral("'); DROP TABLE p;--"),
    QStringLiteral("007"),
    QStringLiteral("1,000"),
    QStringLiteral("1e3"),
    QStringLiteral("State"),
    QStringLiteral("line one\r\nline two"),
    QStringLiteral("Zoë Ångström-Müller"),
    QString(10000, QLatin1Char('x')),
    QStringLiteral("  padded  "),
    QStringLiteral("tab\there"),
};

} // namespace

TEST(DbOpen, MissingFileIsAnErrorAndNothingIsCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.mdb"));
    EXPECT_THROW(Connection::open(path), Error);
    // A failed open must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DbOpen, FileThatIsNotADatabaseFailsAndStaysUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray junk = QByteArray("this is not a database file at all, just some text").repeated(100);
    f.write(junk);
    f.close();
    EXPECT_THROW(Connection::open(path), Error);
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // Reading the bytes back proves that the failed open wrote nothing.
    EXPECT_EQ(g.readAll(), junk);
}

TEST_F(DbFixture, EveryConnectionEnforcesRelationsAndRefusesDoubleQuotedLiterals)
{
    c->execute(QStringLiteral("INSERT INTO p (name) VALUES ('a')"));
    c->execute(QStringLiteral("INSERT INTO ch (pid, k) VALUES (1, 'x')"));
    c->close();
    // Reopening shows that the enforcement comes from every new connection and not from settings
    // left on the first one.
    auto fresh = Connection::open(path);
    // No p row has id 99, so the relation refuses the child row.
    EXPECT_THROW(fresh->execute(QStringLiteral("INSERT INTO ch (pid, k) VALUES (99, 'y')")), Error);
    fresh->execute(QStringLiteral("DELETE FROM p"));
    EXPECT_EQ(fresh->queryValue(QStringLiteral("SELECT count(*) FROM ch")).toInt(), 0);
    // A double-quoted string that names no column is an error instead of being taken as a literal.
    EXPECT_THROW(fresh->queryValue(QStringLiteral("SELECT \"not a literal\"")), Error);
}

TEST_F(DbFixture, TextsRoundTripByteIdenticalAndChangeNoStatement)
{
    for (const QString &s : kNasty) {
        c->execute(QStringLiteral("INSERT INTO p (name, note) VALUES (?, ?)"), {s, s});
        Value back = c->queryValue(QStringLiteral("SELECT name FROM p WHERE id = ?"), {c->lastInsertRowId()});
        // isText confirms that values such as "007" or "1e3" were not stored as numbers.
        ASSERT_TRUE(back.isText()) << s.left(40).toStdString();
        EXPECT_EQ(back.toString(), s) << s.left(40).toStdString();
        // through a table recordset as well
        Recordset rs = c->openTable(QStringLiteral("p"));
        rs.addNew();
        rs.setField(QStringLiteral("note"), s);
        rs.update();
        // Field lookup ignores case: "NOTE" reads the note column.
        EXPECT_EQ(rs.field(QStringLiteral("NOTE")).toString(), s);
        // After update, the recordset's id is the key of the row just saved.
        EXPECT_EQ(c->queryValue(QStringLiteral("SELECT note FROM p WHERE id = ?"), {rs.field(QStringLiteral("id"))})
                      .toString(),
                  s);
    }
    EXPECT_TRUE(c->tableExists(QStringLiteral("P")));
}

TEST_F(DbFixture, NullEmptyTextAndUnsetAreDistinct)
{
    c->execute(QStringLiteral("INSERT INTO p (name, note) VALUES (NULL, '')"));
    Recordset rs = c->openSnapshot(QStringLiteral("SELECT name, note FROM p"));
    EXPECT_TRUE(rs.field(QStringLiteral("name")).isNull());
    EXPECT_TRUE(rs.field(QStringLiteral("note")).isText());
    // Empty text stays text with an empty string, distinct from the null in name.
    EXPECT_EQ(rs.field(QStringLiteral("note")).toString(), QString());
    // A query that matches no row gives an empty Value, which is different from a null field.
    EXPECT_TRUE(c->queryValue(QStringLiteral("SELECT name FROM p WHERE id = 42")).isEmpty());
    // Only a default-constructed Value is blank; zero and a single space are not.
    EXPECT_TRUE(Value().isBlank());
    EXPECT_FALSE(Value(0).isBlank());
    EXPECT_FALSE(Value(QStringLiteral(" ")).isBlank());
}

TEST_F(DbFixture, RecordsetCursorOverEmptyAndFilledResults)
{
    Recordset empty = c->openSnapshot(QStringLiteral("SELECT * FROM p"));
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    // There is no current row, so reading a field throws.
    EXPECT_THROW(empty.field(QStringLiteral("name")), Error);

    for (const char *n : {"a", "b", "c"})
        c->execute(QStringLiteral("INSERT INTO p (name) VALUES (?)"), {n});
    Recordset rs = c->openSnapshot(QStringLiteral("SELECT id, name AS Name FROM p ORDER BY id"));
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field(QStringLiteral("NAME")).toString(), QStringLiteral("a"));
    rs.moveLast();
    // Positions count from zero: the last of three rows is 2.
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Moving past eof throws instead of staying put.
    EXPECT_THROW(rs.moveNext(), Error);
    rs.movePrevious();
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("c"));
    rs.moveFirst();
    rs.movePrevious();
    // Moving back from the first row sets bof.
    EXPECT_TRUE(rs.bof());
    rs.setAbsolutePosition(1);
    EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QStringLiteral("b"));
    EXPECT_THROW(rs.field(QStringLiteral("missing")), Error);

    // The search for "C" lands on the row holding "c", at position 2.
    EXPECT_TRUE(rs.findFirst(QStringLiteral("name"), Value(QStringLiteral("C"))));
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_FALSE(rs.findFirst(QStringLiteral("name"), Value(QStringLiteral("zz"))));
    EXPECT_TRUE(rs.noMatch());
    // A failed search sets noMatch and leaves the cursor where it was.
    EXPECT_EQ(rs.absolutePosition(), 2);

    Recordset twin = rs.clone();
    twin.moveLast();
    // The clone has its own cursor, so moving it leaves rs at 2.
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_EQ(twin.recordCount(), 3);
}

TEST_F(DbFixture, TableRecordsetAddsEditsAndDeletes)
{
    Recordset rs = c->openTable(QStringLiteral("p"));
    rs.addNew();
    // the key and the defaults are readable before the row is saved
    const Value key = rs.field(QStringLiteral("ID"));
    EXPECT_EQ(key.toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("flag")), Value(true));
    rs.setField(QStringLiteral("name"), QStringLiteral("first"));
    rs.update();
    EXPECT_EQ(rs.field(QStringLiteral("id")), key);
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT name FROM p WHERE id = 1")).toString(), QStringLiteral("first"));

    rs.addNew();
    EXPECT_EQ(rs.field(QStringLiteral("id")).toInt(), 2);
    rs.cancelUpdate();
    // cancelUpdate discards the pending row, so only the first row is in the table.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM p")).toInt(), 1);

    rs.moveFirst();
    rs.edit();
    rs.setField(QStringLiteral("amount"), 3.5);
    rs.setField(QStringLiteral("flag"), false);
    rs.update();
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT amount FROM p WHERE id = 1")).toDouble(), 3.5);
    EXPECT_EQ(rs.field(QStringLiteral("flag")), Value(false));

    rs.deleteCurrent();
    EXPECT_THROW(rs.field(QStringLiteral("name")), Error);
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM p")).toInt(), 0);

    // keys keep counting up after a delete
    rs.addNew();
    // Only key 1 was ever saved, and it is now deleted, so the next key is 2, not 1.
    EXPECT_EQ(rs.field(QStringLiteral("id")).toInt(), 2);
    rs.update();

    Recordset snap = c->openSnapshot(QStringLiteral("SELECT * FROM p"));
    EXPECT_FALSE(snap.updatable());
    // Snapshots are read-only, so edit throws.
    EXPECT_THROW(snap.edit(), Error);
}

TEST_F(DbFixture, RecordsetOutlivesItsConnection)
{
    c->execute(QStringLiteral("INSERT INTO p (name) VALUES ('kept')"));
    Recordset table = c->openTable(QStringLiteral("p"));
    Recordset snap = c->openSnapshot(QStringLiteral("SELECT name FROM p"));
    c->close();
    c.reset();
    // Both recordsets stay usable after their connection is closed and released, and the edit
    // through the table recordset reaches the file.
    EXPECT_EQ(snap.field(0).toString(), QStringLiteral("kept"));
    table.edit();
    table.setField(QStringLiteral("name"), QStringLiteral("changed"));
    table.update();
    auto again = Connection::open(path);
    EXPECT_EQ(again->queryValue(QStringLiteral("SELECT name FROM p")).toString(), QStringLiteral("changed"));
}

TEST_F(DbFixture, AddingRowsThatAreThereSkipsThemAndAddsTheRest)
{
    // p holds 1 a, 2 b, 3 c; ch already holds (1, x). Every statement adds several rows, one
    // of them (1, x) refused by the unique pair.
    struct Case {
        const char *sql;
        int added;
    };
    const Case cases[] = {
        {"INSERT INTO ch (pid, k) SELECT id, 'x' FROM p", 2},
        {"INSERT INTO ch SELECT id, 'x' FROM p ORDER BY id DESC;", 2},
        {"INSERT INTO \"ch\" (\"pid\", k) SELECT p.id, 'x' FROM p INNER JOIN p AS q ON q.id = p.id", 2},
        {"insert into [ch] (pid, k) select id, 'x' from p where name <> 'c'", 1},
        {"INSERT INTO ch (pid, k) WITH w AS (SELECT id FROM p) SELECT id, 'x' FROM w", 2},
        {"INSERT INTO ch (pid, k) VALUES (1, 'x'), (2, 'x'), (3, 'it''s, (x)')", 2},
        {"INSERT OR IGNORE INTO ch (pid, k) SELECT id, 'x' FROM p", 2},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.sql);
        // Each case starts again from p rows 1 to 3 and the single ch row (1, x).
        c->execute(QStringLiteral("DELETE FROM ch"));
        c->execute(QStringLiteral("DELETE FROM p"));
        c->execute(QStringLiteral("INSERT INTO p (id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
        c->execute(QStringLiteral("INSERT INTO ch (pid, k) VALUES (1, 'x')"));
        // execute returns the rows added: three candidates minus the refused (1, x) give 2, and
        // the case that excludes c has two candidates and adds 1.
        EXPECT_EQ(c->execute(QString::fromLatin1(t.sql)), t.added);
        EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM ch")).toInt(), 1 + t.added);
        EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM ch WHERE pid = 1")).toInt(), 1);
    }
    // Only refusals by a unique key are skipped: one row, a relation and a missing value still fail.
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO ch (pid, k) VALUES (1, 'x')")), Error);
    // Parents 11 to 13 do not exist, so the relation refusal is not skipped.
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO ch (pid, k) SELECT id + 10, 'y' FROM p")), Error);
    c->executeScript(QStringLiteral("CREATE TABLE req (v TEXT NOT NULL)"));
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO req (v) SELECT CASE WHEN id = 2 THEN NULL ELSE name END "
                                           "FROM p")),
                 Error);
    // The NULL for id 2 fails the whole statement, so not even the valid rows are kept.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM req")).toInt(), 0);
}

TEST_F(DbFixture, TransactionRollsBackOnFailure)
{
    try {
        db::Transaction tx(*c);
        c->execute(QStringLiteral("INSERT INTO p (name) VALUES ('gone')"));
        c->execute(QStringLiteral("INSERT INTO nowhere VALUES (1)"));
        tx.commit();
    } catch (const Error &) {
    }
    // Leaving the scope by the exception without commit leaves no row and no open transaction.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM p")).toInt(), 0);
    EXPECT_FALSE(c->inTransaction());
}

TEST_F(DbFixture, EngineErrorsCarryCodesForMissingAndExistingObjects)
{
    try {
        c->execute(QStringLiteral("DROP TABLE nothere"));
        FAIL();
    } catch (const Error &e) {
        // jetCode puts engine failures into categories: a missing table is TableNotFound and an
        // existing view is ObjectExists.
        EXPECT_EQ(e.jetCode(), Error::TableNotFound);
        EXPECT_NE(e.code(), 0);
        EXPECT_FALSE(e.message().isEmpty());
    }
    c->execute(QStringLiteral("CREATE VIEW v AS SELECT 1"));
    try {
        c->execute(QStringLiteral("CREATE VIEW v AS SELECT 2"));
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.jetCode(), Error::ObjectExists);
    }
}

TEST_F(DbFixture, SchemaChangesThroughTheEngine)
{
    // The column is given as name, type and default; the '' default gives new rows empty text.
    c->addColumn(QStringLiteral("p"), {QStringLiteral("extra"), QStringLiteral("TEXT(250)"), QStringLiteral("''")});
    EXPECT_TRUE(c->columnExists(QStringLiteral("P"), QStringLiteral("EXTRA")));
    c->execute(QStringLiteral("INSERT INTO p (name) VALUES ('a')"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT extra FROM p")), Value(QString()));

    c->executeScript(QStringLiteral("CREATE TABLE kid (pid INTEGER, v TEXT)"));
    c->execute(QStringLiteral("INSERT INTO kid VALUES (1, 'keep')"));
    db::Relation r{QStringLiteral("rel"), QStringLiteral("p"), {QStringLiteral("id")}, QStringLiteral("kid"),
                   {QStringLiteral("pid")}, true, true};
    c->addRelation(r);
    // The existing kid row's pid 1 matches p row 1, so adding the relation keeps it.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT v FROM kid")).toString(), QStringLiteral("keep"));
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO kid VALUES (7, 'orphan')")), Error);
    c->execute(QStringLiteral("UPDATE p SET id = 5 WHERE id = 1"));
    // Changing the parent key carries on to the child row.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT pid FROM kid")).toInt(), 5);
    c->execute(QStringLiteral("DELETE FROM p"));
    // Deleting the parent removes the child row.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM kid")).toInt(), 0);
}

TEST_F(DbFixture, CompactionWritesACheckedCopyAndRefusesToOverwrite)
{
    for (int i = 0; i < 50; ++i)
        c->execute(QStringLiteral("INSERT INTO p (name) VALUES (?)"), {QStringLiteral("row %1").arg(i)});
    c->close();
    const QString target = dir.filePath(QStringLiteral("DataCompacted.mdb"));
    Connection::compact(path, target);
    auto copy = Connection::open(target);
    EXPECT_EQ(copy->queryValue(QStringLiteral("SELECT count(*) FROM p")).toInt(), 50);
    copy->close();
    // Compaction refuses a target that already exists.
    EXPECT_THROW(Connection::compact(path, target), Error);

    const QString junk = dir.filePath(QStringLiteral("junk.mdb"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'j'));
    f.close();
    // A source that is not a database fails instead of producing a copy.
    EXPECT_THROW(Connection::compact(junk, dir.filePath(QStringLiteral("out.mdb"))), Error);
}

TEST_F(DbFixture, OnlineBackupCopiesAFileInUse)
{
    c->execute(QStringLiteral("INSERT INTO p (name) VALUES ('guest')"));
    const QString target = dir.filePath(QStringLiteral("backup.mdb"));
    // The copy is taken while c still has the file open.
    Connection::onlineBackup(path, target);
    EXPECT_EQ(Connection::open(target)->queryValue(QStringLiteral("SELECT name FROM p")).toString(),
              QStringLiteral("guest"));
    // Backup also refuses an existing target.
    EXPECT_THROW(Connection::onlineBackup(path, target), Error);
}

TEST(DbValue, NumericTestAndTextFormsIgnoreTheLocale)
{
    // In the German locale a comma is the decimal mark; the cases show that parsing ignores this.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char *text;
        bool numeric;
        double value;
    } cases[] = {
        {"42", true, 42},       {" -3.5 ", true, -3.5}, {"1,000", true, 1000}, {"1e3", true, 1000},
        {"007", true, 7},       {".5", true, 0.5},      {"3,5", false, 0},     {"", false, 0},
        {"abc", false, 0},      {"12abc", false, 0},    {"1e", false, 0},      {"--1", false, 0},
        {"+2", true, 2},        {"1,,0", false, 0},    {"12,345.5", true, 12345.5}, {"1,23", false, 0},
    };
    for (const Case &k : cases) {
        Value v(QString::fromLatin1(k.text));
        EXPECT_EQ(v.isNumeric(), k.numeric) << k.text;
        EXPECT_DOUBLE_EQ(v.toDouble(), k.value) << k.text;
    }
    // Text forms use a dot, drop a zero fraction and write booleans as True.
    EXPECT_EQ(Value(3.5).toString(), QStringLiteral("3.5"));
    EXPECT_EQ(Value(4.0).toString(), QStringLiteral("4"));
    EXPECT_EQ(Value(true).toString(), QStringLiteral("True"));
    EXPECT_FALSE(Value::null().isNumeric());
    EXPECT_TRUE(Value(false).isNumeric());
    // The default locale is restored so later tests parse under the C locale.
    QLocale::setDefault(QLocale::c());
}

TEST_F(DbFixture, QueriesOfOneConnectionNeverHoldBackAnotherWriter)
{
    c->execute(QStringLiteral("INSERT INTO p (name) VALUES ('one')"));
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM p")).toInt(), 1);
    // a second connection of this process writes while the first has just read
    auto other = Connection::open(path);
    db::Transaction tx(*other);
    other->execute(QStringLiteral("INSERT INTO p (name) VALUES ('two')"));
    // The other connection's insert is uncommitted, so c still counts 1 after its earlier read.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM p")).toInt(), 1);
    tx.commit();
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM p")).toInt(), 2);
    // a separate process can write once control returns to the event loop
    QCoreApplication::processEvents();
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE from a separate handle succeeds, which shows c is holding no read lock at
    // this point.
    EXPECT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE; INSERT INTO p (name) VALUES ('three'); COMMIT;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close_v2(raw);
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT count(*) FROM p")).toInt(), 3);
}
