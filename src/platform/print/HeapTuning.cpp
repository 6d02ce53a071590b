/*
 * Raises the glibc mmap and trim thresholds once per process, so large buffers stay in the heap.
 */
#include "platform/print/HeapTuning.h"

#include <malloc.h>

namespace print
{

void KeepLargeBlocksInHeap()
{
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
        return true;
    }();
    (void)done;
}

} // namespace print
