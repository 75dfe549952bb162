// velmorin-cli: list, check and rearrange PC3 files without a window, with
// the same reader, order logic and writer as the window program.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// Exit statuses.
constexpr int ExitSuccess = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// list and check stream each bank through one buffer of this size: the size
// cat reads in, small enough to stay in the processor's cache.
constexpr std::size_t StreamBufferSize = std::size_t{128} << 10;

// Runs one command line (the words after the program's name), printing to
// `out` and `err`. Needs the toolkit's base library initialised.
int RunVelmorinCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
