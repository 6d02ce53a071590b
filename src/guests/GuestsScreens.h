#pragma once

namespace ui
{
class ScreenManager;
}

namespace guests
{
// Registers the address entry and mail-list screens.
void RegisterScreens(ui::ScreenManager &screens);
} // namespace guests
