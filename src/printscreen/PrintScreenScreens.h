#pragma once

// Registers the screens of the envelope print screen subsystem with the screen manager.
void RegisterPrintScreenScreens();
