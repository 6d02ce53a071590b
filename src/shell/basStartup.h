#pragma once

#include <functional>

// Routines of the start-up and the shutdown.
namespace basStartup
{

// The word-processor check lives with the print-out, which stands above the shell; the
// program hands it over at start (main.cpp). Without one the answer is false.
using WordCheck = std::function<bool(bool force)>;
void SetWordCheck(WordCheck check);
bool HasWord(bool force);

// Before the start reads the data file: while another program holds it (writes it, or keeps it
// to itself), the program waits with a notice, and past a limit the user chooses to wait again
// or to quit. False when the user quit; a missing or refused file is the start's to tell.
bool WaitForDataFile();

// Pauses for that many seconds (fractions allowed) while the event loop runs.
void Wait(double seconds);

// Offers the printer set-up wizard, modal, until it has run or the user declines. Does
// nothing when ask is false.
void PromptPrinterSetup(bool ask);

// The main menu's unload: unloads every loaded screen, the last loaded first; the program
// ends when none is left.
void Shutdown();

// Brings the program's shown screens to the front, the last shown on top: what a second start
// of the program in the same folder asks of the running one.
void BringForward();

// A start while the program already runs in the same folder, whose program did not come
// forward when asked: tells the user, in a box that stays above that program's windows. The
// caller then ends without touching the data file.
void AlreadyRunning();

} // namespace basStartup
