#pragma once

namespace ui
{
class ScreenManager;
}

namespace printscreen
{
// Registers the envelope print screen.
void RegisterScreens(ui::ScreenManager &screens);
} // namespace printscreen
