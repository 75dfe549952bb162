// What the sorter window says about a source file that holds none of the
// chosen kind, so that an empty list is never taken for a failed reading.
#pragma once

#include <cstdint>
#include <string>

#include "pc3_reader.h"

// Whole records of a file, by kind.
struct KindCounts {
    std::uint64_t programs = 0;
    std::uint64_t setups = 0;
    std::uint64_t others = 0;  // records of every other type
};

KindCounts CountKinds(const pc3::PC3ReadReport& report);

// "This file holds no Programs. It holds 5 Setups and 1 other record."
// (Setups in place of Programs for any mode but 0). With a file name, the
// name stands in place of "This file".
std::string NoObjectsMessage(int operatingMode, const KindCounts& counts, const std::string& fileName = {});
