#include "shell/basStartup.h"

#include "platform/db/Connection.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Form.h"
#include "store/basUtilities.h"

#include <QDir>
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "store/basGlobal.h"
#include "store/basDataFile.h"
#include "store/basSystemDefaults.h"
#include "shell/BusyNotice.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace basStartup
{

namespace
{
WordCheck &wordCheck()
{
    static WordCheck check;
    return check;
}
} // namespace

void SetWordCheck(WordCheck check)
{
    wordCheck() = std::move(check);
}

bool HasWord(bool force)
{
    return wordCheck() ? wordCheck()(force) : false;
}

bool WaitForDataFile()
{
    const QString data = basDataFile::FindDataFile(basUtilities::AppFolder());
    if (!QFileInfo(data).isFile())
        return true;
    BusyNotice::StartingUp starting;
    try {
        // A read waits for a program that holds the file to itself or is writing it; nothing
        // is written to a file that may not be ours.
        auto reader = db::Connection::open(data, true);
        reader->queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        const bool oneFile =
            reader->queryValue(QStringLiteral("PRAGMA journal_mode")).toString() == QLatin1String("delete");
        reader->close();
        // The start of a save waits for one that has begun a save of its own. Opened for
        // writing, a file kept in one file stays as it is.
        if (oneFile) {
            auto writer = db::Connection::open(data);
            writer->begin();
            writer->rollback();
            writer->close();
        }
    } catch (const db::Error &e) {
        return (e.code() & 0xff) != SQLITE_BUSY;
    }
    return true;
}

void Wait(double seconds)
{
    sys::Wait(seconds);
}

void PromptPrinterSetup(bool ask)
{
    if (!ask)
        return;
    for (;;) {
        const db::Value wasRun = basSystemDefaults::GetSystemDefault(QStringLiteral("PrintWizardWasRun"));
        if (wasRun.toBool())
            return;
        const ui::Answer answer =
            ui::MsgBox(QStringLiteral("Your printer has not been set up to work with ") +
                           basGlobal::AppTitle + QStringLiteral(".\r\nWould you like to set it up now?"),
                       ui::Buttons::YesNo, ui::Icon::Exclamation, QStringLiteral("Printer setup needed"));
        if (answer != ui::Answer::Yes)
            return;
        auto &sm = ui::ScreenManager::instance();
        if (!sm.isRegistered(QStringLiteral("PrinterSetup")))
            return;
        sm.show(QStringLiteral("PrinterSetup"), ui::ScreenManager::Mode::Modal);
    }
}

void Shutdown()
{
    ui::ScreenManager::instance().unloadAll();
}

void BringForward()
{
    ui::Form *top = nullptr;
    for (ui::Form *f : ui::ScreenManager::instance().loadedScreens()) {
        if (!f->isVisible())
            continue;
        if (f->isMinimized())
            f->showNormal();
        f->raise();
        top = f;
    }
    if (top)
        top->activateWindow();
}

void AlreadyRunning()
{
    ui::MessageRequest box;
    box.title = QStringLiteral("Vowlist");
    box.text = QStringLiteral("Vowlist is already running from this folder:\r\n") +
               QDir::toNativeSeparators(basUtilities::AppFolder());
    box.icon = ui::Icon::Information;
    // The running program's windows, its main menu among them, may come after this box.
    box.staysOnTop = true;
    ui::messages().message(box);
}

} // namespace basStartup
