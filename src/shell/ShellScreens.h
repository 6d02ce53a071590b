#pragma once

namespace ui
{
class ScreenManager;
}

namespace shell
{
// Registers the start-up, the main menu, the About box and the help screens.
void RegisterScreens(ui::ScreenManager &screens);
} // namespace shell
