#include "app/Program.h"

#include "app/AllScreens.h"
#include "platform/print/PrintoutFile.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/ScreenManager.h"
#include "printout/basPrintOut.h"
#include "shell/BusyNotice.h"
#include "shell/basStartup.h"
#include "store/basErrors.h"
#include "store/basUtilities.h"

namespace app
{

bool Prepare(sys::InstanceLock &instance)
{
    // One program per folder: a second start never touches the data file of the first.
    if (!instance.acquire()) {
        // The running program come forward is what the user sees, and this start ends at
        // once, waiting for nothing; one that did not answer is named in a box.
        if (!instance.askHolderToComeForward())
            basStartup::AlreadyRunning();
        return false;
    }
    QObject::connect(&instance, &sys::InstanceLock::comeForwardRequested, &basStartup::BringForward);
    // A data file that another program holds is said and waited for, never read as empty.
    BusyNotice::Install();
    if (!basStartup::WaitForDataFile())
        return false;
    // With no printer installed, every print of the program becomes a PDF file in one place,
    // whatever prints it: envelopes, reply cards, test envelopes, print-outs and reports.
    print::SetPrintoutFolder(basUtilities::AppFolder() + QStringLiteral("/Printouts"));

    auto &screens = ui::ScreenManager::instance();
    RegisterAllScreens(screens);
    basStartup::SetWordCheck(basPrintOut::HasWord);
    // A screen's failing load or unload is logged; it never ends the program.
    screens.setErrorHandler([](const QString &screen, const QString &handler, const QString &what) {
        basErrors::LogError(handler, screen, QStringLiteral("UNK"), what, QStringLiteral("XXX"));
    });
    return true;
}

} // namespace app
