// Where a path's file name begins, which folder holds it, and paths taken
// from other folders, by the rules of the system the program runs on. Paths
// are byte strings as the file layer (file_system.h) takes them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// `path` taken from the current folder, with its "." and ".." parts taken
// out as text and the system's separators: the path as a person reads it,
// the same from any folder (the file the system opens may differ where a
// ".." follows a symbolic link).
std::string ReadableAbsolutePath(const std::string& path);

// The extensions of the files the program names, with their dots: banks as
// an export names them, and plans.
constexpr const char* PC3Extension = ".PC3";
constexpr const char* PlanExtension = ".vplan";

// Whether `path` ends in `extension` (".vplan"), in any ASCII letter case,
// with a name before it.
bool HasExtension(const std::string& path, std::string_view extension);

// The separator the system writes: '\\' on Windows, '/' elsewhere.
#ifdef _WIN32
constexpr char PreferredSeparator = '\\';
#else
constexpr char PreferredSeparator = '/';
#endif

// The folder the program was started in; empty when the system cannot tell.
std::string CurrentFolder();

// Absolute when not empty and it begins with a slash or a backslash, or
// with an ASCII letter and a colon (a drive), on every system alike.
bool IsAbsolutePath(const std::string& path);

// An absolute `path` unchanged; any other joined to `folder` with one
// `separator`, without normalising anything.
std::string JoinedToFolder(const std::string& path, const std::string& folder, char separator);

// `path` as it is written beside the file `neighbour`: relative to the
// neighbour's folder when it lies under it, so that the two can move
// together; absolute otherwise, and always when it has a ".." part (which
// only the system resolves). Its "." parts are left out. Written with "/"
// between the parts on every system.
std::string PathBeside(const std::string& path, const std::string& neighbour);

// The path written as `written` beside the file `neighbour`: unchanged when
// absolute, else joined to the neighbour's folder as it is written, its
// "." and ".." parts left for the system to resolve.
std::string PathFromBeside(const std::string& written, const std::string& neighbour);

}  // namespace platform::files
