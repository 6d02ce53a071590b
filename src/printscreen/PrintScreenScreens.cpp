#include "printscreen/PrintScreenScreens.h"

#include "platform/ui/ScreenManager.h"
#include "printscreen/PrintEnvelopes.h"

void RegisterPrintScreenScreens()
{
    ui::ScreenManager::instance().registerScreen(QStringLiteral("PrintEnvelopes"), [] { return new PrintEnvelopes; });
}
