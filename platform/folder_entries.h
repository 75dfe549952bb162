// What one folder lists, the only call to the system that the walk of
// FilesUnder (folders.cpp) makes: once per system, in folders_*.cpp.
#pragma once

#include <string>
#include <vector>

#include "failure.h"

namespace platform::files {

struct FolderEntry {
    std::string path;  // the folder's path and the entry's name
    bool folder;       // a folder to walk into; else a file to list
};

// The entries of `folder` but "." and "..". A link to a folder is a file
// here (POSIX), or left out (Windows), so that no walk follows it into a
// loop; an entry the system cannot tell is left out.
[[nodiscard]] Expected<std::vector<FolderEntry>> FolderEntries(const std::string& folder);

}  // namespace platform::files
