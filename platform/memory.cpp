/*
 * Gives memory back to the system: trims the glibc heap (a no-op elsewhere) and drops whole pages
 * inside a live block.
 */
#include "platform/memory.h"

#include <cstddef> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace vk {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void returnUnusedBytes(char* from, char* to)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Rounds inward to page bounds: with 4096-byte pages, 5000..13000 gives 8192..12288, one page;
    // partial pages stay.
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(to) / page * page;
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

} // namespace vk
