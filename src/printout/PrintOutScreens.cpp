/*
 * Registers the four print-out screens with the screen manager by name, each with a factory lambda
 * that builds a fresh instance whenever the manager asks for that screen.
 */
#include "printout/PrintOutScreens.h"

#include "platform/ui/ScreenManager.h"
#include "printout/NowPrinting.h"
#include "printout/Nudge.h"
#include "printout/PrinterSetup.h"
#include "printout/frmPrintOut.h"

namespace printout
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("PrinterSetup"), [] { return new PrinterSetup; });
    screens.registerScreen(QStringLiteral("frmPrintOut"), [] { return new frmPrintOut; });
    screens.registerScreen(QStringLiteral("NowPrinting"), [] { return new NowPrinting; });
    screens.registerScreen(QStringLiteral("Nudge"), [] { return new Nudge; });
}
} // namespace printout
