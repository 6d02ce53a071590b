/*
 * Runs the program's start-up against a temporary program folder and checks its results: which
 * screens load and show, which messages appear, what becomes of Data.mdb and the files beside it,
 * and when the start stops. SetUp writes AppInfo.ini and copies the staged empty data file.
 * start() shows the splash and calls its timer handler directly. ScreenManager signals fill the
 * load, unload and wizard records, scripted answers decide the printer question, and a fast clock
 * counts pauses without waiting. Looping cases reset and re-register the screens before each run.
 */
#include "ShellFixture.h"

#include "app/AllScreens.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/PrinterSetup.h"
#include "printout/basPrintOut.h"
#include "reports/PrintReports.h"
#include "shell/Menu.h"
#include "shell/Splash.h"
#include "shell/basStartup.h"
#include "store/BasVersions.h"
#include "store/Schema.h"
#include "store/basDataFile.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"
#include "support/PlaceholderMenu.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Compared whole in the cases where neither data file can be found.
const QString kStop = QStringLiteral("The data file for this progarm could not be found.\r\n"
                                     "This program can not continue and will be shut down.\r\n\r\n"
                                     "Try reinsatlling the program");

// Every member is rebuilt for each case. The connections and hooks set in SetUp are undone in
// TearDown, because the ScreenManager and the default printer are shared by the whole process.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        // All screens are registered, and then Menu is registered again with the placeholder.
        RegisterAllScreens(sm);
        // A bare main menu, so the start-up is seen apart from the real menu's load.
        sm.registerScreen(QStringLiteral("Menu"), [] { return new PlaceholderMenu; });
        // Counts end requests without ending the test process.
        sm.setEndHandler([this] { ++ended; });
        // The start-up uses basPrintOut::HasWord for its word-processor check; TearDown sets it
        // back to null.
        basStartup::SetWordCheck(basPrintOut::HasWord);
        // Printing goes to the recording backend, so a test envelope is counted and never reaches
        // a printer.
        print::DefaultPrinter().setBackend(printer);
        // The lambdas capture this, so every connection is kept and then disconnected in TearDown.
        connections << QObject::connect(&sm, &ui::ScreenManager::screenLoaded,
                                        [this](ui::Form *f) { loaded << f->name(); });
        connections << QObject::connect(&sm, &ui::ScreenManager::screenUnloaded,
                                        [this](const QString &n) { unloaded << n; });
        // Each PrinterSetup that is shown takes the next entry of wizardAnswers; with the list
        // empty, the wizard is cancelled.
        connections << QObject::connect(&sm, &ui::ScreenManager::screenShown, [this](ui::Form *f) {
            if (f->name() != QLatin1String("PrinterSetup"))
                return;
            ++wizards;
            const bool finish = !wizardAnswers.isEmpty() && wizardAnswers.takeFirst();
            auto *wizard = static_cast<PrinterSetup *>(f);
            // Deferred to the event loop with the wizard as context, so the clicks come after the
            // show returns, and they are dropped if the wizard is deleted first.
            QTimer::singleShot(0, wizard, [wizard, finish] {
                // The wizard's timer handler is called by hand before any click, so the test does
                // not wait for the timer.
                wizard->Timer1_Timer();
                if (!finish) {
                    QTest::mouseClick(wizard->cmdCancel, Qt::LeftButton);
                    return;
                }
                // Through the pages: a picture, the test envelope, "Yes", Finished.
                QTest::mouseClick(wizard->cmdNext, Qt::LeftButton);
                // The page order follows the comment above.
                QTest::mouseClick(wizard->U[7], Qt::LeftButton);
                QTest::mouseClick(wizard->cmdNext, Qt::LeftButton);
                QTest::mouseClick(wizard->cmdNext, Qt::LeftButton);
                // The click lands 6 pixels in from the left and halfway down, inside the button.
                QTest::mouseClick(wizard->optPrintOK[0], Qt::LeftButton, {},
                                  QPoint(6, wizard->optPrintOK[0]->height() / 2));
                QTest::mouseClick(wizard->cmdNext, Qt::LeftButton);
                QTest::mouseClick(wizard->cmdNext, Qt::LeftButton);
            });
        });
        // Set to "Changed" so that a start which sets it back to "OK" can be seen.
        basGlobal::ListsChangedFlag = QStringLiteral("Changed");
        writeSettings();
        // Each case starts with the settings file and the empty data file, but with no Data.mdb.
        copyEmpty();
    }

    void TearDown() override
    {
        for (const auto &c : connections)
            QObject::disconnect(c);
        ui::ScreenManager::instance().resetForTests();
        ui::ScreenManager::instance().setEndHandler(nullptr);
        basStartup::SetWordCheck(nullptr);
        print::DefaultPrinter().setBackend(nullptr);
        ui::SetApplicationTitle(QString());
    }

    // CRLF line ends, the title Our Wedding, and one colour key in that title's section.
    void writeSettings()
    {
        shelltest::writeFile(
            folder.file(QStringLiteral("AppInfo.ini")),
            "[Application Name]\r\nAppTitle=Our Wedding\r\n[Our Wedding]\r\nLight=&HE9D6CD\r\n");
    }
    void copyEmpty()
    {
        ASSERT_TRUE(QFile::copy(StageDir() + QStringLiteral("/Data_Empty.mdb"),
                                folder.file(QStringLiteral("Data_Empty.mdb"))));
        // QFile::copy keeps the staged file's permissions; this makes the copy writable by its
        // owner.
        QFile::setPermissions(folder.file(QStringLiteral("Data_Empty.mdb")),
                              QFile::ReadOwner | QFile::WriteOwner);
    }
    // Names the program folder, through ${AppFolder}, as the install root that the word-processor
    // check looks up. Without this file, the start asks the printer question.
    void withWordProcessor()
    {
        shelltest::writeFile(folder.file(QStringLiteral("registry.ini")),
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\10.0\\Word\\InstallRoot]\r\n"
                             "Path=sz:${AppFolder}\r\n");
    }

    // Runs the start-up as the program does: the splash is shown (its load runs), and its
    // one-shot timer's event runs the rest.
    void start()
    {
        auto &sm = ui::ScreenManager::instance();
        // show loads the splash, and its load must have armed a single 300 ms timer.
        Splash *splash = static_cast<Splash *>(sm.show(QStringLiteral("Splash")));
        ASSERT_NE(splash, nullptr);
        EXPECT_TRUE(splash->Timer1[0]->isActive());
        EXPECT_TRUE(splash->Timer1[0]->isSingleShot());
        EXPECT_EQ(splash->Timer1[0]->interval(), 300);
        // Each status text is recorded with the clock's waited time at that moment. Because the
        // connection is made after show, only the texts set from the timer handler on are seen.
        QObject::connect(splash->txtStatus, &QLineEdit::textChanged,
                         [this](const QString &t) { statuses << qMakePair(t, clock.waitedMs()); });
        // Calls the handler directly instead of waiting 300 ms for the timer.
        splash->Timer1_Timer();
        // Runs the pending deleteLater calls, so screens unloaded during the start, such as the
        // splash, are destroyed before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString version()
    {
        // GetDbVersion reads from basGlobal::DataDb, so the data file is opened first.
        basUtilities::OpenDataDb();
        return BasVersions::GetDbVersion();
    }

    // Made with Data::None; SetUp copies in the one data file each case starts from.
    TempAppFolder folder{TempAppFolder::Data::None};
    ui::ScriptedMessages messages;
    // Pauses add to waitedMs without real waiting.
    sys::FastClock clock;
    int ended = 0;
    int wizards = 0;
    // Shared so that the default printer and the test both hold the same backend.
    std::shared_ptr<print::RecordingBackend> printer = std::make_shared<print::RecordingBackend>();
    QList<bool> wizardAnswers; // true: the wizard is finished, false: cancelled
    QStringList loaded, unloaded;
    QList<QPair<QString, qint64>> statuses;
    QList<QMetaObject::Connection> connections;
};

