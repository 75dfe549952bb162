#include "help.h"

#include <cstring>

#include "commands.h"

namespace {

// One option in brackets, with the options written within it.
std::string OptionUsage(const Command& command, const Option& option) {
    std::string text = std::string("[--") + option.name;
    if (option.value != nullptr) text += std::string(" ") + option.value;
    for (const Option& inner : command.options)
        if (inner.within != nullptr && std::strcmp(inner.within, option.name) == 0)
            text += " " + OptionUsage(command, inner);
    text += "]";
    if (option.value != nullptr) text += "...";  // an option with a value may be repeated
    return text;
}

std::string CommandUsage(const Command& command) {
    std::string text = std::string(Program) + " " + command.name;
    for (const Option& option : command.options)
        if (option.within == nullptr) text += " " + OptionUsage(command, option);
    for (const Parameter& parameter : command.parameters)
        text += std::string(" ") + parameter.name + (parameter.repeated ? "..." : "");
    return text + "\n";
}

// Each line of `text` after an indent, the command's name padded to it
// before the first.
std::string Described(const Command& command) {
    constexpr std::size_t Indent = 8;
    std::string text;
    const char* line = command.description;
    for (bool first = true; *line != '\0'; first = false) {
        const char* end = std::strchr(line, '\n');
        const std::string head = first ? command.name : "";
        text += head + std::string(Indent - head.size(), ' ') + std::string(line, end + 1);
        line = end + 1;
    }
    return text;
}

}  // namespace

std::string Usage() {
    std::string text;
    for (const Command* command : Commands()) text += (text.empty() ? "usage: " : "       ") + CommandUsage(*command);
    return text + "       " + Program + " --help | --version\n";
}

std::string Help() {
    std::string text = Usage() + "\n";
    for (const Command* command : Commands()) text += Described(*command);
    return text +
           "\n"
           "A damaged BANK gets a warning and what could be read of it is used.\n"
           "Exit status: 0 done, 1 failed (or: banks differ, duplicates found, damage\n"
           "found), 2 wrong usage (dupes and diff: also a BANK that cannot be read).\n";
}
