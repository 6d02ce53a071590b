/*
 * Tests how the data file is found and vetted. FindDataFile picks the file in the folder whose
 * name is Data.mdb in any letter case, taking the exact spelling first, and OpenDataDb must then
 * open that same file. With no file, FindDataFile still names Data.mdb and CheckDataFile reports
 * it Missing. A second test runs CheckDataFile and a real insert as a user without root's powers.
 * The file must be refused as ReadOnly, with its title, problem and advice, exactly when the
 * insert fails.
 */
#include "store/basDataFile.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Opens its own connection to the given file and closes it again, so the rows are on disk before
// the program opens the file. The count n tells the copies apart.
void addHouseholds(const QString &file, int n)
{
    auto c = db::Connection::open(file);
    for (int i = 0; i < n; ++i)
        c->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName) VALUES (?)"), {QStringLiteral("Guest %1").arg(i)});
    c->close();
}

} // namespace

// The program opens the file the folder holds under any spelling of its name, the one so
// spelled first; the backup program finds it by the same rule.
TEST(DataFile, IsFoundRegardlessOfLetterCaseTheExactSpellingFirst)
{
    struct Case {
        QStringList names; // each holds as many added households as its place in the list, plus one
        QString found;
    } cases[] = {
        {{QStringLiteral("data.mdb")}, QStringLiteral("data.mdb")},
        {{QStringLiteral("DATA.MDB")}, QStringLiteral("DATA.MDB")},
        {{QStringLiteral("data.mdb"), QStringLiteral("Data.mdb")}, QStringLiteral("Data.mdb")},
        {{QStringLiteral("data.mdb"), QStringLiteral("DATA.MDB")}, QStringLiteral("DATA.MDB")},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.names.join(QLatin1Char(' ')).toStdString());
        TempAppFolder folder;
        const QString shipped = folder.file(QStringLiteral("shipped.mdb"));
        // The Data.mdb that comes with the folder is moved out of the way, so only the spellings
        // the case lists exist.
        ASSERT_TRUE(QFile::rename(folder.file(QStringLiteral("Data.mdb")), shipped));
        int expected = -1;
        for (int i = 0; i < t.names.size(); ++i) {
            ASSERT_TRUE(QFile::copy(shipped, folder.file(t.names[i])));
            // Makes sure the owner may write to the copy before households are added to it.
            QFile::setPermissions(folder.file(t.names[i]), QFile::ReadOwner | QFile::WriteOwner);
            addHouseholds(folder.file(t.names[i]), i + 1);
            // The file meant to be found holds i + 1 households. For example, in the case
            // data.mdb, DATA.MDB the second file has 2, so 2 is expected.
            if (t.names[i] == t.found)
                expected = i + 1;
        }
        EXPECT_EQ(basDataFile::FindDataFile(folder.path()), folder.file(t.found));
        basUtilities::OpenDataDb();
        // Counting only the added Guest rows shows that OpenDataDb opened the same file that
        // FindDataFile named.
        EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblHouseHold "
                                                               "WHERE HouseHoldName LIKE 'Guest %'"))
                      .toInt(),
                  expected);
        basGlobal::DataDb->close();
    }
    TempAppFolder none(TempAppFolder::Data::None);
    // With no data file at all, FindDataFile still returns the exact spelling, and the check
    // reports it missing.
    EXPECT_EQ(basDataFile::FindDataFile(none.path()), none.file(QStringLiteral("Data.mdb")));
    EXPECT_EQ(basDataFile::CheckDataFile(none.path()).state, basDataFile::State::Missing);
}

// Run as a real user without root's powers, in a folder that user may write to: the check
// refuses the data file exactly when the engine could not save to it, and names it.
TEST(DataFile, AFileThisUserMayNotWriteToIsRefusedAndNamed)
{
    // The test needs an account without root's powers and is skipped when there is none.
    const std::optional<PlainUser> user = FindPlainUser();
    if (!user)
        GTEST_SKIP() << "this system has no user without root's powers";
    struct Case {
        const char *name;
        QFile::Permissions mode;
        bool theUsers; // else root's
        bool writable;
    } cases[] = {
        {"read-only", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, true, false},
        {"the user's to write", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther, true,
         true},
        {"another user's", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther, false,
         false},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        if (!t.theUsers && ::geteuid() != 0)
            continue; // only root can give a file to another user
        TempAppFolder folder;
        const QString data = folder.file(QStringLiteral("Data.mdb"));
        // The folder is given to the user, so the outcome rests on the owner and mode of the file
        // alone.
        ASSERT_TRUE(GiveTo(*user, folder.path()));
        if (t.theUsers)
            ASSERT_TRUE(GiveTo(*user, data));
        ASSERT_TRUE(QFile::setPermissions(data, t.mode));

        // The check and a real insert both run as the user. The results come back as one
        // newline-separated text: the state number, the insert result or engine message, then the
        // title, problem and advice.
        const std::optional<QByteArray> seen = RunAs(*user, [&] {
            const basDataFile::Check check = basDataFile::CheckDataFile(folder.path());
            QByteArray saved = "saved";
            try {
                auto c = db::Connection::open(data);
                c->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName) VALUES ('Smith')"));
                c->close();
            } catch (const db::Error &e) {
                saved = e.message().toUtf8();
            }
            return QByteArray::number(static_cast<int>(check.state)) + '\n' + saved + '\n' +
                   (check.title + QLatin1Char('\n') + check.problem + QLatin1Char('\n') + check.advice).toUtf8();
        });
        ASSERT_TRUE(seen.has_value()) << "the check did not run as the user";
        const QList<QByteArray> lines = seen->split('\n');
        // Five lines are needed even when the title, problem and advice are empty for a writable
        // file.
        ASSERT_GE(lines.size(), 5);
        const auto state = static_cast<basDataFile::State>(lines[0].toInt());
        // A writable file must take the insert and be judged Sound; the message lines are not
        // checked then.
        if (t.writable) {
            EXPECT_EQ(lines[1], "saved");
            EXPECT_EQ(state, basDataFile::State::Sound);
            continue;
        }
        // Otherwise the engine's own refusal must agree with the ReadOnly state, and the problem
        // line must name the file by its full path.
        EXPECT_TRUE(lines[1].contains("readonly database")) << lines[1].toStdString();
        EXPECT_EQ(state, basDataFile::State::ReadOnly);
        EXPECT_EQ(lines[2], "Data.mdb file not writable");
        EXPECT_EQ(QString::fromUtf8(lines[3]),
                  QStringLiteral("This program can not write to its data file %1 (Permission denied).").arg(data));
        EXPECT_EQ(lines[4], "Allow writing to the file, for instance by clearing its read-only mark, or start the "
                            "program as a user who may write to it.");
    }
}
