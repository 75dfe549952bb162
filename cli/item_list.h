// The ITEM words of `velmorin-cli export`: what each one appends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct Item {
    enum Kind { Position, Range, All, Blank } kind;
    std::size_t first = 0;  // 1-based positions, for Position and Range
    std::size_t last = 0;
};

// A position ("7"), a range ("3..9"), "all" or "blank"; nothing when the
// word is none of these.
std::optional<Item> ParseItem(const std::string& word);
