/*
 * Registers the shell's screens by name, each with a lambda that builds a new instance, and makes
 * Menu the home screen.
 */
#include "shell/ShellScreens.h"

#include "platform/ui/ScreenManager.h"
#include "shell/About.h"
#include "shell/FormHelp.h"
#include "shell/Menu.h"
#include "shell/Splash.h"
#include "shell/frmHelp.h"

namespace shell
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("Splash"), [] { return new Splash; });
    screens.registerScreen(QStringLiteral("Menu"), [] { return new Menu; });
    screens.registerScreen(QStringLiteral("About"), [] { return new About; });
    screens.registerScreen(QStringLiteral("FormHelp"), [] { return new FormHelp; });
    screens.registerScreen(QStringLiteral("frmHelp"), [] { return new frmHelp; });
    screens.setHomeScreen(QStringLiteral("Menu"));
}
} // namespace shell
