// The running program's own dealings with the system: its arguments, a
// number that tells it from other processes, and its standard streams.
// process_posix.cpp and process_windows.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A number that differs between processes running at once.
std::uint64_t ProcessNumber();

// The program's arguments after its name, as paths are given to the file
// layer. On Windows they come from the wide command line, never the code page.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Standard output and error carry bytes unchanged (no "\n" to "\r\n" on
// Windows), so that what a program prints is the same on every system.
void UntranslatedStandardStreams();

}  // namespace platform
