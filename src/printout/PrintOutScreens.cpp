#include "printout/PrintOutScreens.h"

#include "platform/ui/ScreenManager.h"
#include "printout/PrinterSetup.h"

namespace printout
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("PrinterSetup"), [] { return new PrinterSetup; });
}
} // namespace printout
