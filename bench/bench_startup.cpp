#include "platform/db/Connection.h"
#include "platform/sys/Clock.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printout/basPrintOut.h"
#include "shell/PlaceholderMenu.h"
#include "shell/PlaceholderScreens.h"
#include "shell/Splash.h"
#include "shell/basStartup.h"
#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kStage = QStringLiteral(VL_STAGE_DIR);

// A program folder with the shipped settings and registry files and a data file of 10,000
// households, each with two members on the built-in list.
struct Folder {
    QTemporaryDir dir;
    QString prepared;

    Folder()
    {
        for (const char *name : {"AppInfo.ini", "registry.ini", "Data_Empty.mdb", "VLTips.mdb"})
            QFile::copy(kStage + QLatin1Char('/') + QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)));
        prepared = dir.filePath(QStringLiteral("Prepared.mdb"));
        QFile::copy(dir.filePath(QStringLiteral("Data_Empty.mdb")), dir.filePath(QStringLiteral("Data.mdb")));
        QFile::setPermissions(dir.filePath(QStringLiteral("Data.mdb")), QFile::ReadOwner | QFile::WriteOwner);
        basUtilities::SetAppFolderForTests(dir.path());
        BasVersions::UpgradeDatabase();
        {
            auto c = db::Connection::open(dir.filePath(QStringLiteral("Data.mdb")));
            db::Transaction tx(*c);
            for (int i = 0; i < 10000; ++i) {
                c->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity, "
                                          "HomeState, HomeZip) VALUES (?, ?, 'Seattle', 'WA', '98101')"),
                           {QStringLiteral("Family %1").arg(i), QStringLiteral("%1 Pine Street").arg(i)});
                const qint64 h = c->lastInsertRowId();
                for (const char *first : {"Ann", "Bob"})
                    c->execute(QStringLiteral("INSERT INTO tblMember (HouseholdID, FirstName, LastName, Relationship) "
                                              "VALUES (?, ?, ?, 5)"),
                               {h, QString::fromLatin1(first), QStringLiteral("Family %1").arg(i)});
                c->execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (MailListID, HouseholdID) "
                                          "VALUES (14, ?)"),
                           {h});
            }
            tx.commit();
            c->close();
        }
        if (basGlobal::DataDb)
            basGlobal::DataDb->close();
        QFile::rename(dir.filePath(QStringLiteral("Data.mdb")), prepared);
    }
};

void registerScreens()
{
    auto &sm = ui::ScreenManager::instance();
    sm.registerScreen(QStringLiteral("Splash"), [] { return new Splash; });
    sm.registerScreen(QStringLiteral("Menu"), [] { return new PlaceholderMenu; });
    sm.registerScreen(QStringLiteral("PrintEnvelopes"), [] { return new PlaceholderPrintEnvelopes; });
    sm.registerScreen(QStringLiteral("EnterAddresses"), [] {
        return new PlaceholderScreen(QStringLiteral("EnterAddresses"), QStringLiteral(" - Enter Addresses"));
    });
    sm.registerScreen(QStringLiteral("MailLists"), [] {
        return new PlaceholderScreen(QStringLiteral("MailLists"), QStringLiteral(" - Manage Mail Lists"));
    });
    sm.registerScreen(QStringLiteral("PrinterSetup"), [] { return new PlaceholderPrinterSetup; });
    sm.setEndHandler([] {});
    basStartup::SetWordCheck(basPrintOut::HasWord);
}

void BM_StartupWithoutPauses(benchmark::State &state)
{
    static Folder folder;
    registerScreens();
    auto &sm = ui::ScreenManager::instance();
    ui::ScriptedMessages messages;
    sys::FastClock clock;
    const QString data = folder.dir.filePath(QStringLiteral("Data.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        sm.resetForTests();
        if (basGlobal::DataDb)
            basGlobal::DataDb->close();
        QFile::remove(data);
        QFile::remove(folder.dir.filePath(QStringLiteral("DataOrig.mdb")));
        QFile::copy(folder.prepared, data);
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
        state.ResumeTiming();

        auto *splash = static_cast<Splash *>(sm.show(QStringLiteral("Splash")));
        splash->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!sm.isLoaded(QStringLiteral("Menu")))
            state.SkipWithError("the main menu was not shown");
    }
    sm.resetForTests();
}
BENCHMARK(BM_StartupWithoutPauses)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
