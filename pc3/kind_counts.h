// Records counted by kind, and those counts in words: one way for every
// message that tells what a file holds.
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

// "1 Program", "5 Programs": the count with its word, singular for one.
std::string CountWords(std::uint64_t count, const char* one, const char* many);

// "3 Setups and 26 other records": each kind with records, in the order
// Programs, Setups, other records; empty when there is none.
std::string DescribeKinds(const KindCounts& counts);

}  // namespace pc3
