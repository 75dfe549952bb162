// A plan as the command line reads it: the plan, its banks read and its
// rows found again in them, for the plan and export commands.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "plan_file.h"
#include "plan_resolution.h"
#include "source_banks.h"

struct PlanReading {
    plan::Plan plan;
    std::unique_ptr<SourceBanks> banks;  // of the plan's mode
    std::vector<std::string> bankNames;  // each plan bank's shown name
    plan::Resolution resolution;
};

// Reads the plan at `path` and its banks, and resolves its rows. Nothing,
// after saying why, when the plan cannot be read; a bank that cannot be read
// is said too, and its rows are missing.
std::unique_ptr<PlanReading> ReadPlanAndBanks(const std::string& path, std::ostream& err);

// Says each changed and missing row, one line each: "PLAN: row 3 "Pad": changed".
void PrintLostRows(const std::string& path, const PlanReading& reading, std::ostream& err);
