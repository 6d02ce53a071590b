#pragma once

class QWidget;

namespace ui
{

// Whether a window of the program offers the user a minimise: a framed window does only with
// a minimise button (the report viewers); dialogs, notices, help windows, message boxes do
// not. Frameless screens draw their own caption buttons.
bool OffersMinimise(const QWidget *window);

// Makes every framed window that offers no minimise tell the window manager so as it shows,
// also where the window manager keeps its own minimise button whatever the window's functions
// say (openbox); and a window of that kind that was minimised all the same (by the window
// manager's keys or a pager) comes back at a click on its owner, or on any window it blocks.
// A notice (ui::MakeNotice) is told it is a splash window, which offers no close.
// Once for the program; later calls do nothing.
void InstallWindowKinds();

} // namespace ui