TEST_F(StartupTest, FirstStartWithOnlyTheEmptyDataFile)
{
    // The only scripted answer, No, declines the printer question.
    messages.answer(ui::Answer::No);
    start();
    auto &sm = ui::ScreenManager::instance();
    // Load order is the splash, then the three task screens, then the menu. Only the splash is
    // unloaded.
    EXPECT_EQ(loaded, (QStringList{QStringLiteral("Splash"), QStringLiteral("PrintEnvelopes"),
                                   QStringLiteral("EnterAddresses"), QStringLiteral("MailLists"),
                                   QStringLiteral("Menu")}));
    EXPECT_EQ(sm.loadedNames(),
              (QStringList{QStringLiteral("PrintEnvelopes"), QStringLiteral("EnterAddresses"),
                           QStringLiteral("MailLists"), QStringLiteral("Menu")}));
    EXPECT_TRUE(sm.find(QStringLiteral("Menu"))->isVisible());
    for (const char *hidden : {"PrintEnvelopes", "EnterAddresses", "MailLists"})
        EXPECT_FALSE(sm.find(QString::fromLatin1(hidden))->isVisible()) << hidden;
    EXPECT_EQ(sm.find(QStringLiteral("Menu"))->windowTitle(), QStringLiteral("Our Wedding - Main Menu"));
    EXPECT_EQ(unloaded, QStringList{QStringLiteral("Splash")});
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(basGlobal::ListsChangedFlag, QStringLiteral("OK"));
    // Data.mdb is made from Data_Empty.mdb and brought to version 7.
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Data.mdb"))));
    EXPECT_EQ(version(), QStringLiteral("7"));

    // The status texts, each with the time the pauses had taken when it appeared.
    const QList<QPair<QString, qint64>> expected = {
        {QStringLiteral(" Checking Environment..."), 0},
        {QStringLiteral(" Checking Version Information..."), 0},
        {QStringLiteral(" Loading program please wait"), 0},
        {QStringLiteral(" Loading forms please wait  ../.."), 500},
        {QStringLiteral(" Loading forms please wait  ../..   ../.."), 1000},
        {QStringLiteral(" Loading forms please wait  ../..   ../.. "), 2000},
        {QStringLiteral(" Loading forms please wait  ../..   ../..   ../.."), 3000},
        {QStringLiteral(" Finished"), 3000},
    };
    // The waits work out as 500 ms before the first dots, then 500, 1000 and 1000 before the later
    // texts. A final 500 ms after " Finished" makes the 3500 total checked below.
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(clock.waitedMs(), 3500);

    // No word processor and no set-up yet: the printer question, declined.
    ASSERT_EQ(messages.shown.size(), 1u);
    // Without a registry file the word processor is not found and the print wizard has not been
    // run, so this one question is asked.
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Printer setup needed"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Your printer has not been set up to work with Our Wedding.\r\n"
                             "Would you like to set it up now?"));
    EXPECT_EQ(messages.shown[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(messages.shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(wizards, 0);
    EXPECT_EQ(messages.unanswered, 0);
}

TEST_F(StartupTest, LeftoversFromAnEarlierRun)
{
    // Data.mdb is made current and given 30 more households, and then two leftovers are written: a
    // torn DataCompacted.mdb and a stale DataOrig.mdb.
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Data_Empty.mdb")), data));
    basUtilities::OpenDataDb();
    BasVersions::UpgradeDatabase();
    // rows is the table's full count after the inserts.
    const long long rows = shelltest::addHouseholds(data, 30);
    // These are the bytes DataOrig.mdb must hold after the start: the file as it was when the
    // start began.
    const QByteArray previous = shelltest::contents(data);
    shelltest::writeFile(folder.file(QStringLiteral("DataCompacted.mdb")), "torn");
    shelltest::writeFile(folder.file(QStringLiteral("DataOrig.mdb")), "two starts ago");
    withWordProcessor();
    start();
    EXPECT_TRUE(ui::ScreenManager::instance().find(QStringLiteral("Menu"))->isVisible());
    // The torn compacted file is removed, DataOrig.mdb is replaced with the earlier bytes, and the
    // data file keeps its rows.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("DataCompacted.mdb"))));
    EXPECT_EQ(shelltest::contents(folder.file(QStringLiteral("DataOrig.mdb"))), previous);
    EXPECT_EQ(shelltest::households(data), rows);
    // The word processor is found: no printer question, and the set-up counts as done.
    EXPECT_TRUE(messages.shown.empty());
    // With the word processor found, the start records HasWord as "True" and marks the print
    // wizard as run, without asking.
    EXPECT_EQ(basUtilities::GetDefault(QStringLiteral("HasWord")), QStringLiteral("True"));
    EXPECT_TRUE(basSystemDefaults::GetSystemDefault(QStringLiteral("PrintWizardWasRun")).toBool());
}

// With neither data file present, the start shows the stop, ends once, unloads even the splash,
// and creates no Data.mdb.
TEST_F(StartupTest, NeitherDataFileIsAStop)
{
    // Data.mdb was never made, so removing the empty file leaves no data file at all.
    QFile::remove(folder.file(QStringLiteral("Data_Empty.mdb")));
    start();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Data.mdb file missing"));
    EXPECT_EQ(messages.shown[0].text, kStop);
    EXPECT_EQ(messages.shown[0].icon, ui::Icon::Stop);
    EXPECT_EQ(messages.shown[0].buttons, ui::Buttons::OK);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(loaded, QStringList{QStringLiteral("Splash")});
    EXPECT_TRUE(ui::ScreenManager::instance().loadedScreens().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Data.mdb"))));
}

TEST_F(StartupTest, NeitherDataFileNorSettingsFile)
{
    // The data stop is shown first and the missing-settings warning second; both appear before the
    // end.
    QFile::remove(folder.file(QStringLiteral("Data_Empty.mdb")));
    QFile::remove(folder.file(QStringLiteral("AppInfo.ini")));
    start();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Data.mdb file missing"));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("AppInfo file missing"));
    EXPECT_EQ(messages.shown[1].icon, ui::Icon::Exclamation);
    EXPECT_EQ(ended, 1);
}

TEST_F(StartupTest, FailedCopyOfTheEmptyFileIsAStop)
{
    // Fails every copy whose target is named Data.mdb with "Disk full", and that text is then
    // shown between the two paths of the message.
    shelltest::FaultyFileOps ops(shelltest::FaultyFileOps::Op::Copy, QStringLiteral("Data.mdb"));
    start();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Data.mdb file missing"));
    EXPECT_EQ(messages.shown[0].icon, ui::Icon::Stop);
    EXPECT_EQ(
        messages.shown[0].text,
        QStringLiteral("The empty data file %1 could not be copied to %2.\r\nDisk full\r\n"
                       "This program can not continue and will be shut down.")
            .arg(folder.file(QStringLiteral("Data_Empty.mdb")), folder.file(QStringLiteral("Data.mdb"))));
    EXPECT_EQ(ended, 1);
    // The stop comes before the menu is loaded.
    EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("Menu")));
}

TEST_F(StartupTest, AProgramFolderThatCannotBeWrittenIsAStopThatNamesIt)
{
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Data_Empty.mdb")), data));
    basUtilities::OpenDataDb();
    BasVersions::UpgradeDatabase();
    // Closes the global connection, so the file is not held open during the write-protected start.
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    // The folder's listing and the data bytes are taken first, to show that the refused start
    // creates, removes and changes nothing.
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray before = shelltest::contents(data);
    {
        // The protection lasts only for the start; it is lifted at the closing brace, before the
        // checks and before the folder is removed.
        WriteProtected readOnly(folder.path());
        start();
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Program folder not writable"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("This program can not write to its folder %1 (Permission denied).\r\n"
                             "This program can not continue and will be shut down.\r\n\r\n"
                             "Allow writing to the folder, or install the program in a folder you can "
                             "write to.")
                  .arg(QDir::toNativeSeparators(folder.path())));
    EXPECT_EQ(messages.shown[0].icon, ui::Icon::Stop);
    EXPECT_EQ(messages.shown[0].buttons, ui::Buttons::OK);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(loaded, QStringList{QStringLiteral("Splash")});
    // Nothing is made beside the data file, not even a compacted file or a previous copy.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_EQ(shelltest::contents(data), before);
}

