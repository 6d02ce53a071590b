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

// Pauses for that many seconds (fractions allowed) while the event loop runs.
void Wait(double seconds);

// Offers the printer set-up wizard, modal, until it has run or the user declines. Does
// nothing when ask is false.
void PromptPrinterSetup(bool ask);

// The main menu's unload: unloads every loaded screen, the last loaded first; the program
// ends when none is left.
void Shutdown();

} // namespace basStartup
