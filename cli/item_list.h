// The ITEM words of `velmorin-cli export`: what each one appends.
#pragma once

#include <cstddef>
#include <string>

#include "failure.h"

namespace cli {

struct Item {
    enum Kind { Position, Range, All, Blank } kind;
    std::size_t bank = 1;         // the bank's place among the banks, from 1; 0 names none
    std::string bankAsWritten{};  // "2:" when the word names its bank so, else empty
    std::size_t first = 0;        // 1-based positions, for Position and Range
    std::size_t last = 0;
};

// A position ("7"), a range ("3..9"), "all", each with or without the
// number of its bank before a colon ("2:7", "2:3..9", "2:all"), or "blank".
// A failure of the program's own (step Preparing, code 0, no path), its
// reason saying why, when the word is none of these. Whether the bank
// exists is for the caller to tell.
[[nodiscard]] platform::Expected<Item> ParseItem(const std::string& word);

// Whether a command-line word is meant as an item rather than an option:
// a minus sign followed by a digit.
bool LooksLikeNegativeItem(const std::string& word);

}  // namespace cli
