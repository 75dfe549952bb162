// What an existing file holds that an export over it would not write: the
// records a replace would lose, counted before anything is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export_part.h"
#include "failure.h"
#include "kind_counts.h"
#include "pc3_object.h"

namespace pc3 {

// What a replace would lose: the records, by kind, as far as the file could
// be read, and why it could not be read whole, if it could not (then it may
// hold more than the counts say).
struct TargetLosses {
    KindCounts records;
    std::optional<platform::Failure> unread;

    bool Any() const { return records.Any() || unread.has_value(); }
};

// Reads the file at `path` once, through one buffer, and counts its records
// that an export of `parts` would not write: every record of a type no part
// writes, and every record of a part's type equal from byte 8 on to none of
// that part's exported objects. Anything but a regular file the export may
// replace, and a file that is not a PC3 file, counts nothing; a damaged one
// counts the records before the damage. A file that cannot be opened, or
// whose reading fails partway, counts what was read and is `unread`.
TargetLosses FindTargetLosses(const std::string& path, const ExportParts& parts);

}  // namespace pc3