TEST_F(StartupTest, ADataFileThisUserMayNotWriteToIsAStopThatNamesIt)
{
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Data_Empty.mdb")), data));
    // Read-only for everyone. The file is not opened or upgraded first, so it stays at version 0.
    ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray before = shelltest::contents(data);
    {
        // Held only while start runs.
        NoWriteOverride asItsPermissionsSay;
        start();
    }
    // Write permission is given back before any ASSERT can end the test, so the folder can still
    // be removed.
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Data.mdb file not writable"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("This program can not write to its data file %1 (Permission denied).\r\n"
                             "This program can not continue and will be shut down.\r\n\r\n"
                             "Allow writing to the file, for instance by clearing its read-only mark, or "
                             "start the program as a user who may write to it.")
                  .arg(QDir::toNativeSeparators(data)));
    EXPECT_EQ(messages.shown[0].icon, ui::Icon::Stop);
    EXPECT_EQ(messages.shown[0].buttons, ui::Buttons::OK);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(loaded, QStringList{QStringLiteral("Splash")});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files) << "nothing compacted or kept";
    EXPECT_EQ(shelltest::contents(data), before);
}

// A data file under another spelling of its name is the data file: it is used, upgraded and
// compacted under its own name, or refused by it, and no empty guest book is started beside it.
TEST_F(StartupTest, ADataFileSpelledOtherwiseIsTheDataFile)
{
    withWordProcessor();
    struct Case {
        const char *name;
        bool sound;
    } cases[] = {{"data.mdb", true}, {"DATA.MDB", true}, {"data.mdb", false}};
    for (const Case &t : cases) {
        const QString data = folder.file(QString::fromLatin1(t.name));
        SCOPED_TRACE(data.toStdString() + (t.sound ? "" : ", not a data file"));
        // Each round starts clean: the global connection is closed, every Data*.mdb except the
        // empty file is removed, the screens are reset and registered again, and the messages and
        // end count are cleared.
        if (basGlobal::DataDb)
            basGlobal::DataDb->close();
        // QDir name filters ignore letter case by default, so data.mdb and DATA.MDB left from the
        // last round are matched as well.
        for (const QString &f : QDir(folder.path()).entryList({QStringLiteral("Data*.mdb")}, QDir::Files))
            if (f != QLatin1String("Data_Empty.mdb"))
                QFile::remove(folder.file(f));
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        RegisterAllScreens(sm);
        sm.registerScreen(QStringLiteral("Menu"), [] { return new PlaceholderMenu; });
        messages.shown.clear();
        ended = 0;
        if (t.sound) {
            ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Data_Empty.mdb")), data)); // version 0
            QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
            shelltest::addHouseholds(data, 30);
        } else {
            shelltest::writeFile(data, "the guest list typed into the wrong file");
        }

        start();

        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Data.mdb")))) << "a new guest book was started";
        if (!t.sound) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("Data.mdb file damaged"));
            // The message names the file in its own spelling.
            EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("The file %1 is not").arg(data)));
            EXPECT_EQ(shelltest::contents(data), QByteArray("the guest list typed into the wrong file"));
            EXPECT_EQ(ended, 1);
            continue;
        }
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(sm.find(QStringLiteral("Menu"))->isVisible());
        EXPECT_EQ(version(), QStringLiteral("7"));
        // The previous copy is written under the fixed name DataOrig.mdb, beside the file with the
        // other spelling.
        EXPECT_EQ(shelltest::households(folder.file(QStringLiteral("DataOrig.mdb"))), 31);
        basUtilities::OpenDataDb();
        // One insert after the start makes one more than the previous copy's 31 when counted
        // through the file's own spelling.
        basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName) VALUES ('Saved')"));
        basGlobal::DataDb->close();
        EXPECT_EQ(shelltest::households(data), 32) << "saves reach the file found";
    }
}

