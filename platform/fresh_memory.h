// Large buffers and blocks that the program fills once, straight after
// asking for them: the bytes of loaded objects, the buffers of reading and
// writing a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

struct FreeFreshMemory {
    void operator()(std::uint8_t* memory) const;
};
using FreshMemory = std::unique_ptr<std::uint8_t[], FreeFreshMemory>;

// At least `size` bytes, left uninitialised; `size` is set to what was
// given. A megabyte or more comes in huge pages where the system has them,
// rounded up to whole ones: filling it then costs one page fault per 2 MiB
// instead of one per 4 KiB, and on a virtual machine each fault costs more
// than copying its bytes. Throws std::bad_alloc when there is no memory.
FreshMemory AllocateFresh(std::size_t& size);

}  // namespace platform
