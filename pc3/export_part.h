// What an export writes of one kind of object: its type byte and its rows.
// A file of both kinds holds the Programs' part, then the Setups', each
// numbered from the first slot number by its own rows.
#pragma once

#include <cstdint>
#include <vector>

#include "pc3_object.h"

namespace pc3 {

struct ExportPart {
    std::uint8_t typeByte;
    // Indexes into `objects`, one per numbered slot; one below 0 writes
    // nothing but uses up its number (a blank slot).
    const std::vector<std::int32_t>& entries;
    const PC3ObjectArray& objects;
};
using ExportParts = std::vector<ExportPart>;

}  // namespace pc3
