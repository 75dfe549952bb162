// Every call the program makes to the operating system's files, in one place
// per system: file_system_posix.cpp and file_system_windows.cpp. Tests link
// a simulated disk in their place (tests/support/simulated_disk.cpp), so the
// layer offers single steps only; the order of the steps that replace a file
// safely lives in the atomic file (pc3/atomic_file.cpp), in the simulation's
// sight.
//
// Paths are byte strings: the file-name bytes on POSIX systems, UTF-8 on
// Windows, widened at each call so that no name depends on the ANSI code
// page. Files are always read and written untranslated, with 64-bit sizes
// and offsets. A failure gives the system's own reason as text, in the same
// encoding as the paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::files {

// A descriptor on POSIX systems, a handle on Windows.
using FileHandle = std::intptr_t;
constexpr FileHandle NoFile = -1;

// Opens an existing regular file for reading and tells its size. NoFile,
// with `error` set, when it cannot be opened or is a folder.
FileHandle OpenForReading(const std::string& path, std::uint64_t& size, std::string& error);

// Reads until `count` bytes have arrived or the file ends; the bytes read.
// Fewer than `count` at the end of the file or on a read error.
std::size_t ReadUpTo(FileHandle file, std::uint8_t* destination, std::size_t count);

// Moves the read position to `offset` from the start; false on failure.
bool SeekTo(FileHandle file, std::uint64_t offset);

// What a new file will replace, found by InspectTarget.
struct Target {
    std::string path;        // the file to replace: a symbolic link is followed
    bool exists = false;
    std::uint32_t mode = 0;  // on POSIX systems, the permissions the new file takes:
                             // the old file's, or those of any new file there
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
};

// Finds what is at `path`: nothing, or a regular file this user may replace.
// False, with `error` set, for a folder, another kind of file, a file its
// owner made read-only, or a place that cannot be looked at.
bool InspectTarget(const std::string& path, Target& target, std::string& error);

// Creates `path`, which must not exist yet, for writing, readable and
// writable by its owner alone (and by others while open, on Windows). NoFile
// with `alreadyExists` set when the name is taken; NoFile with `error` set
// on any other failure.
FileHandle CreateNew(const std::string& path, bool& alreadyExists, std::string& error);

// Writes all `count` bytes; false, with `error` set, on failure.
bool WriteAll(FileHandle file, const std::uint8_t* bytes, std::size_t count, std::string& error);

// Makes the file's bytes, size and permissions durable; false, with `error`
// set, on failure.
bool Sync(FileHandle file, std::string& error);

// Gives a file created by CreateNew the permissions and, where allowed, the
// owner that `target` describes; nothing on Windows, where a new file takes
// its folder's. False, with `error` set, on failure.
bool TakePermissionsOf(FileHandle file, const Target& target, std::string& error);

// Closes the file; false, with `error` set, when the close reports a failure.
bool Close(FileHandle file, std::string& error);

// Gives the file `from` the name `to` in one step, replacing any file there.
// False, with `error` set and both names as they were, on failure.
bool RenameOver(const std::string& from, const std::string& to, std::string& error);

// Makes the creates, renames and removes of names in `folder` durable.
bool SyncFolder(const std::string& folder, std::string& error);

// Removes a file, quietly.
void Remove(const std::string& path);

// True when something exists at `path`.
bool Exists(const std::string& path);

}  // namespace platform::files
