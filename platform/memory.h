#pragma once
// Memory of the process.

#include <cstddef>

namespace vk {

// Gives freed heap memory back to the system. A form that held a great many small blocks
// (the overview of a full puzzle file) calls it when it lets them go: the allocator keeps freed
// small blocks for reuse, so the process would otherwise stay at its largest size.
void returnFreedMemory();

// Gives the whole pages between from and to, inside a block that stays allocated, back to the
// system: a block whose bytes were only needed for a while (a file read, of which little is
// kept) costs no more than what is kept. The bytes there read as zeros afterwards.
void returnUnusedBytes(char* from, char* to);

} // namespace vk
