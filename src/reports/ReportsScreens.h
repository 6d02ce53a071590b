#pragma once

namespace ui
{
class ScreenManager;
}

namespace reports
{
// Registers the reports screen and the three viewer windows.
void RegisterScreens(ui::ScreenManager &screens);
} // namespace reports
