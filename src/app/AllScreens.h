/*
 * Registers the screens of the shell, guests, print-screen, print-out and reports subsystems, in
 * that order, with the given screen manager.
 */
#pragma once

#include "guests/GuestsScreens.h"
#include "printout/PrintOutScreens.h"
#include "printscreen/PrintScreenScreens.h"
#include "reports/ReportsScreens.h"
#include "shell/ShellScreens.h"

// Every subsystem's screens, registered as the program registers them.
inline void RegisterAllScreens(ui::ScreenManager &screens)
{
    // The shell's screens are registered first and the reports' screens last.
    shell::RegisterScreens(screens);
    guests::RegisterScreens(screens);
    printscreen::RegisterScreens(screens);
    printout::RegisterScreens(screens);
    reports::RegisterScreens(screens);
}
