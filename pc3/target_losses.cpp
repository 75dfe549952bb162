#include "target_losses.h"

#include <unordered_set>

#include "file_system.h"
#include "object_identity.h"
#include "pc3_format.h"
#include "pc3_reader.h"

namespace pc3 {

TargetLosses FindTargetLosses(const std::string& path, std::uint8_t typeByte, const std::vector<std::int32_t>& entries,
                              const PC3ObjectArray& objects) {
    // Only a regular file this export could replace is read: opening
    // anything else (a pipe) could wait for ever, and writing refuses it.
    const platform::Expected<platform::files::Target> target = platform::files::InspectTarget(path);
    if (!target || !target->exists) return {};

    std::unordered_set<std::string_view> exported;
    for (const std::int32_t entry : entries)
        if (entry != BlankSlot) exported.insert(IdentityBytes(objects[static_cast<std::size_t>(entry)]));

    std::uint64_t sameKindLost = 0;
    const PC3ReadReport report = ReadPC3FileEach(target->path, typeByte, [&](const PC3Object& object) {
        if (exported.count(IdentityBytes(object)) == 0) ++sameKindLost;
    });

    TargetLosses losses;
    for (std::size_t type = 0; type < report.recordsByType.size(); ++type) {
        const std::uint64_t records = report.recordsByType[type];
        if (type == typeByte) continue;
        if (type == ProgramObjectType)
            losses.programs += records;
        else if (type == SetupObjectType)
            losses.setups += records;
        else
            losses.others += records;
    }
    (typeByte == ProgramObjectType ? losses.programs : typeByte == SetupObjectType ? losses.setups : losses.others) +=
        sameKindLost;
    return losses;
}

std::string DescribeLosses(const TargetLosses& losses) {
    std::vector<std::string> parts;
    const auto add = [&](std::uint64_t count, const char* one, const char* many) {
        if (count > 0) parts.push_back(std::to_string(count) + " " + (count == 1 ? one : many));
    };
    add(losses.programs, "Program", "Programs");
    add(losses.setups, "Setup", "Setups");
    add(losses.others, "other record", "other records");
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

std::string ReplaceQuestion(const std::string& fileName, const TargetLosses& losses) {
    return fileName + " holds " + DescribeLosses(losses) + " that this export does not write. Replace it anyway?";
}

}  // namespace pc3
