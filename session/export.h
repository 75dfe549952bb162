// The export, one flow for the window and the command line: the entries
// written through the atomic replace, with what may happen to the records of
// the target that the new bank would not hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "failure.h"
#include "source_banks.h"
#include "target_losses.h"

namespace session {

// What an export does with a target that holds records it does not write.
enum class LossPolicy {
    Refuse,   // fail, leaving the target as it was
    Replace,  // replace it anyway: the window has asked the user first
};

// What an export of `entries` (indexes into the banks' objects, or
// BlankSlot) to `path` would lose of the file there.
pc3::TargetLosses LossesReplacing(const std::string& path, const SourceBanks& banks,
                                  const std::vector<std::int32_t>& entries);

// Writes `entries` to `path` as a bank of the banks' kind, numbered from
// `firstSlot`. With Refuse, the losses are counted while the disk syncs the
// new file, and any loss is a failure (step Preparing, code 0) before the
// target is replaced.
[[nodiscard]] platform::MaybeFailure ExportEntries(const std::string& path, const SourceBanks& banks,
                                                   const std::vector<std::int32_t>& entries, std::int32_t firstSlot,
                                                   LossPolicy policy);

// A file the command line may write only when it does not exist yet, unless
// `replace` allows it: a failure (step Preparing, code 0) when it exists.
// Whatever is there that no export may replace (a folder, a FIFO, a device, a
// file its owner made read-only) is the target's failure, with or without
// `replace`.
[[nodiscard]] platform::MaybeFailure MayCreate(const std::string& path, bool replace);

}  // namespace session
