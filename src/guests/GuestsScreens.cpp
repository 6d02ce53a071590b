#include "guests/GuestsScreens.h"

#include "guests/EnterAddresses.h"
#include "guests/frmStates.h"
#include "platform/ui/ScreenManager.h"
#include "shell/PlaceholderScreen.h"

namespace guests
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("EnterAddresses"), [] { return new EnterAddresses; });
    screens.registerScreen(QStringLiteral("frmStates"), [] { return new frmStates; });
    screens.registerScreen(QStringLiteral("MailLists"), [] {
        return new PlaceholderScreen(QStringLiteral("MailLists"), QStringLiteral(" - Manage Mail Lists"));
    });
}
} // namespace guests
