#pragma once
// Memory of the process.

namespace vk {

// Gives freed heap memory back to the system. A form that held a great many small blocks
// (the overview of a full puzzle file) calls it when it lets them go: the allocator keeps freed
// small blocks for reuse, so the process would otherwise stay at its largest size.
void returnFreedMemory();

} // namespace vk