// The part files of backups killed half-way are removed at the next start; a backup still
// running keeps its own, and files of any other naming stay.
TEST_F(StartupTest, WhatBackupsKilledHalfWayLeftIsRemovedAtTheStart)
{
    withWordProcessor();
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Data_Empty.mdb")), data));
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
    // The backup name that both writer children derive their part file names from.
    const QString backup = folder.file(QStringLiteral("Data_Backup_2026-06-20_14-05-09.mdb"));
    // A writer copies into its part file, named as every backup names it, and is killed
    // before the copy takes the backup's name.
    int parts[2];
    // The pipe carries the part file's name back from the child, since the name holds the child's
    // own process number.
    ASSERT_EQ(pipe(parts), 0);
    const pid_t killed = fork();
    // The child copies the data file into its part file, writes a journal beside it, reports the
    // name, and then kills itself, so none of its own cleanup runs. If anything throws, it exits
    // with 1 instead, which fails the signal check below.
    if (killed == 0) {
        close(parts[0]);
        try {
            const QString part = basDataFile::BackupPartName(backup);
            db::Connection::onlineBackup(data, part);
            shelltest::writeFile(part + QStringLiteral("-journal"), "a journal of the copy");
            const QByteArray name = QFile::encodeName(part);
            (void)!write(parts[1], name.constData(), name.size());
        } catch (...) {
            _exit(1);
        }
        raise(SIGKILL);
    }
    // The parent closes its write end, so the read sees end-of-file if the child dies without
    // writing.
    close(parts[1]);
    // The buffer is zero-filled and at most 4095 bytes are read, so the name always ends with a
    // zero byte.
    char name[4096] = {};
    const ssize_t n = read(parts[0], name, sizeof name - 1);
    close(parts[0]);
    int status = 0;
    waitpid(killed, &status, 0);
    // Only a death by SIGKILL shows that the child got as far as its last step.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GT(n, 0);
    const QString killedPart = QFile::decodeName(name);
    ASSERT_TRUE(QFile::exists(killedPart));
    ASSERT_TRUE(QFile::exists(killedPart + QStringLiteral("-journal")));
    // A backup still at work, whose part stays.
    int hold[2], made[2];
    // hold keeps the second child alive until start has finished; made tells the parent that its
    // part file exists.
    ASSERT_EQ(pipe(hold), 0);
    ASSERT_EQ(pipe(made), 0);
    const pid_t running = fork();
    if (running == 0) {
        close(hold[1]);
        close(made[0]);
        // The part is named by this child, so it carries this child's process number.
        shelltest::writeFile(basDataFile::BackupPartName(backup), "a copy under way");
        (void)!write(made[1], "x", 1);
        char c;
        (void)!read(hold[0], &c, 1);
        _exit(0);
    }
    close(made[1]);
    close(hold[0]);
    char c;
    // Blocks until the running child has written its part, so the part is there when start runs.
    ASSERT_EQ(read(made[0], &c, 1), 1);
    close(made[0]);
    // Rebuilt by hand the way BackupPartName named it in that child: the backup path, ".", the
    // child's pid, then "-1.part".
    const QString runningPart = QStringLiteral("%1.%2-1.part").arg(backup).arg(running);
    // Other names, some of them with the killed writer's number.
    const QStringList others = {
        backup,
        QStringLiteral("%1.%2-1.part.kept").arg(backup).arg(killed),
        QStringLiteral("%1.%2-1.part").arg(folder.file(QStringLiteral("MyData_Backup_2026-06-20_14-05-09.mdb")))
            .arg(killed),
        folder.file(QStringLiteral("Data_Backup_notes.part")),
    };
    // These are the backup itself, a part with ".kept" added, a part of a backup with another
    // prefix, and a ".part" name without a process number. Two of them carry the killed child's
    // number, so only the exact part pattern of a dead writer is removed.
    for (const QString &f : others)
        shelltest::writeFile(f, "not a part of ours");

    start();

    // Closing the write end lets the running child's read return, and the child then exits.
    close(hold[1]);
    waitpid(running, &status, 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(ui::ScreenManager::instance().find(QStringLiteral("Menu"))->isVisible());
    // The killed writer's part and its journal are gone, while the live writer's part stays.
    EXPECT_FALSE(QFile::exists(killedPart));
    EXPECT_FALSE(QFile::exists(killedPart + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(runningPart));
    for (const QString &f : others)
        EXPECT_EQ(shelltest::contents(f), QByteArray("not a part of ours")) << f.toStdString();
}

TEST_F(StartupTest, MissingSettingsFileWarnsAndGoesOnWithDefaults)
{
    // The word processor is found in this case, so the missing-settings warning is the only
    // message.
    QFile::remove(folder.file(QStringLiteral("AppInfo.ini")));
    withWordProcessor();
    start();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("AppInfo file missing"));
    // The folder path is put into the text exactly as folder.path() gives it.
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("The AppInfo.ini file is missing from ") + folder.path() +
                  QStringLiteral(".\r\nTry copying it from the installation CD to this location."));
    EXPECT_EQ(messages.shown[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(messages.shown[0].buttons, ui::Buttons::OK);
    // The title and dark colour fall back to their defaults, and the start still reaches the menu.
    EXPECT_EQ(basGlobal::AppTitle, QStringLiteral("Vowlist"));
    EXPECT_EQ(basGlobal::DarkColor, QStringLiteral("8606523"));
    EXPECT_TRUE(ui::ScreenManager::instance().find(QStringLiteral("Menu"))->isVisible());
}

TEST_F(StartupTest, PrinterQuestionComesAgainAfterACancelledWizard)
{
    // Answers are taken in the order they are asked: Yes to the first question, Yes again after
    // the cancelled wizard, then OK to the result. wizardAnswers cancels the first run and
    // finishes the second.
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::OK); // where the test envelope went
    wizardAnswers = {false, true};
    start();
    // The question comes back after a cancel, so the wizard is shown twice.
    EXPECT_EQ(wizards, 2);
    // Both questions, then where the finished run's test envelope went.
    ASSERT_EQ(messages.shown.size(), 3u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(messages.shown[i].title, QStringLiteral("Printer setup needed"));
    EXPECT_EQ(messages.shown[2].text, QStringLiteral("1 test envelope went to the printer \"Recorder\"."));
    EXPECT_EQ(messages.shown[2].icon, ui::Icon::Information);
    // Only the finished run marks the wizard as run, and it stores the Report default it chose.
    EXPECT_TRUE(basSystemDefaults::GetSystemDefault(QStringLiteral("PrintWizardWasRun")).toBool());
    EXPECT_EQ(basSystemDefaults::GetSystemDefault(QStringLiteral("Report")).toString(),
              QStringLiteral("L1U"));
    EXPECT_EQ(printer->finishedJobs(), 1) << "the finished run printed its one test envelope";
    EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("PrinterSetup")));
    EXPECT_TRUE(ui::ScreenManager::instance().find(QStringLiteral("Menu"))->isVisible());
    EXPECT_EQ(messages.unanswered, 0);
}

