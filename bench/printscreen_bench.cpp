#include "SampleData.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintScreenScreens.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

const QString kStage = QStringLiteral(VL_STAGE_DIR);

// A program folder whose first mail list by name holds all of 10,000 households with every
// member of each.
struct Folder {
    QTemporaryDir dir;

    Folder()
    {
        for (const char *name : {"AppInfo.ini", "Data_Empty.mdb", "VLTips.mdb"})
            QFile::copy(kStage + QLatin1Char('/') + QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)));
        SampleData::Write(dir.filePath(QStringLiteral("Data_Empty.mdb")), dir.path(), 10000);
        auto c = db::Connection::open(dir.filePath(QStringLiteral("Data.mdb")));
        c->execute(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES ('AAA Everyone')"));
        const auto list = c->lastInsertRowId();
        c->execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListHouseHold (MailListID, HouseholdID) "
                                  "SELECT ?, HouseHoldID FROM tblHouseHold"),
                   {list});
        c->execute(QStringLiteral("INSERT OR IGNORE INTO tblMailListMember (MailListID, HouseholdID, MemberID) "
                                  "SELECT ?, HouseholdID, MemberID FROM tblMember"),
                   {list});
        c->close();
        basUtilities::SetAppFolderForTests(dir.path());
    }
};

Folder &folder()
{
    static Folder f;
    return f;
}

void BM_ShowWithTheListChosen(benchmark::State &state)
{
    folder();
    auto &sm = ui::ScreenManager::instance();
    printscreen::RegisterScreens(sm);
    sm.setEndHandler([] {});
    ui::ScriptedMessages messages;
    for (auto _ : state) {
        state.PauseTiming();
        sm.resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        auto *f = static_cast<PrintEnvelopes *>(sm.show(QStringLiteral("PrintEnvelopes")));
        QCoreApplication::processEvents();
        if (f->cboMaillists->currentText() != QLatin1String("AAA Everyone"))
            state.SkipWithError("the large list is not chosen");
    }
    state.counters["households"] = basGlobal::PreviewHouseholds.recordCount();
    sm.resetForTests();
}
BENCHMARK(BM_ShowWithTheListChosen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SwitchTheEnvelopeType(benchmark::State &state)
{
    folder();
    auto &sm = ui::ScreenManager::instance();
    printscreen::RegisterScreens(sm);
    sm.setEndHandler([] {});
    ui::ScriptedMessages messages;
    sm.resetForTests();
    auto *f = static_cast<PrintEnvelopes *>(sm.show(QStringLiteral("PrintEnvelopes")));
    int type = 0;
    for (auto _ : state) {
        type = (type + 1) % 4;
        f->OptEnvelopeType[type]->setChecked(true);
        f->OptEnvelopeType_Click(type);
        QCoreApplication::processEvents();
    }
    state.counters["households"] = basGlobal::PreviewHouseholds.recordCount();
    sm.resetForTests();
}
BENCHMARK(BM_SwitchTheEnvelopeType)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
