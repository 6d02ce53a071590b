// Statements that meet a file another program holds (a second process with a real lock): they
// wait, tell the watcher at every try, and go through once, when the program lets go; or fail
// when the watcher gives up, having changed nothing.
#include "platform/db/Busy.h"
#include "platform/db/Connection.h"
#include "support/LockHolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

// Registers itself as the process-wide busy watcher for its lifetime and records each callback;
// the destructor clears the registration so no later statement reports to a destroyed object.
class RecordingWatcher : public db::BusyWatcher
{
public:
    RecordingWatcher() { db::setBusyWatcher(this); }
    ~RecordingWatcher() override { db::setBusyWatcher(nullptr); }

    bool stillBusy(const QString &path, int attempt, bool write) override
    {
        paths << path;
        // The attempt number counts from zero: a holder released at attempt 2 leaves tries at 3.
        tries = attempt + 1;
        writing = write;
        // With no onBusy set, the watcher keeps asking to wait.
        return onBusy ? onBusy(attempt) : true;
    }
    // Counts the ends of waits; the tests expect one for each statement that waited.
    void busyOver(const QString &) override { ++over; }

    std::function<bool(int)> onBusy;
    QStringList paths;
    int tries = 0;
    int over = 0;
    bool writing = false;
};

class DbBusy : public ::testing::Test
{
protected:
    // The file is created with the raw library because Connection::open refuses a missing file,
    // and the setup connection is closed so this process holds no lock when a test starts.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
        sqlite3_close(raw);
        auto c = db::Connection::open(file);
        c->executeScript(QStringLiteral("CREATE TABLE guests (name TEXT); INSERT INTO guests VALUES ('Ada')"));
        c->close();
    }
    long long guests()
    {
        // A fresh connection reads the count, so the result reflects what reached the file.
        return db::Connection::open(file, true)->queryValue(QStringLiteral("SELECT count(*) FROM guests")).toInt();
    }

    QTemporaryDir dir;
    // Initialised from dir, which is declared first and so is constructed before this member.
    QString file = dir.filePath(QStringLiteral("Data.mdb"));
};

} // namespace

TEST_F(DbBusy, AStatementWaitsForTheOtherProgramAndGoesThroughOnce)
{
    enum class What { Read, Write, Transaction };
    struct Case {
        const char *name;
        LockHolder::Kind holds;
        What what;
        bool waits;
    };
    // Reads while another connection only reads or saves do not wait, so for those cases the
    // watcher is never called and tries and over stay at 0.
    const Case cases[] = {
        {"read of a file held whole", LockHolder::Kind::Whole, What::Read, true},
        {"write to a file held whole", LockHolder::Kind::Whole, What::Write, true},
        {"save to a file held whole", LockHolder::Kind::Whole, What::Transaction, true},
        {"read while another saves", LockHolder::Kind::Writing, What::Read, false},
        {"write while another saves", LockHolder::Kind::Writing, What::Write, true},
        {"save while another saves", LockHolder::Kind::Writing, What::Transaction, true},
        {"read while another reads", LockHolder::Kind::Reading, What::Read, false},
        {"write while another reads", LockHolder::Kind::Reading, What::Write, true},
        {"save while another reads", LockHolder::Kind::Reading, What::Transaction, true},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        // Counted before the lock is taken, otherwise this read would meet the lock itself.
        const long long before = guests();
        auto c = db::Connection::open(file);
        RecordingWatcher watcher;
        LockHolder holder(file, t.holds);
        ASSERT_TRUE(holder.holding());
        // The other program lets go at the third try.
        watcher.onBusy = [&](int attempt) {
            EXPECT_TRUE(holder.holding());
            if (attempt == 2)
                holder.release();
            return true;
        };
        switch (t.what) {
        case What::Read:
            EXPECT_EQ(c->queryValue(QStringLiteral("SELECT name FROM guests")).toString(), QStringLiteral("Ada"));
            break;
        case What::Write:
            EXPECT_EQ(c->execute(QStringLiteral("INSERT INTO guests VALUES (?)"), {QStringLiteral("Bo")}), 1);
            break;
        case What::Transaction: {
            db::Transaction tx(*c);
            c->execute(QStringLiteral("INSERT INTO guests VALUES (?)"), {QStringLiteral("Bo")});
            tx.commit();
            break;
        }
        }
        c->close();
        holder.release();
        // A waiting case calls the watcher at attempts 0, 1 and 2, so tries is 3 and one wait
        // ends.
        EXPECT_EQ(watcher.tries, t.waits ? 3 : 0);
        EXPECT_EQ(watcher.over, t.waits ? 1 : 0);
        if (t.waits) {
            EXPECT_EQ(watcher.paths.first(), file);
            // writing holds the flag from the last call: true for inserts and transactions, false
            // for reads.
            EXPECT_EQ(watcher.writing, t.what != What::Read);
        }
        // One added row proves the retried statement did not run twice.
        EXPECT_EQ(guests(), before + (t.what == What::Read ? 0 : 1)) << "added once";
    }
}

TEST_F(DbBusy, AWaitGivenUpFailsAsLockedNamingTheFileAndChangesNothing)
{
    auto c = db::Connection::open(file);
    RecordingWatcher watcher;
    LockHolder holder(file);
    ASSERT_TRUE(holder.holding());
    // Attempt 0 asks to keep waiting and attempt 1 gives up, so the watcher is called twice.
    watcher.onBusy = [](int attempt) { return attempt < 1; };
    try {
        c->execute(QStringLiteral("INSERT INTO guests VALUES ('Bo')"));
        ADD_FAILURE() << "the insert went through";
    } catch (const db::Error &e) {
        // The low byte of an extended result code is the primary SQLite code.
        EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
        EXPECT_EQ(e.message(), QStringLiteral("database is locked: the file '%1' is in use by another program").arg(file));
    }
    EXPECT_EQ(watcher.tries, 2);
    EXPECT_EQ(watcher.over, 1);
    holder.release();
    // Still only Ada, so the refused insert left nothing behind.
    EXPECT_EQ(guests(), 1);
    // The connection goes on as before once the file is free.
    EXPECT_EQ(c->execute(QStringLiteral("INSERT INTO guests VALUES ('Cy')")), 1);
    // The lock is gone, so the watcher is not consulted again and tries stays at 2.
    EXPECT_EQ(watcher.tries, 2);
}

// What runs while the watcher waits (the windows' events) is not watched again: a statement of
// it that meets the lock fails at once, and the waiting one goes on.
TEST_F(DbBusy, AStatementRunWhileTheWatcherWaitsFailsAtOnce)
{
    RecordingWatcher watcher;
    LockHolder holder(file);
    ASSERT_TRUE(holder.holding());
    bool nestedFailed = false;
    // The nested query runs inside the watcher callback while the outer statement is waiting.
    watcher.onBusy = [&](int) {
        try {
            db::Connection::open(file, true)->queryValue(QStringLiteral("SELECT count(*) FROM guests"));
        } catch (const db::Error &e) {
            nestedFailed = (e.code() & 0xff) == SQLITE_BUSY;
        }
        holder.release();
        return true;
    };
    EXPECT_EQ(db::Connection::open(file)->queryValue(QStringLiteral("SELECT count(*) FROM guests")).toInt(), 1);
    EXPECT_TRUE(nestedFailed);
    // The lock is released in the first call, so the outer query succeeds on its next try.
    EXPECT_EQ(watcher.tries, 1);
    EXPECT_EQ(watcher.over, 1);
}
