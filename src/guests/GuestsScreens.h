#pragma once

namespace ui
{
class ScreenManager;
}

namespace guests
{
// Registers the address entry, state list, mail-list and look-up maintenance screens.
void RegisterScreens(ui::ScreenManager &screens);
} // namespace guests
