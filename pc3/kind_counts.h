// Records counted by kind: one count for every message that tells what a
// file holds.
#pragma once

#include <cstdint>
#include <string>

#include "pc3_reader.h"

namespace pc3 {

struct KindCounts {
    std::uint64_t programs = 0;
    std::uint64_t setups = 0;
    std::uint64_t others = 0;  // records of every other type

    bool Any() const { return programs + setups + others > 0; }
};

// The whole records a reading saw, by kind.
KindCounts CountKinds(const PC3ReadReport& report);

}  // namespace pc3