// Yes, then a cancelled wizard, then No: the question is not asked again, the wizard is not marked
// as run, and the menu still shows.
TEST_F(StartupTest, PrinterQuestionEndsWithNo)
{
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::No);
    wizardAnswers = {false};
    start();
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(basSystemDefaults::GetSystemDefault(QStringLiteral("PrintWizardWasRun")).toBool());
    EXPECT_TRUE(ui::ScreenManager::instance().find(QStringLiteral("Menu"))->isVisible());
}

TEST_F(StartupTest, AFileThatIsNotOurDataFileIsLeftAloneAndStopsTheStart)
{
    // A sound data file with some guests, to make the damaged kinds from.
    const QString sound = folder.file(QStringLiteral("sound.mdb"));
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Data_Empty.mdb")), sound));
    // The sound file with 400 households is the source of the truncated case and of the three
    // copies.
    shelltest::addHouseholds(sound, 400);
    const QByteArray soundBytes = shelltest::contents(sound);
    QByteArray otherProgram;
    {
        const QString path = folder.file(QStringLiteral("other.db"));
        // A valid database that holds only a notes table, standing for another program's file.
        auto c = Schema::CreateFile(path);
        c->executeScript(
            QStringLiteral("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('hello')"));
        c->close();
        otherProgram = shelltest::contents(path);
    }
    struct Case {
        const char *name;
        QByteArray bytes;
        bool copies; // a sound DataOrig.mdb and two backups lie beside it
    };
    // When copies is true, DataOrig.mdb and two backups lie beside the damaged file, and the
    // message must then name DataOrig.mdb and the newer backup only.
    const Case cases[] = {
        {"zero bytes", QByteArray(), true},
        {"text", QByteArray("guest notes typed into the wrong file"), false},
        {"truncated", soundBytes.left(soundBytes.size() / 2), true},
        {"another program's database", otherProgram, false},
    };
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    const QString orig = folder.file(QStringLiteral("DataOrig.mdb"));
    const QString older = folder.file(QStringLiteral("Data_Backup_2026-01-02_10-00-00.mdb"));
    const QString newer = folder.file(QStringLiteral("Data_Backup_2026-03-04_10-00-00.mdb"));
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        ui::ScreenManager::instance().resetForTests();
        messages.shown.clear();
        ended = 0;
        // Removes the previous round's copies, so each case sees only its own.
        for (const QString &f : {orig, older, newer})
            QFile::remove(f);
        // Data.mdb is written with the damaged bytes before every round.
        shelltest::writeFile(data, t.bytes);
        if (t.copies) {
            for (const QString &f : {orig, older, newer})
                ASSERT_TRUE(QFile::copy(sound, f));
            // The time can only be set on an open file; the copies' own times may tie.
            QFile olderFile(older);
            ASSERT_TRUE(olderFile.open(QIODevice::ReadWrite));
            ASSERT_TRUE(olderFile.setFileTime(QDateTime::currentDateTime().addDays(-9),
                                              QFileDevice::FileModificationTime));
            olderFile.close();
        }
        start();
        // The refused file keeps its bytes, no compacted file is left, and DataOrig.mdb exists
        // only when the case made it, so the start neither created nor removed one.
        EXPECT_EQ(shelltest::contents(data), t.bytes);
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("DataCompacted.mdb"))));
        EXPECT_EQ(QFile::exists(orig), t.copies);
        ASSERT_EQ(messages.shown.size(), 1u);
        const ui::MessageRequest &box = messages.shown[0];
        EXPECT_EQ(box.title, QStringLiteral("Data.mdb file damaged"));
        EXPECT_EQ(box.icon, ui::Icon::Stop);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("The file %1 is not a data file").arg(data)))
            << box.text.toStdString();
        // The older backup, whose time is set 9 days back, is passed over in favour of the more
        // recently modified one.
        EXPECT_EQ(box.text.contains(orig), t.copies);
        EXPECT_EQ(box.text.contains(newer), t.copies);
        EXPECT_FALSE(box.text.contains(older));
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("Menu")));
    }
}

