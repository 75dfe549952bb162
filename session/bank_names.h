// The names the window shows for its source banks: the file name, with as
// many of its folders as tell it apart from another bank of the same name
// ("work/A.PC3" and "other/A.PC3").
#pragma once

#include <string>
#include <vector>

namespace session {

// One shown name per path, in the same order, from each path as a person
// reads it (ReadableAbsolutePath): the same from any folder, without "." and
// ".." parts.
std::vector<std::string> ShownBankNames(const std::vector<std::string>& paths);

}  // namespace session
