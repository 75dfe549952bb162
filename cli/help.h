// The usage lines and the help of velmorin-cli, made from the commands'
// declarations.
#pragma once

#include <string>

namespace cli {

// "usage: velmorin-cli list [--setups] [--csv] BANK..." and a line for each
// other command, then the line for --help and --version.
std::string Usage();

// The usage, then what each command does, then the exit statuses.
std::string Help();

}  // namespace cli
