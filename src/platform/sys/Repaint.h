#pragma once

namespace sys
{

// Long work on the user-interface thread (a print run) calls this at every step. At most once
// in kRepaintIntervalMs of the platform's clock it lets the windows take their pending repaints
// and exposures, taking no input, so a notice on the screen stays painted and shows its
// progress; between those moments a call costs one reading of the clock.
void LetWindowsRepaint();
constexpr int kRepaintIntervalMs = 50;

} // namespace sys
