#pragma once

namespace sys
{

// Long work on the user-interface thread (a print run) calls this at every step. At most once
// in kRepaintIntervalMs of the platform's clock it lets the windows take their pending repaints
// and exposures, taking no input, so a notice on the screen stays painted and shows its
// progress; between those moments a call costs one reading of the clock.
void LetWindowsRepaint();
constexpr int kRepaintIntervalMs = 50;

// The input the user gave while LetWindowsRepaint held it back (clicks, keys, a window's close),
// handled now, in the order given. A run calls it before it ends, while its guard still holds,
// so a click on its own command meanwhile finds the command disabled and starts no second run;
// nothing else the user did is lost. Does nothing when no input was held back since the last
// call, or when called from within LetWindowsRepaint.
void DeliverHeldInput();

} // namespace sys
