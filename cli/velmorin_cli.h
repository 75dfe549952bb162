// velmorin-cli: list, check and rearrange PC3 files without a window, with
// the same reader, order logic and writer as the window program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Runs one command line (the words after the program's name, as the file
// layer takes paths), printing to `out` and `err`; returns the exit status.
int RunVelmorinCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace cli
