// Which object of an old bank each object of a new bank is: the map from
// old numbers to new ones that an export made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "name_text.h"
#include "pc3_object.h"

namespace cli {

struct DiffLine {
    static constexpr std::size_t None = SIZE_MAX;
    std::size_t newIndex;  // None on the lines of old objects no new one matched
    std::size_t oldIndex;  // None when no old object matched
};

// Two objects are the same when their records are equal from byte 8 to the
// end (bytes 0 to 7, the type word and the number, are what an export
// rewrites). The old objects are hashed by those bytes, so each new object
// is matched in constant time, as soon as it is read.
class ObjectMatcher {
public:
    explicit ObjectMatcher(const pc3::PC3ObjectArray& oldObjects);  // kept by reference
    // The first old object with the same bytes that no earlier call took,
    // now taken; DiffLine::None when there is none.
    std::size_t Take(const pc3::PC3Object& newObject);
    // A line for each old object never taken, in order.
    std::vector<DiffLine> LeftOver() const;

private:
    struct SameBytes {  // a chain, in order, of the old objects with the same bytes
        std::size_t first;  // the first not yet taken
        std::size_t last;   // where the next one is linked on
    };
    std::unordered_map<std::string_view, SameBytes> byBytes_;
    std::vector<std::size_t> nextSame_;  // the chains' links
    std::vector<bool> taken_;
};

// One line per new object, in order, matched as ObjectMatcher does; then
// one line per old object left over, in order.
std::vector<DiffLine> MatchObjects(const pc3::PC3ObjectArray& oldObjects, const pc3::PC3ObjectArray& newObjects);

// Whether the new bank holds the old bank's objects in the same order with
// the same numbers. Here and in PrintDiff only the new objects' numbers and
// names are used.
bool Unchanged(const std::vector<DiffLine>& lines, const pc3::PC3ObjectArray& oldObjects,
               const pc3::PC3ObjectArray& newObjects);

// The lines as NEWPOS NEWNUMBER OLDPOS OLDNUMBER NAME, positions from 1 and
// "-" where there is none, separated by tabs; or, with `csv`, as CSV with a
// header line, quoted where a field needs it. Names are written in `form`.
// With a `kind`, each line begins with it in a column of its own ("kind" in
// the header), and `header` false leaves the header out.
void PrintDiff(std::ostream& out, const std::vector<DiffLine>& lines, const pc3::PC3ObjectArray& oldObjects,
               const pc3::PC3ObjectArray& newObjects, bool csv, NameForm form, std::string_view kind = {},
               bool header = true);

}  // namespace cli
