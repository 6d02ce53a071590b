#pragma once

namespace ui
{
class ScreenManager;
}

namespace reports
{
// Registers the reports screen.
void RegisterScreens(ui::ScreenManager &screens);
} // namespace reports
