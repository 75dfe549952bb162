#include "kind_counts.h"

#include <vector>

#include "object_kind.h"

namespace pc3 {

KindCounts CountKinds(const PC3ReadReport& report) {
    KindCounts counts;
    counts.programs = report.recordsByType[TypeByte(ObjectKind::Programs)];
    counts.setups = report.recordsByType[TypeByte(ObjectKind::Setups)];
    for (const std::uint64_t records : report.recordsByType) counts.others += records;
    counts.others -= counts.programs + counts.setups;
    return counts;
}

std::string CountWords(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string DescribeKinds(const KindCounts& counts) {
    std::vector<std::string> parts;
    for (const ObjectKind kind : {ObjectKind::Programs, ObjectKind::Setups}) {
        const std::uint64_t count = kind == ObjectKind::Programs ? counts.programs : counts.setups;
        if (count > 0) parts.push_back(CountWords(count, SingularKindName(kind), KindName(kind)));
    }
    if (counts.others > 0) parts.push_back(CountWords(counts.others, "other record", "other records"));
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

}  // namespace pc3
