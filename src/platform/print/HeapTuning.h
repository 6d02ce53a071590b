#pragma once

namespace print
{

// Qt's PDF engine (behind QPdfWriter and CUPS printing alike) takes and frees a 10 MiB
// buffer for every page. Handed back to the system each time, that costs page faults over
// the whole block per page; kept in the heap, it is reused. Called before drawing a document.
void KeepLargeBlocksInHeap();

} // namespace print
