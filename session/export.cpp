#include "export.h"

#include "file_system.h"
#include "messages.h"
#include "pc3_writer.h"

namespace session {

namespace {

// The parts the file holds: a kind without rows writes nothing, and an export
// with no rows at all is of its first kind, as an empty one always was.
pc3::ExportParts PartsOf(const ExportedKinds& kinds) {
    pc3::ExportParts parts;
    for (const ExportedKind& kind : kinds) {
        if (!kind.entries.empty()) parts.push_back({kind.banks.WantedType(), kind.entries, kind.banks.Objects()});
    }
    if (parts.empty() && !kinds.empty())
        parts.push_back({kinds.front().banks.WantedType(), kinds.front().entries, kinds.front().banks.Objects()});
    return parts;
}

}  // namespace

pc3::TargetLosses LossesReplacing(const std::string& path, const ExportedKinds& kinds) {
    return pc3::FindTargetLosses(path, PartsOf(kinds));
}

platform::MaybeFailure ExportEntries(const std::string& path, const ExportedKinds& kinds, std::int32_t firstSlot,
                                     LossPolicy policy) {
    const pc3::ExportParts parts = PartsOf(kinds);
    pc3::ReplaceCheck beforeReplace;
    if (policy == LossPolicy::Refuse)
        beforeReplace = [&]() -> platform::MaybeFailure {
            const pc3::TargetLosses losses = pc3::FindTargetLosses(path, parts);
            if (!losses.Any()) return std::nullopt;
            return platform::Failure{platform::Step::Preparing, path, LossRefusal(losses), 0};
        };
    return pc3::WritePC3File(path, parts, firstSlot, {}, beforeReplace);
}

platform::MaybeFailure MayCreate(const std::string& path, bool replace) {
    if (!platform::files::Exists(path)) return std::nullopt;
    // What no export can replace (a folder, a FIFO, a device, a read-only
    // file) is said at once: --force would not help.
    const platform::Expected<platform::files::Target> target = platform::files::InspectTarget(path);
    if (!target) return target.Error();
    if (replace) return std::nullopt;
    return platform::Failure{platform::Step::Preparing, path, ExistsRefusal(), 0};
}

}  // namespace session
