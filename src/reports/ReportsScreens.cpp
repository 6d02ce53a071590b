#include "reports/ReportsScreens.h"

#include "platform/ui/ScreenManager.h"
#include "reports/PlaceholderPrintReports.h"

namespace reports
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("PrintReports"), [] { return new PlaceholderPrintReports; });
}
} // namespace reports
