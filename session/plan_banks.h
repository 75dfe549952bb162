// Between a plan and the source banks: the plan of a destination, and a
// plan's banks read into the sources so that its rows can be resolved. The
// window's session and the command line both go through here.
#pragma once

#include <cstdint>
#include <vector>

#include "plan_file.h"
#include "plan_resolution.h"
#include "source_banks.h"

// The plan of the destination `entries` over `banks`: every bank, in order,
// and each row's bank, position, fingerprint and name.
plan::Plan PlanOfEntries(pc3::ObjectKind kind, const SourceBanks& banks, const std::vector<std::int32_t>& entries);

// Adds each bank of `plan` to `banks` (`once`: a file listed already is used
// as it is) and tells where each one's objects are; a bank that cannot be
// read is not readable. `readings` gets how each reading went, in order.
std::vector<plan::BankObjects> AddPlanBanks(const plan::Plan& plan, SourceBanks& banks, bool once,
                                      std::vector<BankReading>& readings);
