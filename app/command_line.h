// What the window program's arguments ask for: its usage, its version, or
// a run on the files and plans they name (with "--library FILE", another
// library of favourites and tags). Options come before "--"; every
// argument after it is a file, whatever it starts with.
#pragma once

#include <string>
#include <vector>

namespace app {

struct StartRequest {
    enum class Kind { Run, Usage, Version };
    Kind kind = Kind::Run;
    std::vector<std::string> files;  // for a run, as given
    std::string library;             // "--library FILE": the library of favourites and tags, or empty for the user's
};

// `arguments` without the program's name.
StartRequest ReadArguments(const std::vector<std::string>& arguments);

// What the usage or the version asks to show: "Usage: velmorin
// [FILE.PC3...]" with what it opens and where the manual is; "velmorin
// 1.0.0". Empty for a run.
std::string AnswerText(StartRequest::Kind kind);

}  // namespace app
