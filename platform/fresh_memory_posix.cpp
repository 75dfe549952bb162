/*
 * Takes blocks from the C heap, aligned and advised for huge pages from 1 MiB up, and gives them
 * back with free.
 */
#include "fresh_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace platform {

void FreeFreshMemory::operator()(std::uint8_t* memory) const { std::free(memory); }

FreshMemory AllocateFresh(std::size_t& size) {
    void* memory = nullptr;
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    if (size >= (std::size_t{1} << 20)) {
        // aligned_alloc wants a multiple of the alignment: 3 MiB becomes 4 MiB.
        size = (size + HugePage - 1) / HugePage * HugePage;
        memory = std::aligned_alloc(HugePage, size);
        if (memory) ::madvise(memory, size, MADV_HUGEPAGE);  // a hint: no harm when refused
    }
#endif
    // Also the way out when aligned_alloc fails; malloc(0) may return null, so zero asks for one
    // byte.
    if (!memory) memory = std::malloc(size > 0 ? size : 1);
    if (!memory) throw std::bad_alloc();
    return FreshMemory(static_cast<std::uint8_t*>(memory));
}

}  // namespace platform
