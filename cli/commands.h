// Every command of velmorin-cli, each declared in its own file, and the one
// table that finds them by name.
#pragma once

#include <string_view>
#include <vector>

#include "command.h"

namespace cli {

extern const Command ListCommand;    // list.cpp
extern const Command ExportCommand;  // export.cpp
extern const Command DupesCommand;   // dupes.cpp
extern const Command CheckCommand;   // check.cpp
extern const Command DiffCommand;    // diff.cpp
extern const Command PlanCommand;    // plan.cpp
extern const Command FindObjectsCommand;  // find.cpp
extern const Command TagCommand;     // tag.cpp
extern const Command TagsCommand;    // tag.cpp

// In the order the usage and the help give them.
const std::vector<const Command*>& Commands();

// The command of that name, or nullptr.
const Command* FindCommand(std::string_view name);

}  // namespace cli
