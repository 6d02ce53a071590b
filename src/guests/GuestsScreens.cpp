/*
 * Maps each screen name to a factory that builds a new screen object; the screen manager decides
 * when a name is asked for and the factory called.
 */
#include "guests/GuestsScreens.h"

#include "guests/CityMaint.h"
#include "guests/EnterAddresses.h"
#include "guests/MailLists.h"
#include "guests/frmStates.h"
#include "platform/ui/ScreenManager.h"

namespace guests
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("EnterAddresses"), [] { return new EnterAddresses; });
    screens.registerScreen(QStringLiteral("frmStates"), [] { return new frmStates; });
    screens.registerScreen(QStringLiteral("MailLists"), [] { return new MailLists; });
    screens.registerScreen(QStringLiteral("CityMaint"), [] { return new CityMaint; });
}
} // namespace guests
