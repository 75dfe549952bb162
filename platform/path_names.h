// Where a path's file name begins and which folder holds it, by the rules of
// the system the program runs on. Paths are byte strings as the file layer
// (file_system.h) takes them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform::files {

// Whether `c` separates a path's parts: '/' on POSIX systems; '\\' or '/'
// on Windows.
bool IsSeparator(char c);

// Where the file name begins in `path`: after its last separator (or, on
// Windows, a drive's ':'), else 0.
std::size_t NameStart(const std::string& path);

// The folder that holds `path`: "." for a bare name, "/" for a name at the
// root, else the path up to its last separator.
std::string FolderOf(const std::string& path);

// The path without its "." parts ("work/./A.PC3" is "work/A.PC3"), as a
// person reads it; the file it names is the same.
std::string WithoutDotParts(const std::string& path);

// The parts of `path` between its separators, the file name last; empty
// parts (doubled separators) are left out.
std::vector<std::string> PathParts(const std::string& path);

}  // namespace platform::files
