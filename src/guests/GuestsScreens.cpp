#include "guests/GuestsScreens.h"

#include "platform/ui/ScreenManager.h"
#include "shell/PlaceholderScreen.h"

namespace guests
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("EnterAddresses"), [] {
        return new PlaceholderScreen(QStringLiteral("EnterAddresses"), QStringLiteral(" - Enter Addresses"));
    });
    screens.registerScreen(QStringLiteral("MailLists"), [] {
        return new PlaceholderScreen(QStringLiteral("MailLists"), QStringLiteral(" - Manage Mail Lists"));
    });
}
} // namespace guests
