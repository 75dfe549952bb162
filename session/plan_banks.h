// Between a plan and the source banks: the plan of a destination, and a
// plan's banks read into the sources with its rows found again in them. The
// window's session and the command line both go through here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "failure.h"
#include "object_kind.h"
#include "plan_file.h"
#include "plan_resolution.h"
#include "source_banks.h"

namespace session {

// The plan of the destination `entries` over `banks`: their kind, every
// bank in order, and each row's bank, position, fingerprint and name.
plan::Plan PlanOfEntries(const SourceBanks& banks, const std::vector<std::int32_t>& entries);

// Writes that plan to `path` all at once, as the export replaces its target.
[[nodiscard]] platform::MaybeFailure SavePlanOfEntries(const std::string& path, const SourceBanks& banks,
                                                       const std::vector<std::int32_t>& entries);

// A plan's banks in the sources and its rows found again there.
struct PlanRows {
    // How each bank the plan made the sources read went, in the plan's
    // order: Added, or a bank that could not be read (its rows are missing).
    // A bank listed already, before the plan or earlier in it, is used as it
    // is and has none, so that a plan naming one file a million times keeps
    // one reading.
    std::vector<BankReading> readings;
    plan::Resolution resolution;  // each row's status and entry
};

// Adds each bank of `plan` to `banks` (a file listed already is used as it
// is; only a regular file is read) and finds each row's object again among
// them.
PlanRows FindPlanRows(const plan::Plan& plan, SourceBanks& banks);

// A plan read on its own, with banks of its own: what the command line
// prints and exports.
struct PlanReading {
    plan::Plan plan;
    std::unique_ptr<SourceBanks> banks;  // of the plan's kind
    std::vector<std::string> bankNames;  // each plan bank's shown name
    PlanRows rows;
};

// Reads the plan at `path`, its banks and its rows; the failure of reading
// the plan itself (PlanFailureMessage words it). A bank that cannot be read
// is no failure: its rows are missing.
[[nodiscard]] platform::Expected<PlanReading> ReadPlanWithBanks(const std::string& path);

}  // namespace session
