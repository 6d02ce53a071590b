#include "app/AllScreens.h"
#include "platform/print/SystemPrinterBackend.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printout/basPrintOut.h"
#include "shell/basStartup.h"
#include "store/basErrors.h"
#include "store/basUtilities.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program ends when its last screen is unloaded, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::UseDialogBoxes();
    print::UseSystemPrinter();

    // One program per folder: a second start never touches the data file of the first.
    sys::InstanceLock instance(basUtilities::AppFolder() + QStringLiteral("/Vowlist.lock"));
    if (!instance.acquire()) {
        basStartup::AlreadyRunning(instance.askHolderToComeForward());
        return 0;
    }
    QObject::connect(&instance, &sys::InstanceLock::comeForwardRequested, &basStartup::BringForward);

    auto &screens = ui::ScreenManager::instance();
    RegisterAllScreens(screens);
    basStartup::SetWordCheck(basPrintOut::HasWord);
    // A screen's failing load or unload is logged; it never ends the program.
    screens.setErrorHandler([](const QString &screen, const QString &handler, const QString &what) {
        basErrors::LogError(handler, screen, QStringLiteral("UNK"), what, QStringLiteral("XXX"));
    });

    screens.show(QStringLiteral("Splash"));
    if (screens.loadedScreens().isEmpty())
        return 0;
    return app.exec();
}
