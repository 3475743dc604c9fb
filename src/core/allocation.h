// How the process holds the memory it frees.
#pragma once

namespace dravelin {

// Freed memory stays with the process for the next allocation instead of
// going back to the system: the rules read and write whole files of up to
// half a megabyte many times in a run, and every fresh page costs a page
// fault. Called once at the start of a program, before anything allocates.
void keepFreedMemory();

} // namespace dravelin
