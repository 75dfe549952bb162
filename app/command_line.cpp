/*
 * Turns the argument list into a StartRequest in one left-to-right pass, then supplies the text
 * for the kinds that are answered without a run. Neither step keeps state or touches the toolkit,
 * so both work before any window exists.
 */
#include "command_line.h"

namespace app {

StartRequest ReadArguments(const std::vector<std::string>& arguments) {
    StartRequest request;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // As the last argument, --library has no value to take and falls through to the files. A
        // later --library replaces an earlier one.
        if (options && argument == "--library" && i + 1 < arguments.size()) {
            request.library = arguments[++i];
        } else if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            // Returns at once, so files and a library already read are dropped, and the first of
            // --help and --version wins.
            return {StartRequest::Kind::Usage, {}, {}};
        } else if (options && argument == "--version") {
            return {StartRequest::Kind::Version, {}, {}};
        } else {
            // Unknown options land here too, as does a second "--".
            request.files.push_back(argument);
        }
    }
    return request;
}

namespace {

std::string UsageText() {
    return "Usage: velmorin [FILE.PC3...]\n"
           "       velmorin PLAN.vplan [FILE.PC3...]\n"
           "       velmorin --help | --version\n"
           "With --library FILE before them, favourites and tags are kept in FILE.\n"
           "\n"
           "Opens the sorter window on the Programs or Setups of the PC3 files given\n"
           "(without one, an open dialog asks for a file), or on a plan saved before,\n"
           "with its banks and rows. Put -- before a file whose name starts with -.\n"
           "\n"
#if defined(_WIN32)
           "The manual is README.txt, beside velmorin.exe.\n";
#else
           "The manual: man velmorin (and man velmorin-cli for the command line).\n";
#endif
}

}  // namespace

std::string AnswerText(StartRequest::Kind kind) {
    switch (kind) {
    case StartRequest::Kind::Usage: return UsageText();
    case StartRequest::Kind::Version: return std::string("velmorin ") + VELMORIN_VERSION + "\n";
    case StartRequest::Kind::Run: break;
    }
    return std::string();
}

}  // namespace app
