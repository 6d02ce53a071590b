#pragma once

namespace sys
{
class InstanceLock;
}

namespace app
{

// The program's start up to its splash, once the application, its message boxes and its
// printer are set up: one program per folder (the lock is taken here), every subsystem's
// screens, the printouts folder, the word-processor check and the handler of failing screen
// loads, the notice of a data file that another program holds. False when another program runs
// in this folder (it was asked to come forward) or when the user quit while another program
// held the data file: this one ends. Showing the splash then runs the rest of the start.
bool Prepare(sys::InstanceLock &instance);

} // namespace app
