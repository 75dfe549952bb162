// A command of velmorin-cli as one declaration: its name, the help's text
// for it, its options and parameters, and what runs it. Parsing, the usage
// lines and the help all come from these declarations.
#pragma once

#include <ostream>
#include <vector>

#include "command_line.h"

namespace cli {

// The program's name, at the start of every message.
constexpr const char* Program = "velmorin-cli";

// Exit statuses.
constexpr int ExitSuccess = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

struct Command {
    const char* name;
    // What the help says of it, in lines of at most 70 characters, each
    // ending in "\n"; the help puts the command's name before the first.
    const char* description;
    std::vector<Option> options;  // in the order the usage shows them
    std::vector<Parameter> parameters;
    // Whether a word such as "-1" is a wrong item rather than an unknown
    // option: it is refused with the item's message before anything else
    // is looked at (unless it is the value of an option).
    bool negativeNumbersAreItems;
    int (*run)(const CommandLine& line, std::ostream& out, std::ostream& err);
};

}  // namespace cli
