#pragma once

// The document print-out and the detection of the word processor that it needs.
namespace basPrintOut
{

// True when the document print-out can be used. Unless forced, a remembered "True" answers
// at once; otherwise the registry is searched and the answer remembered, and a positive
// search records the printer set-up as done.
bool HasWord(bool force);
// True when one of the word processor's install-root keys holds a non-empty "Path".
bool WordFound();

} // namespace basPrintOut
