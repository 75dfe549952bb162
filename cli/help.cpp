/*
 * Builds the usage and help texts from the command table, so a command's options and parameters
 * are described in one place. Each command gives a usage line for its plain form and one for each
 * option that leaves parameters out; the help adds the descriptions and some general notes.
 * Options refer to one another by name, compared as strings, and a null name means there is no
 * such relation, which is why null is tested before each comparison.
 */
#include "help.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "commands.h"

namespace cli {

namespace {

// One option in brackets, with the options written within it.
std::string OptionUsage(const Command& command, const Option& option) {
    // Calls itself for the options held within this one: export's force gives "[--force
    // [--drop-others]]", and also gives "[--also BANK]...". Options must not hold each other in a
    // circle, or this would not end.
    std::string text = std::string("[--") + option.name;
    if (option.value != nullptr) text += std::string(" ") + option.value;
    for (const Option& inner : command.options)
        if (inner.within != nullptr && std::strcmp(inner.within, option.name) == 0)
            text += " " + OptionUsage(command, inner);
    text += "]";
    if (option.value != nullptr) text += "...";  // an option with a value may be repeated
    return text;
}

// The command's usage with its parameters; `form` is the option that leaves
// some of them out, given first, or nullptr for the usage without it.
std::string FormUsage(const Command& command, const char* form) {
    // For export with the form "plan", the program's name is followed by "export --plan PLAN
    // [--accept-changes] [--bank N=PATH]... [--sort] [--force [--drop-others]] [--save-plan
    // PLAN]... OUT".
    std::string text = std::string(Program) + " " + command.name;
    const auto inForm = [&](const Option& option) {
        const char* group = option.within != nullptr ? option.within : option.name;
        return form != nullptr && std::strcmp(group, form) == 0;
    };
    for (const Option& option : command.options)
        if (form != nullptr && std::strcmp(option.name, form) == 0) {
            // The form's option is written without brackets because this form requires it. It must
            // take a value: `value` is appended here without a null test.
            text += std::string(" --") + option.name + " " + option.value;
            for (const Option& inner : command.options)
                if (inner.within != nullptr && std::strcmp(inner.within, form) == 0) text += " " + OptionUsage(command, inner);
        }
    for (const Option& option : command.options) {
        // True for an option that has a form of its own, or stands within one. Such options are
        // kept out of the other forms, so export's plain line does not show --plan.
        const bool formOption = [&] {
            for (const Parameter& parameter : command.parameters)
                if (parameter.absentWith != nullptr) {
                    const char* group = option.within != nullptr ? option.within : option.name;
                    if (std::strcmp(group, parameter.absentWith) == 0) return true;
                }
            return false;
        }();
        const bool excluded = form != nullptr && option.notWith != nullptr && std::strcmp(option.notWith, form) == 0;
        // Inner options are skipped because OptionUsage writes them inside their outer one.
        if (option.within == nullptr && !formOption && !inForm(option) && !excluded)
            text += " " + OptionUsage(command, option);
    }
    for (const Parameter& parameter : command.parameters) {
        if (form != nullptr && parameter.absentWith != nullptr && std::strcmp(parameter.absentWith, form) == 0) continue;
        text += std::string(" ") + parameter.name + (parameter.repeated ? "..." : "");
    }
    return text + "\n";
}

// One line per form: without the options that leave parameters out, then
// one with each of them.
std::vector<std::string> CommandUsages(const Command& command) {
    std::vector<std::string> lines{FormUsage(command, nullptr)};
    for (const Parameter& parameter : command.parameters) {
        if (parameter.absentWith == nullptr) continue;
        const std::string line = FormUsage(command, parameter.absentWith);
        // Several parameters may name the same option: export's BANK and ITEM both name "plan",
        // and the second identical line is dropped.
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    return lines;
}

// Each line of `text` after an indent, the command's name padded to it
// before the first.
std::string Described(const Command& command) {
    // A command's name must not be longer than this, or the unsigned subtraction below would wrap
    // round. "export" gets two spaces after it; a name of eight letters would touch the text.
    constexpr std::size_t Indent = 8;
    std::string text;
    const char* line = command.description;
    for (bool first = true; *line != '\0'; first = false) {
        // Every line of a description, the last included, must end in a line break: the result of
        // the search is used without a null test.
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
    // Only the very first line finds `text` empty and gets "usage: "; the others get seven spaces,
    // the same width, so that they line up.
    for (const Command* command : Commands())
        for (const std::string& line : CommandUsages(*command)) text += (text.empty() ? "usage: " : "       ") + line;
    return text + "       " + Program + " --help | --version\n";
}

std::string Help() {
    std::string text = Usage() + "\n";
    // Descriptions follow in the table's order, the same as the usage lines above them.
    for (const Command* command : Commands()) text += Described(*command);
    return text +
           "\n"
           "Names are written in UTF-8, each byte its ISO-8859-1 character, with\n"
           "control characters escaped (\\t, \\n, \\x1b, and \\\\ for a backslash), so\n"
           "that one line is one row; --raw-names writes their bytes as they are.\n"
           "A BANK, OLD or NEW of - is standard input.\n"
           "A damaged BANK gets a warning and what could be read of it is used.\n"
           "Exit status: 0 done, 1 failed (or: banks differ, duplicates found, damage\n"
           "found; plan: a row changed or missing; find: nothing found), 2 wrong\n"
           "usage (dupes, diff and find: also a BANK that cannot be read; plan,\n"
           "export --plan and find --unused-in: a PLAN that cannot be read).\n";
}

}  // namespace cli
