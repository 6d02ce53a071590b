#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace ui
{
class Picture;
}

// A bare main menu: its caption, its background and Quit. Its unload is the shutdown.
class PlaceholderMenu : public ui::Form
{
    Q_OBJECT
public:
    PlaceholderMenu();
    void Form_Load() override;
    void Form_Unload() override;

    ui::Picture *imgBackGround0;
    ui::Picture *imgLogo;
    QPushButton *cmdQuit;
};