// A data file that lacks a table the program uses (one the file's version should have) is as
// damaged as one that is no database: the start stops before anything is loaded.
TEST_F(StartupTest, EveryTableAndTheStoredQueryAreCheckedAtTheStart)
{
    withWordProcessor();
    start(); // the empty file, brought to the current version
    ASSERT_EQ(version(), QStringLiteral("7"));
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    const QString current = folder.file(QStringLiteral("current.mdb"));
    // current.mdb keeps the version-7 file, so each round can start again from it.
    ASSERT_TRUE(QFile::copy(data, current));
    // Restores Data.mdb from current.mdb and removes the stale DataOrig.mdb. It then drops each
    // named object, treating names that start with "qry" as views, and writes setVersion into the
    // log when one is given.
    const auto remove = [&](const QStringList &names, const QString &setVersion) {
        QFile::remove(data);
        QFile::remove(folder.file(QStringLiteral("DataOrig.mdb")));
        ASSERT_TRUE(QFile::copy(current, data));
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
        auto c = db::Connection::open(data);
        // With foreign keys off, dropping a table that other tables refer to is not refused.
        c->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        for (const QString &n : names)
            c->execute((n.startsWith(QLatin1String("qry")) ? QStringLiteral("DROP VIEW ")
                                                           : QStringLiteral("DROP TABLE ")) +
                       n);
        if (!setVersion.isEmpty())
            c->execute(QStringLiteral("UPDATE tblVersionLog SET Version = ?"), {setVersion});
        c->close();
    };
    // Every table the program uses and the one stored query are dropped one at a time from a
    // current file, and each drop must bring the damaged-file stop without changing the file.
    const char *used[] = {
        "tblHouseHold",         "tblMember",           "tblMailList",      "tblMailListHouseHold",
        "tblMailListMember",    "tblCompiledMailList", "tblPrint",         "tblNameFieldOrder",
        "tlkpPrefix",           "tlkpRelationship",    "tlkpCityStateZip", "tlkpState",
        "SystemDefaults",       "tblDefault",          "PrintParam",       "tblErrorLog",
        "ztempMailListMembers", "qryRptPhoneList"};
    for (const char *table : used) {
        SCOPED_TRACE(table);
        remove({QString::fromLatin1(table)}, QString());
        const QByteArray before = shelltest::contents(data);
        ui::ScreenManager::instance().resetForTests();
        RegisterAllScreens(ui::ScreenManager::instance());
        ui::ScreenManager::instance().registerScreen(QStringLiteral("Menu"),
                                                     [] { return new PlaceholderMenu; });
        messages.shown.clear();
        ended = 0;
        start();
        // The bytes are compared whole, so any write the refused start made to the file would
        // show.
        EXPECT_TRUE(shelltest::contents(data) == before) << "the refused file was changed";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Data.mdb file damaged"));
        EXPECT_EQ(messages.shown[0].icon, ui::Icon::Stop);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("Menu")));
    }

    // What an upgrade step still to come creates may be missing: a file of version 3 starts,
    // and the steps create them.
    remove({QStringLiteral("qryRptPhoneList"), QStringLiteral("tblCompiledMailList"),
            QStringLiteral("tblDefault")},
           QStringLiteral("3"));
    // The file is now at version 3 and lacks the three objects, and this start must end at version
    // 7 with all three present.
    ui::ScreenManager::instance().resetForTests();
    RegisterAllScreens(ui::ScreenManager::instance());
    ui::ScreenManager::instance().registerScreen(QStringLiteral("Menu"), [] { return new PlaceholderMenu; });
    messages.shown.clear();
    ended = 0;
    start();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(ui::ScreenManager::instance().isLoaded(QStringLiteral("Menu")));
    EXPECT_EQ(version(), QStringLiteral("7"));
    auto c = db::Connection::open(data, true);
    EXPECT_TRUE(c->viewExists(QStringLiteral("qryRptPhoneList")));
    EXPECT_TRUE(c->tableExists(QStringLiteral("tblCompiledMailList")));
    EXPECT_TRUE(c->tableExists(QStringLiteral("tblDefault")));
}

