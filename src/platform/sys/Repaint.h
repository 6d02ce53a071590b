#pragma once

namespace sys
{

// Long work on the user-interface thread (a print run) calls this at every step. At most once
// in kRepaintIntervalMs of the platform's clock it lets the windows take their pending repaints
// and exposures, taking no input, so a notice on the screen stays painted and shows its
// progress; between those moments a call costs one reading of the clock.
void LetWindowsRepaint();
constexpr int kRepaintIntervalMs = 50;
// A window waits to come back (a notice that stepped aside for a box): the next step of the
// work lets the windows repaint whatever the interval, so it is back before the work goes on.
void RepaintAtNextStep();

// Handles, in the order given, the input that waited while long work held the event loop
// (clicks, keys, a window's close), with the events that came with it. A run calls it before
// it ends, while its guard still holds, so a click on its own command meanwhile finds the
// command disabled and starts no second run, and nothing else the user did is lost. Does
// nothing when called from within LetWindowsRepaint.
void DeliverPendingInput();

} // namespace sys
