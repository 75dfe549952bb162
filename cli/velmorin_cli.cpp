/*
 * Turns the words of a command line into one command's run and an exit status. The first word
 * selects the command, whose options and parameters then steer the parsing of the rest. Help and
 * version texts go to `out` with ExitSuccess; a wrong command line is explained on `err` with
 * ExitUsage.
 */
#include "velmorin_cli.h"

#include <algorithm>

#include "commands.h"
#include "help.h"
#include "item_list.h"

namespace cli {

namespace {

// Whether `word` gives an option of `command` its value in the next word.
bool TakesValue(const Command& command, const std::string& word) {
    return std::any_of(command.options.begin(), command.options.end(), [&](const Option& option) {
        // A null `value` marks an option that takes none, so the word after it is still checked.
        return option.value != nullptr && word == std::string("--") + option.name;
    });
}

// "-1" is a wrong item, not an option: said before anything else, unless
// it is an option's value (--also -1 names a bank).
bool NegativeItemFound(const Command& command, const std::vector<std::string>& words, std::ostream& err) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        // In "--also -1 -2" the first number is skipped as the option's value and "-2" is
        // reported.
        if (!LooksLikeNegativeItem(words[i]) || (i > 0 && TakesValue(command, words[i - 1]))) continue;
        err << Program << ": " << platform::Describe(ParseItem(words[i]).Error()) << "\n";
        return true;
    }
    return false;
}

}  // namespace

int RunVelmorinCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const std::string name = arguments.empty() ? "" : arguments[0];
    if (name == "--help" || name == "-h") {
        out << Help();
        return ExitSuccess;
    }
    if (name == "--version") {
        out << Program << " " << VELMORIN_VERSION << "\n";
        return ExitSuccess;
    }
    const Command* command = FindCommand(name);
    if (command == nullptr) {
        if (!name.empty()) err << Program << ": unknown command '" << name << "'\n";
        err << Usage();
        return ExitUsage;
    }

    // `begin() + 1` needs at least one argument, so an empty list must have returned above, with
    // FindCommand finding nothing for "".
    const std::vector<std::string> words(arguments.begin() + 1, arguments.end());
    if (command->negativeNumbersAreItems && NegativeItemFound(*command, words, err)) return ExitUsage;
    const platform::Expected<ParsedCommandLine> parsed = ParseCommandLine(command->options, command->parameters, words);
    if (!parsed) {
        err << Program << ": " << platform::Describe(parsed.Error()) << "\n" << Usage();
        return ExitUsage;
    }
    // Reached only when parsing succeeded; a parse error takes precedence over help.
    if (parsed->helpAsked) {
        out << Help();
        return ExitSuccess;
    }
    return command->run(parsed->line, out, err);
}

}  // namespace cli
