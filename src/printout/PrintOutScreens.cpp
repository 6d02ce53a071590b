#include "printout/PrintOutScreens.h"

#include "platform/ui/ScreenManager.h"
#include "printout/NowPrinting.h"
#include "printout/PlaceholderPrinterSetup.h"
#include "printout/frmPrintOut.h"

namespace printout
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("PrinterSetup"), [] { return new PlaceholderPrinterSetup; });
    screens.registerScreen(QStringLiteral("frmPrintOut"), [] { return new frmPrintOut; });
    screens.registerScreen(QStringLiteral("NowPrinting"), [] { return new NowPrinting; });
}
} // namespace printout
