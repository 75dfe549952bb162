// Somewhere to put bytes in order: a file being written, or memory in tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::files {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Takes `count` bytes. A sink that can fail remembers the failure and
    // reports it when it is finished, so a writer need not check each call.
    virtual void Write(const std::uint8_t* bytes, std::size_t count) = 0;
};

}  // namespace platform::files