// A current file that lost only its version log starts without a word and as it was: no step
// runs again, so its address overrides and settings stay, in the file and in the previous copy
// the next start keeps.
TEST_F(StartupTest, ACurrentFileThatLostItsVersionLogKeepsItsOverridesAndSettings)
{
    withWordProcessor();
    start(); // the empty file, brought to the current version
    ASSERT_EQ(version(), QStringLiteral("7"));
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    const QString orig = folder.file(QStringLiteral("DataOrig.mdb"));
    {
        auto c = db::Connection::open(data);
        // One override row and one setting are stored before the version log is dropped. kept
        // below is true only when both are found again as written.
        c->execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside, Custom) "
                                  "VALUES (14, 162, 'The Samples at home', 1)"));
        c->execute(QStringLiteral("INSERT INTO tblDefault (DefaultName, DefaultValue) VALUES ('LastList', 'Wedding')"));
        c->execute(QStringLiteral("DROP TABLE tblVersionLog"));
        c->close();
    }
    // Opens each file on its own, so the data file and its previous copy are checked separately.
    const auto kept = [](const QString &file) {
        auto c = db::Connection::open(file, true);
        return c->queryValue(QStringLiteral("SELECT count(*) FROM tblCompiledMailList WHERE Outside = "
                                            "'The Samples at home'"))
                       .toInt() == 1 &&
               c->queryValue(QStringLiteral("SELECT DefaultValue FROM tblDefault WHERE DefaultName = 'LastList'"))
                       .toString() == QLatin1String("Wedding");
    };
    // The second run starts from the state the first run left, including the DataOrig.mdb it
    // wrote.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ui::ScreenManager::instance().resetForTests();
        RegisterAllScreens(ui::ScreenManager::instance());
        ui::ScreenManager::instance().registerScreen(QStringLiteral("Menu"), [] { return new PlaceholderMenu; });
        messages.shown.clear();
        ended = 0;
        start();
        EXPECT_TRUE(messages.shown.empty()) << (messages.shown.empty() ? "" : messages.shown[0].text.toStdString());
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(ui::ScreenManager::instance().isLoaded(QStringLiteral("Menu")));
        EXPECT_TRUE(kept(data));
        EXPECT_TRUE(kept(orig));
        EXPECT_EQ(version(), QStringLiteral("7"));
    }
}

