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

// What one kind's destination writes: `entries` are indexes into the banks'
// objects, or BlankSlot.
struct ExportedKind {
    const SourceBanks& banks;
    const std::vector<std::int32_t>& entries;
};
// The kinds an export writes, Programs before Setups; a kind without rows
// writes nothing, so that one kind alone makes the file it always made.
using ExportedKinds = std::vector<ExportedKind>;

// What an export of `kinds` to `path` would lose of the file there.
pc3::TargetLosses LossesReplacing(const std::string& path, const ExportedKinds& kinds);

// Writes `kinds` to `path` as one bank, each kind numbered from `firstSlot`
// by its own rows. With Refuse, the losses are counted while the disk syncs
// the new file, and any loss is a failure (step Preparing, code 0) before
// the target is replaced.
[[nodiscard]] platform::MaybeFailure ExportEntries(const std::string& path, const ExportedKinds& kinds,
                                                   std::int32_t firstSlot, LossPolicy policy);

// A file the command line may write only when it does not exist yet, unless
// `replace` allows it: a failure (step Preparing, code 0) when it exists.
// Whatever is there that no export may replace (a folder, a FIFO, a device, a
// file its owner made read-only) is the target's failure, with or without
// `replace`.
[[nodiscard]] platform::MaybeFailure MayCreate(const std::string& path, bool replace);

}  // namespace session
