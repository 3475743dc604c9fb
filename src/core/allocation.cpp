#include "core/allocation.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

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

void makeHeapResident(std::size_t bytes) {
    // A block of that size is taken from the heap, its pages are made
    // resident and it is freed again: the next allocations are carved from
    // those pages, from the block's start on. The large pages that lie wholly
    // inside the block are asked for first: where the system gives them, a
    // few of them replace hundreds of small pages, each of which costs the
    // virtual machine a fault of its own at its first use.
    void* block = std::malloc(bytes);
    if (block == nullptr)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    constexpr std::uintptr_t kLargePage = 2 * 1024 * 1024;
    const auto from = reinterpret_cast<std::uintptr_t>(block);
    const auto to = from + bytes;
    const std::uintptr_t largeStart = (from + kLargePage - 1) / kLargePage * kLargePage;
    const std::uintptr_t largeEnd = to / kLargePage * kLargePage;
    if (largeEnd > largeStart)
        ::madvise(reinterpret_cast<void*>(largeStart), largeEnd - largeStart, MADV_HUGEPAGE);
    const std::uintptr_t start = (from + page - 1) / page * page;
    const std::uintptr_t end = to / page * page;
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
    std::free(block);
}

} // namespace dravelin
