#include "fresh_memory.h"

#include <cstdlib>
#include <new>

namespace platform {

void FreeFreshMemory::operator()(std::uint8_t* memory) const { std::free(memory); }

// Large pages on Windows need a privilege that a user rarely holds: plain memory.
FreshMemory AllocateFresh(std::size_t& size) {
    void* memory = std::malloc(size > 0 ? size : 1);
    if (!memory) throw std::bad_alloc();
    return FreshMemory(static_cast<std::uint8_t*>(memory));
}

}  // namespace platform
