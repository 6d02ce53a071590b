/*
 * Registers the envelope print screen with the screen manager under "PrintEnvelopes"; its factory
 * builds a new PrintEnvelopes on each call.
 */
#include "printscreen/PrintScreenScreens.h"

#include "platform/ui/ScreenManager.h"
#include "printscreen/PrintEnvelopes.h"

namespace printscreen
{
void RegisterScreens(ui::ScreenManager &screens)
{
    screens.registerScreen(QStringLiteral("PrintEnvelopes"), [] { return new PrintEnvelopes; });
}
} // namespace printscreen
