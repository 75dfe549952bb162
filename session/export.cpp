#include "export.h"

#include "file_system.h"
#include "messages.h"
#include "pc3_writer.h"

namespace session {

pc3::TargetLosses LossesReplacing(const std::string& path, const SourceBanks& banks,
                                  const std::vector<std::int32_t>& entries) {
    return pc3::FindTargetLosses(path, banks.WantedType(), entries, banks.Objects());
}

platform::MaybeFailure ExportEntries(const std::string& path, const SourceBanks& banks,
                                     const std::vector<std::int32_t>& entries, std::int32_t firstSlot,
                                     LossPolicy policy) {
    pc3::ReplaceCheck beforeReplace;
    if (policy == LossPolicy::Refuse)
        beforeReplace = [&]() -> platform::MaybeFailure {
            const pc3::TargetLosses losses = LossesReplacing(path, banks, entries);
            if (!losses.Any()) return std::nullopt;
            return platform::Failure{platform::Step::Preparing, path, LossRefusal(losses), 0};
        };
    return pc3::WritePC3File(path, banks.WantedType(), entries, banks.Objects(), firstSlot, {}, beforeReplace);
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
