// Which object of an old bank each object of a new bank is: the map from
// old numbers to new ones that an export made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "pc3_object.h"

struct DiffLine {
    static constexpr std::size_t None = SIZE_MAX;
    std::size_t newIndex;  // None on the lines of old objects no new one matched
    std::size_t oldIndex;  // None when no old object matched
};

// Two objects are the same when their records are equal from byte 8 to the
// end (bytes 0 to 7, the type word and the number, are what an export
// rewrites). One line per new object, in order, matched to the first old
// object with the same bytes that no earlier line took; then one line per
// old object left over, in order. Linear time: the old records are hashed.
std::vector<DiffLine> MatchObjects(const PC3ObjectArray& oldObjects, const PC3ObjectArray& newObjects);

// Whether the new bank holds the old bank's objects in the same order with
// the same numbers.
bool Unchanged(const std::vector<DiffLine>& lines, const PC3ObjectArray& oldObjects,
               const PC3ObjectArray& newObjects);

// The lines as NEWPOS NEWNUMBER OLDPOS OLDNUMBER NAME, positions from 1 and
// "-" where there is none, separated by tabs; or, with `csv`, as CSV with a
// header line, quoted where a field needs it. Names are written as their
// bytes.
void PrintDiff(std::ostream& out, const std::vector<DiffLine>& lines, const PC3ObjectArray& oldObjects,
               const PC3ObjectArray& newObjects, bool csv);
