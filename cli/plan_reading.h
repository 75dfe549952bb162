// A plan as the command line reads it, for the plan and export commands:
// the session reads it, its banks and its rows; this says what went wrong.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "plan_banks.h"

namespace cli {

// Reads the plan at `path` and its banks, and resolves its rows: one reading
// per kind it holds. Nothing, after saying why, when the plan cannot be
// read; a bank that cannot be read is said too (once), and its rows are
// missing.
std::optional<std::vector<session::PlanReading>> ReadPlanAndBanks(const std::string& path, std::ostream& err);

// Says each changed and missing row, one line each: "PLAN: row 3 "Pad":
// changed", with "Setups row 3" for a kind of a plan of both.
void PrintLostRows(const std::string& path, const std::vector<session::PlanReading>& readings, std::ostream& err);

// Whether a row of any kind changed or went missing.
bool AnyLost(const std::vector<session::PlanReading>& readings);

}  // namespace cli
