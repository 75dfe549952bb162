// Where a plan's banks are, as the plan writes them: relative to the plan's
// folder when the bank is under it, so that a folder of banks and its plan
// can move together; absolute otherwise. Written with "/" between the parts
// on every system.
#pragma once

#include <string>

// The path of `bankPath` as a plan kept at `planPath` writes it.
std::string BankPathInPlan(const std::string& bankPath, const std::string& planPath);

// The path of a bank written as `written` in a plan kept at `planPath`.
std::string BankPathFromPlan(const std::string& written, const std::string& planPath);
