// The buffer that list and check stream each bank through.
#pragma once

#include <cstddef>

// The size cat reads in, small enough to stay in the processor's cache.
constexpr std::size_t StreamBufferSize = std::size_t{128} << 10;
