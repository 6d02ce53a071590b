#pragma once

namespace ui
{
class Form;
}

namespace basFormColors
{

// Gives every control of the screen its colours from the scheme, by kind and by tag
// ("fLight", "None", "NoBack" or none), and loads the screen's background picture
// imgBackGround0 and logo imgLogo. Every failing step is passed over.
void SetFormColors(ui::Form *screen);

} // namespace basFormColors
