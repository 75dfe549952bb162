// Where a path's file name begins and which folder holds it, by the rules of
// the system the program runs on. Paths are byte strings as the file layer
// (file_system.h) takes them.
#pragma once

#include <cstddef>
#include <string>

namespace platform::files {

// Where the file name begins in `path`: after its last separator ('/' on
// POSIX systems; '\\', '/' or a drive's ':' on Windows), else 0.
std::size_t NameStart(const std::string& path);

// The folder that holds `path`: "." for a bare name, "/" for a name at the
// root, else the path up to its last separator.
std::string FolderOf(const std::string& path);

}  // namespace platform::files
