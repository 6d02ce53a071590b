#include "printout/PrintOutScreens.h"

#include "platform/ui/ScreenManager.h"
#include "printout/PlaceholderPrinterSetup.h"

namespace printout
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("PrinterSetup"), [] { return new PlaceholderPrinterSetup; });
}
} // namespace printout
