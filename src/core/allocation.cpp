#include "core/allocation.h"

#include <malloc.h>

namespace dravelin {

void keepFreedMemory() {
    // Blocks below the largest threshold the allocator accepts (32 MB) come
    // from its heap, and a heap's free top is never handed back: a whole
    // file's buffer freed is the next one's, without new pages. The heap
    // grows by 16 MB of address space at a time, not page by page; only the
    // pages used are memory. A run of the game touches at most a few
    // megabytes.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
}

} // namespace dravelin
