// What one row of a destination order holds: the index of a source object,
// or a blank slot.
#pragma once

#include <cstdint>

namespace order {

// An entry that holds no object: an empty numbered slot. Its number is used
// up, but nothing is written for it (the writer writes nothing for an entry
// below 0).
constexpr std::int32_t BlankSlot = -1;

}  // namespace order
