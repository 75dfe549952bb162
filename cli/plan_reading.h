// A plan as the command line reads it, for the plan and export commands:
// the session reads it, its banks and its rows; this says what went wrong.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "plan_banks.h"

namespace cli {

// Reads the plan at `path` and its banks, each --bank N=PATH of `line` from
// its PATH, and resolves its rows. Nothing, after saying why, when the plan
// cannot be read or a --bank names no bank of it; a bank that cannot be
// read is said too, and its rows are missing.
// One reading per kind the plan holds (Programs first); a bank that cannot
// be read is said once.
std::optional<std::vector<session::PlanReading>> ReadPlanAndBanks(const std::string& path, const CommandLine& line,
                                                                  std::ostream& err);

// Says each changed and missing row, one line each: "PLAN: row 3 "Pad": changed".
// A kind of a plan of both is named before its rows: "PLAN: Setups row 3 "Pad": missing".
void PrintLostRows(const std::string& path, const std::vector<session::PlanReading>& readings, std::ostream& err);

// Whether a row of any kind changed or went missing.
bool AnyLost(const std::vector<session::PlanReading>& readings);

}  // namespace cli
