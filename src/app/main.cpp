#include "platform/sys/InstanceLock.h"
#include "platform/ui/ScreenManager.h"
#include "printout/basPrintOut.h"
#include "shell/About.h"
#include "shell/FormHelp.h"
#include "shell/Menu.h"
#include "shell/PlaceholderPrintReports.h"
#include "shell/PlaceholderScreens.h"
#include "shell/Splash.h"
#include "shell/basStartup.h"
#include "shell/frmHelp.h"
#include "store/basErrors.h"
#include "store/basUtilities.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program ends when its last screen is unloaded, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    // One program per folder: a second start never touches the data file of the first.
    sys::InstanceLock instance(basUtilities::AppFolder() + QStringLiteral("/Vowlist.lock"));
    if (!instance.acquire()) {
        basStartup::AlreadyRunning(instance.askHolderToComeForward());
        return 0;
    }
    QObject::connect(&instance, &sys::InstanceLock::comeForwardRequested, &basStartup::BringForward);

    auto &screens = ui::ScreenManager::instance();
    screens.registerScreen(QStringLiteral("Splash"), [] { return new Splash; });
    screens.registerScreen(QStringLiteral("Menu"), [] { return new Menu; });
    screens.registerScreen(QStringLiteral("About"), [] { return new About; });
    screens.registerScreen(QStringLiteral("FormHelp"), [] { return new FormHelp; });
    screens.registerScreen(QStringLiteral("frmHelp"), [] { return new frmHelp; });
    screens.registerScreen(QStringLiteral("PrintReports"), [] { return new PlaceholderPrintReports; });
    screens.registerScreen(QStringLiteral("PrintEnvelopes"), [] { return new PlaceholderPrintEnvelopes; });
    screens.registerScreen(QStringLiteral("EnterAddresses"), [] {
        return new PlaceholderScreen(QStringLiteral("EnterAddresses"), QStringLiteral(" - Enter Addresses"));
    });
    screens.registerScreen(QStringLiteral("MailLists"), [] {
        return new PlaceholderScreen(QStringLiteral("MailLists"), QStringLiteral(" - Manage Mail Lists"));
    });
    screens.registerScreen(QStringLiteral("PrinterSetup"), [] { return new PlaceholderPrinterSetup; });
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
