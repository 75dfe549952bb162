// The words after a command's name: its options and parameters, parsed as
// the usage describes them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "failure.h"

namespace cli {

// A long option: "--name" alone (a switch), or "--name VALUE",
// "--name=VALUE", "--name:VALUE" when it takes a value. An option with a
// value may be given any number of times.
struct Option {
    const char* name;
    const char* value;   // the value's name in the usage (BANK), or nullptr for a switch
    const char* within;  // the option whose brackets hold this one in the usage, or nullptr
    const char* notWith = nullptr;  // an option this one cannot be given with, or nullptr
};

// A word that is not an option. A repeated parameter is the last one and
// takes every word left, at least one.
struct Parameter {
    const char* name;
    bool repeated;
    // An option that leaves this parameter out when given ("plan": export
    // --plan PLAN OUT takes neither BANK nor ITEMs), or nullptr.
    const char* absentWith = nullptr;
};

struct CommandLine {
    std::vector<std::pair<std::string, std::string>> options;  // name and value ("" for a switch), in order
    std::vector<std::string> parameters;

    bool Has(std::string_view option) const;
    std::vector<std::string> Values(std::string_view option) const;  // in the order given
};

struct ParsedCommandLine {
    bool helpAsked = false;  // --help or -h was given: nothing after it was looked at
    CommandLine line;        // the rest
};

// Parses the words after a command's name. Every command has --help (or
// -h) too.
// Options may stand anywhere; "--" makes every word after it a parameter.
// Parsing stops at --help, or at the first problem: a failure of the
// program's own (step Preparing, code 0, no path) whose reason says why, one
// line without its end.
[[nodiscard]] platform::Expected<ParsedCommandLine> ParseCommandLine(const std::vector<Option>& options,
                                                                     const std::vector<Parameter>& parameters,
                                                                     const std::vector<std::string>& words);

}  // namespace cli
