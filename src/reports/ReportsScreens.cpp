/*
 * Registers one factory for the reports screen and one for each entry of kReportEntries, under its
 * window name.
 */
#include "reports/ReportsScreens.h"

#include "platform/ui/ScreenManager.h"
#include "reports/PrintReports.h"
#include "reports/ReportWindow.h"

namespace reports
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("PrintReports"), [] { return new PrintReports; });
    for (const ReportEntry &e : kReportEntries) {
        const QString name = QString::fromLatin1(e.window);
        const QString caption = QString::fromLatin1(e.caption);
        const QString layout = QString::fromLatin1(e.layout);
        // The strings are captured by value, so each factory keeps its own entry after the loop
        // ends.
        screens.registerScreen(name, [name, caption, layout] { return new ReportWindow(name, caption, layout); });
    }
}
} // namespace reports
