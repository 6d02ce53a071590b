#pragma once

namespace ui
{
class ScreenManager;
}

namespace printout
{
// Registers the printer set-up wizard.
void RegisterScreens(ui::ScreenManager &screens);
} // namespace printout
