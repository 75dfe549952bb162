#include "kind_counts.h"

#include "pc3_format.h"

namespace pc3 {

KindCounts CountKinds(const PC3ReadReport& report) {
    KindCounts counts;
    counts.programs = report.recordsByType[ProgramObjectType];
    counts.setups = report.recordsByType[SetupObjectType];
    for (const std::uint64_t records : report.recordsByType) counts.others += records;
    counts.others -= counts.programs + counts.setups;
    return counts;
}

}  // namespace pc3
