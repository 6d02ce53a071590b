#pragma once

namespace ui
{
class ScreenManager;
}

namespace printout
{
// Registers the printer set-up wizard, the nudge screen, the print-out window and the printing
// notice.
void RegisterScreens(ui::ScreenManager &screens);
} // namespace printout
