// How the process holds the memory it frees.
#pragma once

#include <cstddef>

namespace dravelin {

// Freed memory stays with the process for the next allocation instead of
// going back to the system: the rules read and write whole files of up to
// half a megabyte many times in a run, and every fresh page costs a page
// fault. Called once at the start of a program, before anything allocates.
void keepFreedMemory();

// Makes the first `bytes` of free heap resident in one request to the system
// instead of one page fault per page at its first use; after
// keepFreedMemory(), which keeps them for every later allocation. A page
// fault costs far more than a page made resident in bulk, most of all in a
// virtual machine, and a short run (one command of the simulator) spends a
// good part of its time on them. Nothing happens where the system cannot.
void makeHeapResident(std::size_t bytes);

} // namespace dravelin
