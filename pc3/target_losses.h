// What an existing file holds that an export over it would not write: the
// records a replace would lose, counted before anything is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export_part.h"
#include "kind_counts.h"
#include "pc3_object.h"

namespace pc3 {

// The records a replace would lose, by kind.
using TargetLosses = KindCounts;

// Reads the file at `path` once, through one buffer, and counts its records
// that an export of `parts` would not write: every record of a type no part
// writes, and every record of a part's type equal from byte 8 on to none of
// that part's exported objects. Anything but a regular file the export may replace, and a file
// that cannot be read or is not a PC3 file, counts nothing; a damaged one
// counts the records before the damage.
TargetLosses FindTargetLosses(const std::string& path, const ExportParts& parts);

}  // namespace pc3
