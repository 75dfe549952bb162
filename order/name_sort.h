// Sorting destination entries by the names of the objects they stand for.
#pragma once

#include <cstdint>
#include <vector>

#include "pc3_object.h"
#include "slot.h"

namespace order {

// Sorts the entries (source indexes, BlankSlot or missing slots) so that
// named entries come first, in name order (name_order.h), a missing slot by
// the name `missingName` gives it, and blanks after them. Equal names end
// up exactly where a selection sort puts them that, pass by pass, takes the
// leftmost smallest entry from the pass's position on and exchanges it into
// place: the sort is not stable (Bass, BASS, Alto gives Alto, BASS, Bass).
// O(n log n). Every entry 0 or above must index `sources`.
void SortEntriesByName(std::vector<std::int32_t>& entries, const pc3::PC3ObjectArray& sources,
                       const MissingName& missingName = {});

}  // namespace order
