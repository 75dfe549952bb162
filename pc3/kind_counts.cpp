/*
 * Splits a reading's per-type record counts into Programs, Setups and the rest.
 */
#include "kind_counts.h"

#include "object_kind.h"

namespace pc3 {

KindCounts CountKinds(const PC3ReadReport& report) {
    KindCounts counts;
    counts.programs = report.recordsByType[TypeByte(ObjectKind::Programs)];
    counts.setups = report.recordsByType[TypeByte(ObjectKind::Setups)];
    // Includes both kinds, so they come off below: 10 in all, less 5 and 3, leaves 2.
    for (std::size_t type = 0; type < report.recordsByType.size(); ++type) counts.others += report.recordsByType[type];
    counts.others -= counts.programs + counts.setups;
    return counts;
}

}  // namespace pc3
