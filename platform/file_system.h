// Every call the program makes to the operating system's files, in one place
// per system: file_system_posix.cpp and file_system_windows.cpp. Tests link
// a simulated disk in their place (tests/support/simulated_disk.cpp), so the
// layer offers single steps only; the order of the steps that replace a file
// safely lives in the atomic file (atomic_file.cpp), in the simulation's
// sight.
//
// Paths are byte strings: the file-name bytes on POSIX systems, UTF-8 on
// Windows, widened at each call so that no name depends on the ANSI code
// page. Files are always read and written untranslated, with 64-bit sizes
// and offsets. A failure (failure.h) gives the step, the path where the call
// took one, and the system's own reason and code; the callers put in the
// path the user knows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "failure.h"
#include "pending_sync.h"

namespace platform::files {

// A descriptor on POSIX systems, a handle on Windows.
using FileHandle = std::intptr_t;
constexpr FileHandle NoFile = -1;

struct OpenFile {
    FileHandle handle = NoFile;
    // The size of a regular file; none for a pipe, a FIFO or a device, whose
    // bytes are known only as they arrive, and which cannot seek.
    std::optional<std::uint64_t> size;
};

// Which files a reading may open. A pipe, FIFO or device is read only when
// the user named it directly; a path taken from a plan, a dialog or a drop
// must name a regular file, so that nothing waits for a writer that never
// comes or reads a device that never ends.
enum class FileKinds { Any, RegularOnly };

// The path that names the process's standard input: the system's own name
// for it on POSIX systems; on Windows a device name no file can have, which
// OpenForReading takes for the handle the process was given.
#ifdef _WIN32
constexpr const char* StandardInputPath = "CONIN$";
#else
constexpr const char* StandardInputPath = "/dev/stdin";
#endif

// Opens an existing file for reading: a regular file, or with
// FileKinds::Any a pipe, FIFO or device to be read in order (a FIFO waits
// for its writer here; StandardInputPath is the process's standard input).
// A folder fails with the system's reason for reading one. With
// FileKinds::RegularOnly anything else fails (step Opening, the reason "not
// a regular file", code 0) without waiting, also when the file is swapped
// for a FIFO between the look and the open.
[[nodiscard]] Expected<OpenFile> OpenForReading(const std::string& path, FileKinds kinds = FileKinds::Any);

// Reads until `count` bytes have arrived or the file ends: the bytes read,
// fewer than `count` only at the end.
[[nodiscard]] Expected<std::size_t> ReadUpTo(FileHandle file, std::uint8_t* destination, std::size_t count);

// Moves the read position of a regular file to `offset` from the start.
[[nodiscard]] MaybeFailure SeekTo(FileHandle file, std::uint64_t offset);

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
// Fails (step Opening) for a folder, another kind of file, a file its owner
// made read-only, or a place that cannot be looked at. Opens nothing, so a
// FIFO there is never waited for.
[[nodiscard]] Expected<Target> InspectTarget(const std::string& path);

// Creates `path`, which must not exist yet, for writing, readable and
// writable by its owner alone (and by others while open, on Windows).
// NameTaken tells a failure because the name exists already.
[[nodiscard]] Expected<FileHandle> CreateNew(const std::string& path);
bool NameTaken(const Failure& failure);

// Writes all `count` bytes.
[[nodiscard]] MaybeFailure WriteAll(FileHandle file, const std::uint8_t* bytes, std::size_t count);

// Starts the `count` bytes written from `offset` on their way to the disk,
// on a thread of its own, so that neither the writing nor a later Sync
// waits for all of them; the file stays open until it has been waited for.
// It makes nothing durable; where the system has no such call it does
// nothing.
[[nodiscard]] PendingSync StartWriteBack(FileHandle file, std::uint64_t offset, std::uint64_t count);

// Makes the file's bytes, size and permissions durable.
[[nodiscard]] MaybeFailure Sync(FileHandle file);

// The same on a thread of its own, so that the file can be read back while
// the disk works; the file stays open until the sync has been waited for.
[[nodiscard]] PendingSync StartSync(FileHandle file);

// Gives a file created by CreateNew the permissions and, where allowed, the
// owner that `target` describes; nothing on Windows, where a new file takes
// its folder's.
[[nodiscard]] MaybeFailure TakePermissionsOf(FileHandle file, const Target& target);

// Closes the file; a failure when the close reports one.
[[nodiscard]] MaybeFailure Close(FileHandle file);

// Gives the file `from` the name `to` in one step, replacing any file
// there; on failure both names stay as they were.
[[nodiscard]] MaybeFailure RenameOver(const std::string& from, const std::string& to);

// Makes the creates, renames and removes of names in `folder` durable.
[[nodiscard]] MaybeFailure SyncFolder(const std::string& folder);

// Removes a file, quietly.
void Remove(const std::string& path);

// True when something exists at `path`.
bool Exists(const std::string& path);

// Which file a path names, whatever its spelling: two paths name the same
// file when their identities are equal. The device and inode on POSIX
// systems; the volume serial number and the file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    bool operator==(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
};

// The absolute path of the file the system opens for `path`, every symbolic
// link followed and every "." and ".." taken where the system takes them:
// "sl/../A.PC3", with "sl" a link to "far/deep", is "far/A.PC3". A failure
// (step Opening) when nothing is there.
[[nodiscard]] Expected<std::string> ResolvedPath(const std::string& path);

// The identity of the existing file at `path`; a failure (step Opening)
// when it cannot be looked at.
[[nodiscard]] Expected<FileIdentity> IdentifyFile(const std::string& path);

}  // namespace platform::files
