// What one row of a destination order holds: the index of a source object,
// a blank slot, or a missing slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace order {

// An entry that holds no object: an empty numbered slot. Its number is used
// up, but nothing is written for it (the writer writes nothing for an entry
// below 0).
constexpr std::int32_t BlankSlot = -1;

// An entry below BlankSlot is a missing slot: an object that was meant but is
// not among the sources (a plan's row not found). It is written as a blank,
// but whoever made it keeps what it stands for, by its reference number:
// reference 0 is entry -2, reference 1 is -3, and so on.
constexpr std::int32_t MissingSlot(std::size_t reference) { return -2 - static_cast<std::int32_t>(reference); }
constexpr bool IsMissingSlot(std::int32_t entry) { return entry < BlankSlot; }
constexpr std::size_t MissingReference(std::int32_t entry) { return static_cast<std::size_t>(-2 - static_cast<std::int64_t>(entry)); }

// The name of the object that missing slot `reference` stands for; needed
// only where the entries hold missing slots.
using MissingName = std::function<std::string_view(std::size_t reference)>;

}  // namespace order
