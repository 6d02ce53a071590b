/*
 * Builds a bare main menu on a 9000 by 6000 design grid: a full-size background picture, a logo
 * and a Quit button whose click asks the screen manager to unload the form. Form_Load colours it,
 * captions it from the application title and centres it; Form_Unload shuts the program down.
 */
#include "support/PlaceholderMenu.h"

#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "shell/basFormColors.h"
#include "shell/basStartup.h"
#include "store/basGlobal.h"

#include <QPushButton>

PlaceholderMenu::PlaceholderMenu() : ui::Form(QStringLiteral("Menu"))
{
    setDesignSize(9000, 6000);
    imgBackGround0 = place(new ui::Picture(this), 0, 0, 9000, 6000);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    imgLogo = place(new ui::Picture(this), 360, 240, 2475, 1020);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // Bottom right: 7200 + 1440 leaves 360 units to the right edge, the same margin the logo keeps
    // on the left.
    cmdQuit = place(new QPushButton(QStringLiteral("Quit"), this), 7200, 5160, 1440, 480);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    connect(cmdQuit, &QPushButton::clicked, this, [this] { ui::ScreenManager::instance().unload(this); });
}

void PlaceholderMenu::Form_Load()
{
    basFormColors::SetFormColors(this);
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Main Menu"));
    centreOnScreen();
}

void PlaceholderMenu::Form_Unload()
{
    basStartup::Shutdown();
}
