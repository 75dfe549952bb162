// The banks a command reads whole, held as the window holds its banks: the
// objects of the chosen kind of several banks, one after another in one
// array.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "object_kind.h"
#include "source_banks.h"

// Reads each path as the next bank of `banks`; a file given twice is read
// twice. False, after saying why, when one cannot be read at all. Damage is
// a warning: what was read before it is used.
bool LoadBanks(SourceBanks& banks, const std::vector<std::string>& paths, std::ostream& err);

// The kind a command works on: Setups with --setups, else Programs.
pc3::ObjectKind KindOf(const CommandLine& line);
