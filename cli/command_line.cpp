/*
 * Parses a command's words against its declared options and parameters, stopping at the first word
 * that is wrong. Present first drops the parameters that a given option makes unnecessary. The
 * main loop then sorts each word into an option, an option's value or a parameter. Rules that need
 * the whole line, options that exclude each other and parameters left unfilled, are checked after
 * it. The result is either a request for help, with an empty line, or the filled CommandLine that
 * Has and Values search.
 */
#include "command_line.h"

#include <algorithm>

namespace cli {

namespace {

bool IsNameByte(char c, bool inLongName) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '?' ||
           (inLongName && c == '-');
}

// The option's name at the start of `text`: letters, digits, "_", "?" and,
// in a long name, "-".
std::string NameAtStart(std::string_view text, bool longName) {
    std::size_t end = 0;
    while (end < text.size() && IsNameByte(text[end], longName)) ++end;
    return std::string(text.substr(0, end));
}

// The pointer leads into `options`, so it is good only while that vector lives unchanged.
const Option* Find(const std::vector<Option>& options, const std::string& name) {
    const auto found = std::find_if(options.begin(), options.end(), [&](const Option& o) { return name == o.name; });
    return found == options.end() ? nullptr : &*found;
}

platform::Failure Wrong(std::string problem) { return {platform::Step::Preparing, {}, std::move(problem), 0}; }

// Whether `words` give the option `name` before any "--".
bool Given(const std::vector<std::string>& words, const std::string& name) {
    const std::string option = "--" + name;
    for (const std::string& word : words) {
        if (word == "--") return false;
        if (word.compare(0, option.size(), option) != 0) continue;
        // The name must end where the word does or at "=" or ":", so with the name "set", "--set"
        // and "--set=1" count but "--setups" does not.
        if (word.size() == option.size() || word[option.size()] == '=' || word[option.size()] == ':') return true;
    }
    return false;
}

// The parameters the words fill: those left out by an option given are dropped.
std::vector<Parameter> Present(const std::vector<Parameter>& parameters, const std::vector<std::string>& words) {
    std::vector<Parameter> present;
    for (const Parameter& parameter : parameters)
        if (parameter.absentWith == nullptr || !Given(words, parameter.absentWith)) present.push_back(parameter);
    return present;
}

}  // namespace

bool CommandLine::Has(std::string_view option) const {
    return std::any_of(options.begin(), options.end(), [&](const auto& given) { return given.first == option; });
}

std::vector<std::string> CommandLine::Values(std::string_view option) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : options)
        if (name == option) values.push_back(value);
    return values;
}

platform::Expected<ParsedCommandLine> ParseCommandLine(const std::vector<Option>& options,
                                                       const std::vector<Parameter>& declared,
                                                       const std::vector<std::string>& words) {
    const std::vector<Parameter> parameters = Present(declared, words);
    // Help is found like a declared option, but it is static so that its address can tell it apart
    // below. Its null value makes it a switch.
    static const Option help{"help", nullptr, nullptr};
    const auto findOption = [&](const std::string& name) { return name == help.name ? &help : Find(options, name); };

    CommandLine line;
    std::size_t parameter = 0;  // the parameter the next word fills
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--") {  // each one is dropped, also after the first
            optionsEnded = true;
            continue;
        }
        // A word of one byte, "-" among them, is a parameter.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            if (parameter == parameters.size()) return Wrong("Unexpected parameter '" + word + "'");
            line.parameters.push_back(word);
            // A repeated parameter is never stepped past, so it takes every later parameter word,
            // and one declared after it would never be filled.
            if (!parameters[parameter].repeated) ++parameter;
            continue;
        }
        if (word == "-h") return ParsedCommandLine{true, {}};  // the one short option, as after no command
        if (word.size() < 3 || word[1] != '-') {  // every other option is long
            return Wrong("Unknown option '" + NameAtStart(std::string_view(word).substr(1), false) + "'");
        }
        std::string name = NameAtStart(std::string_view(word).substr(2), true);
        const Option* option = findOption(name);
        if (option == nullptr) {
            // "--name-" would turn a switch off, which none of ours allows.
            if (!name.empty() && name.back() == '-') {
                name.pop_back();
                // The name is looked up again without its last "-": if "csv" is a known option,
                // "--csv-" gets this message and not the one for unknown options.
                if (findOption(name) != nullptr) return Wrong("Option '" + name + "' can't be negated");
            }
            return Wrong("Unknown long option '" + name + "'");
        }
        // What follows the name: "--library=a.pc3" leaves "=a.pc3", and "--library" leaves
        // nothing.
        std::string_view rest = std::string_view(word).substr(2 + name.size());
        if (option->value == nullptr) {
            if (!rest.empty()) return Wrong("Unexpected characters following option '" + name + "'.");
            // Help wins over whatever follows it, even wrong words, but an error in an earlier
            // word has already been returned.
            if (option == &help) return ParsedCommandLine{true, {}};
            line.options.emplace_back(name, "");
            continue;
        }
        if (rest.empty()) {  // the value is the next word, whatever it is
            // Moving `i` on keeps the value from being read again as a word of its own. A value
            // such as "--" or "-x" is therefore taken as it stands.
            if (++i == words.size()) return Wrong("Option '" + name + "' requires a value.");
            rest = words[i];
        } else if (rest[0] == '=' || rest[0] == ':') {
            // Only one sign is removed. "--library=" thus gives an empty value, and "--library/a"
            // gives "/a", since "/" can't be part of a name.
            rest.remove_prefix(1);
        }
        line.options.emplace_back(name, std::string(rest));
    }
    // Checked once all options are known, so their order doesn't matter, and it is enough that one
    // of the two declares the conflict.
    for (const auto& [name, value] : line.options) {
        const Option* option = Find(options, name);
        if (option != nullptr && option->notWith != nullptr && line.Has(option->notWith))
            return Wrong("Option '" + name + "' cannot be given with '" + option->notWith + "'");
    }
    for (; parameter < parameters.size(); ++parameter) {
        // A repeated parameter is still the current one even after taking words, so the count
        // decides. With a single repeated parameter, `parameter` is 0: two words give 2 > 0,
        // filled, and no words give 0 > 0, missing.
        const bool filled = parameters[parameter].repeated && line.parameters.size() > parameter;
        if (!filled)
            return Wrong(std::string("The required parameter '") + parameters[parameter].name + "' was not specified.");
    }
    return ParsedCommandLine{false, std::move(line)};
}

}  // namespace cli