// A file without its version log whose tables do not tell which upgrade it has reached gets the
// damaged-file stop, and is left as it is.
TEST_F(StartupTest, AFileWithoutItsVersionLogWhoseVersionCannotBeToldIsLeftAlone)
{
    withWordProcessor();
    start();
    ASSERT_EQ(version(), QStringLiteral("7"));
    const QString data = folder.file(QStringLiteral("Data.mdb"));
    const QString orig = folder.file(QStringLiteral("DataOrig.mdb"));
    const QString current = folder.file(QStringLiteral("current.mdb"));
    ASSERT_TRUE(QFile::copy(data, current));
    // Each round drops the log and one object that a current file has.
    const char *damage[] = {"DROP VIEW qryRptPhoneList", "DROP TABLE tblCompiledMailList"};
    for (const char *sql : damage) {
        SCOPED_TRACE(sql);
        QFile::remove(data);
        QFile::remove(orig);
        ASSERT_TRUE(QFile::copy(current, data));
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
        {
            auto c = db::Connection::open(data);
            // The log is dropped first, so the start has only the remaining tables to go by.
            c->execute(QStringLiteral("DROP TABLE tblVersionLog"));
            c->execute(QString::fromLatin1(sql));
            c->close();
        }
        const QByteArray before = shelltest::contents(data);
        ui::ScreenManager::instance().resetForTests();
        RegisterAllScreens(ui::ScreenManager::instance());
        ui::ScreenManager::instance().registerScreen(QStringLiteral("Menu"), [] { return new PlaceholderMenu; });
        messages.shown.clear();
        ended = 0;
        start();
        EXPECT_TRUE(shelltest::contents(data) == before) << "the refused file was changed";
        // The refusal comes before the previous copy is written.
        EXPECT_FALSE(QFile::exists(orig));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Data.mdb file damaged"));
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("Menu")));
    }
}

TEST_F(StartupTest, QuitWithFourScreensLoadedUnloadsAllLastLoadedFirst)
{
    withWordProcessor();
    start();
    auto &sm = ui::ScreenManager::instance();
    // PrintReports is loaded as the fifth screen, after the three task screens and the menu.
    // unloaded is cleared so only the quit's unloads are recorded.
    sm.load(QStringLiteral("PrintReports"));
    unloaded.clear();
    auto *menu = static_cast<PlaceholderMenu *>(sm.find(QStringLiteral("Menu")));
    QTest::mouseClick(menu->cmdQuit, Qt::LeftButton);
    // The last loaded goes first: PrintReports, then the task screens in reverse load order, then
    // the menu.
    EXPECT_EQ(unloaded, (QStringList{QStringLiteral("PrintReports"), QStringLiteral("MailLists"),
                                     QStringLiteral("EnterAddresses"), QStringLiteral("PrintEnvelopes"),
                                     QStringLiteral("Menu")}));
    EXPECT_TRUE(sm.loadedScreens().isEmpty());
    EXPECT_EQ(ended, 1);
}

TEST_F(StartupTest, QuitOnTheRealMainMenuWithFourScreensLoaded)
{
    auto &sm = ui::ScreenManager::instance();
    // Registered after SetUp's placeholder under the same names, so this case gets the real main
    // menu and report screen.
    sm.registerScreen(QStringLiteral("Menu"), [] { return new Menu; });
    sm.registerScreen(QStringLiteral("PrintReports"), [] { return new PrintReports; });
    withWordProcessor();
    start();
    auto *menu = static_cast<Menu *>(sm.find(QStringLiteral("Menu")));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    sm.load(QStringLiteral("PrintReports"));
    unloaded.clear();
    // On the real menu this picture button quits, as the unload order and the end count show.
    QTest::mouseClick(menu->picButton[8], Qt::LeftButton);
    EXPECT_EQ(unloaded, (QStringList{QStringLiteral("PrintReports"), QStringLiteral("MailLists"),
                                     QStringLiteral("EnterAddresses"), QStringLiteral("PrintEnvelopes"),
                                     QStringLiteral("Menu")}));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartupTest, SplashShowsTitleVersionPicturesAndKeepsItsStatusColours)
{
    // The background's name in the settings differs from the saved file's name only in letter
    // case.
    shelltest::writeFile(folder.file(QStringLiteral("AppInfo.ini")),
                         "[Application Name]\r\nAppTitle=Our Wedding\r\n[Our Wedding]\r\n"
                         "SplashBackgroundPic=vlsplash.BMP\r\nLogoName=zedlogo.jpg\r\n");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Saved directly, without start, so only the splash's own load runs.
    img.save(folder.file(QStringLiteral("VLSplash.bmp")), "BMP");
    img.save(folder.file(QStringLiteral("zedlogo.jpg")), "JPG");
    auto *splash = static_cast<Splash *>(ui::ScreenManager::instance().show(QStringLiteral("Splash")));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    // A frameless window of fixed pixel size.
    EXPECT_EQ(splash->size(), QSize(586, 302));
    EXPECT_EQ(splash->lblProductName->text(), QStringLiteral("Our Wedding"));
    EXPECT_EQ(splash->lblVersion->text(), QStringLiteral("Version 5.1.3"));
    EXPECT_EQ(splash->imgBackGround0->picturePath(), folder.file(QStringLiteral("VLSplash.bmp")))
        << "picture names are found regardless of letter case";
    EXPECT_EQ(splash->imgLogo->picturePath(), folder.file(QStringLiteral("zedlogo.jpg")));
    EXPECT_EQ(ui::backColor(splash->txtStatus), QColor(128, 0, 0)) << "tagged None: left as designed";
    EXPECT_EQ(ui::foreColor(splash->txtStatus), QColor(Qt::white));
    EXPECT_EQ(ui::foreColor(splash->lblVersion), QColor(59, 83, 131));
    // The status box keeps its designed twips rectangle, converted by ui::twipsRect.
    EXPECT_EQ(splash->txtStatus->geometry(), ui::twipsRect(195, 3960, 8370, 300));
}

} // namespace
