/*
 * Answers from getpid and argv; the streams need no change here.
 */
#include "process.h"

#include <unistd.h>

namespace platform {

std::uint64_t ProcessNumber() { return static_cast<std::uint64_t>(::getpid()); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    // With argc 0, argv + 1 would lie past the end.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UntranslatedStandardStreams() {}

}  // namespace platform
