// A disk in memory for tests, linked in place of the real file layer
// (platform/file_system.h): the export, the atomic file and the read-back
// run on it unchanged, with no real file and no real sync. It records each
// call of the layer, can make one call fail, and tells every state a real
// disk may hold after a power loss at any moment.
//
// The crash model:
// - Bytes written to a file but not yet synced may be lost, in whole 4 KiB
//   blocks, any of them, independently; the file's size may be its size at
//   the last sync or its latest one, whichever blocks survive, so a file may
//   have its new size while its blocks read as zeros.
// - A create, rename or remove of a name in a folder that has not been
//   synced since may or may not have happened, each independently of the
//   others (applied in their order, skipping one whose file is gone) and of
//   the file data it names.
// - Syncing a file makes its bytes and size durable; syncing a folder makes
//   its names durable. Folders themselves, permissions and reads are not
//   subject to crashes.
// Paths are '/'-separated; a file's folder must have been made first. A new
// target takes the permissions 0644 (a umask of 022).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace simulated_disk {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t BlockSize = 4096;

// What each name leads to after a crash: the bytes of every file, by path.
using DiskView = std::map<std::string, Bytes>;

struct File {
    Bytes bytes;    // as the program sees them
    Bytes durable;  // as of the last sync
    std::vector<bool> unsyncedBlocks;
    std::uint32_t mode = 0644;
};

using FileId = std::size_t;

struct NameChange {
    enum Kind { Create, Rename, Remove } kind;
    std::string name;  // the new name of a rename
    std::string from;  // the old name of a rename
    FileId file;
};

struct Folder {
    std::map<std::string, FileId> names;    // as the program sees them
    std::map<std::string, FileId> durable;  // as of the last sync
    std::vector<NameChange> unsynced;
};

struct DiskState {
    std::map<std::string, Folder> folders;
    std::vector<File> files;  // every file ever created, by FileId
};

// The file layer's calls, as recorded.
struct Call {
    std::string what;  // the function's name and its path, if any
    DiskState after;
};

// An empty disk: no folder, nothing recorded, no failure planned.
void Reset();

// A folder, and a file whose bytes and name are durable.
void MakeFolder(const std::string& path);
void PutFile(const std::string& path, const Bytes& bytes, std::uint32_t mode = 0644);

// The bytes and permissions at `path` as the program sees them now.
std::optional<Bytes> FileBytes(const std::string& path);
std::optional<std::uint32_t> FileMode(const std::string& path);

// The call `index` calls from now (0: the next) fails with `reason` and
// changes nothing.
void FailCall(std::size_t index, const std::string& reason);

// From now on, each call that may fail (not the queries Exists, ResolvedPath
// and IdentifyFile) is recorded with the state it left.
void StartRecording();
const std::vector<Call>& RecordedCalls();

const DiskState& State();

// Gives `check` each state the disk may hold after a crash in `state`: all
// of them when there are at most `limit`, else `sample` of them chosen by
// `seed` plus the two extremes (nothing unsynced survives; everything does).
// Returns how many it gave.
std::size_t ForEachCrashState(const DiskState& state, std::size_t limit, std::size_t sample, std::uint64_t seed,
                              const std::function<void(const DiskView&)>& check);

}  // namespace simulated_disk
