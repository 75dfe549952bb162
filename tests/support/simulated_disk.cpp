// The file layer of platform/file_system.h on the simulated disk.
#include "simulated_disk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "file_system.h"
#include "path_names.h"

namespace simulated_disk {

namespace {

// InspectTarget reports this mode for a target that does not exist yet. CreateNew itself gives a
// file 0600, which stays until TakePermissionsOf applies the target's mode.
constexpr std::uint32_t NewFileMode = 0644;
constexpr std::uint32_t OwnerRead = 0400;
constexpr std::uint32_t OwnerWrite = 0200;

// Refers to the file by its index and not by path or pointer, so a handle keeps working after its
// file is renamed, removed from its folder, or moved in memory as the list of files grows.
struct OpenedFile {
    FileId file;
    std::uint64_t position = 0;
    // Set by CreateNew alone. WriteAll refuses a handle without it, while ReadUpTo accepts either
    // kind.
    bool writing = false;
};

struct Simulation {
    DiskState state;
    std::map<platform::files::FileHandle, OpenedFile> open;
    // Handles count up and are not reused before Reset, so a closed handle stays unknown and later
    // calls on it fail with EBADF.
    platform::files::FileHandle nextHandle = 3;
    std::size_t callsUntilFailure = 0;
    bool failurePlanned = false;
    std::string failureReason;
    bool recording = false;
    std::vector<Call> calls;
};

// One disk serves the whole process and no lock guards it, so tests must use it from one thread at
// a time and call Reset to be independent of each other.
Simulation& Disk() {
    static Simulation simulation;
    return simulation;
}

std::string Reason(int errorNumber) { return std::strerror(errorNumber); }

// Counts a call; the planned failure, in `step`, when it is the one planned
// to fail.
std::optional<platform::Failure> PlannedFailure(platform::Step step, const std::string& path = {}) {
    Simulation& disk = Disk();
    if (!disk.failurePlanned) return std::nullopt;
    // With an index of 2, two calls see 2 and 1 and pass, and the third sees 0 and fails. The
    // counter then wraps, which does no harm because the plan is cleared next and FailCall sets
    // both again.
    if (disk.callsUntilFailure-- > 0) return std::nullopt;
    // A plan is used up by one failure, so a retry or the cleanup after it runs normally.
    disk.failurePlanned = false;
    return platform::Failure{step, path, disk.failureReason, EIO};
}

// Called at the end of each layer function, whether it succeeded or failed, and copies the whole
// disk state. If recording and a FailCall plan start at the same point, entry n is the call that
// FailCall(n) makes fail.
void Record(const char* function, const std::string& path = {}) {
    Simulation& disk = Disk();
    if (disk.recording) disk.calls.push_back({path.empty() ? function : std::string(function) + " " + path, disk.state});
}

std::string NameOf(const std::string& path) { return path.substr(platform::files::NameStart(path)); }

Folder* FolderHolding(const std::string& path) {
    auto folder = Disk().state.folders.find(platform::files::FolderOf(path));
    return folder == Disk().state.folders.end() ? nullptr : &folder->second;
}

// The file at `path`, or why there is none.
File* FileAt(const std::string& path, int& errorNumber) {
    // Folders are looked up first, so a folder's path gives EISDIR and not ENOENT.
    if (Disk().state.folders.count(path) != 0) {
        errorNumber = EISDIR;
        return nullptr;
    }
    Folder* folder = FolderHolding(path);
    // The empty iterator only gives the expression a value when there is no folder; the null test
    // in the next condition comes first, so it is never compared.
    const auto name = folder ? folder->names.find(NameOf(path)) : std::map<std::string, FileId>::iterator();
    if (folder == nullptr || name == folder->names.end()) {
        errorNumber = ENOENT;
        return nullptr;
    }
    // Points into a vector: creating another file may move it. Use the pointer before that, or
    // turn it into a FileId.
    return &Disk().state.files[name->second];
}

OpenedFile* Opened(platform::files::FileHandle handle) {
    const auto found = Disk().open.find(handle);
    return found == Disk().open.end() ? nullptr : &found->second;
}

// Serves both the live names and the replay after a crash. In a replay an earlier change may have
// been lost, so a rename or removal must find its name still leading to the same file, or it is
// skipped. If the creation of a temporary file is lost, its rename over the target does nothing
// and the target keeps its old file.
void Apply(const NameChange& change, std::map<std::string, FileId>& names) {
    switch (change.kind) {
    case NameChange::Create:
        names[change.name] = change.file;
        break;
    case NameChange::Rename: {
        const auto from = names.find(change.from);
        if (from == names.end() || from->second != change.file) break;
        names.erase(from);
        // Any file the new name led to loses that name but stays in the list of files, since a
        // crash may bring it back.
        names[change.name] = change.file;
        break;
    }
    case NameChange::Remove: {
        const auto found = names.find(change.name);
        if (found != names.end() && found->second == change.file) names.erase(found);
        break;
    }
    }
}

// Keeps the rule that the durable names plus all unsynced changes, applied in order, give the
// current names. Changing the names without going through here would hide the change from the
// crash states.
void Change(Folder& folder, const NameChange& change) {
    Apply(change, folder.names);
    folder.unsynced.push_back(change);
}

// One thing a crash may keep or lose: an unsynced name change, a file's
// unsynced size, or one of its unsynced blocks.
struct Switch {
    enum Kind { NameChangeKept, NewSize, BlockKept } kind;
    // Set for name changes alone. It points into the state given to SwitchesOf, so that state must
    // stay alive and unmoved while the switches are in use.
    const Folder* folder = nullptr;
    std::size_t index = 0;  // of the name change, or of the block
    FileId file = 0;
};

std::vector<Switch> SwitchesOf(const DiskState& state) {
    std::vector<Switch> switches;
    // Marks the files that some crash could leave with a name. The others can appear in no view,
    // and each switch for them would only double the number of states.
    std::vector<bool> named(state.files.size(), false);
    for (const auto& [path, folder] : state.folders) {
        for (const auto& name : folder.durable) named[name.second] = true;
        for (std::size_t i = 0; i < folder.unsynced.size(); ++i) {
            named[folder.unsynced[i].file] = true;
            switches.push_back({Switch::NameChangeKept, &folder, i, 0});
        }
    }
    for (FileId id = 0; id < state.files.size(); ++id) {
        if (!named[id]) continue;
        const File& file = state.files[id];
        // Overwriting within the old size gives no size switch, only block switches.
        if (file.bytes.size() != file.durable.size()) switches.push_back({Switch::NewSize, nullptr, 0, id});
        // A block written several times since the last sync has one switch: a crash leaves its
        // synced bytes or its newest ones, not those in between.
        for (std::size_t block = 0; block < file.unsyncedBlocks.size(); ++block)
            if (file.unsyncedBlocks[block]) switches.push_back({Switch::BlockKept, nullptr, block, id});
    }
    return switches;
}

// The state after a crash that keeps what the set switches stand for.
DiskView ViewAfterCrash(const DiskState& state, const std::vector<Switch>& switches, const std::vector<bool>& kept) {
    // Builds each file's content once, on first use, and only for files that a surviving name
    // leads to.
    std::map<FileId, Bytes> contents;
    const auto contentOf = [&](FileId id) -> Bytes& {
        auto found = contents.find(id);
        if (found != contents.end()) return found->second;
        const File& file = state.files[id];
        Bytes bytes = file.durable;
        // The size is settled before any block is copied, because it decides how much of a block
        // fits. Take a new file of 5000 unsynced bytes: with the size and only block 1 kept, it
        // has 4096 zeros and then 904 written bytes; with the size lost, it is empty whichever
        // blocks are kept.
        for (std::size_t i = 0; i < switches.size(); ++i)
            if (switches[i].kind == Switch::NewSize && switches[i].file == id && kept[i]) bytes.resize(file.bytes.size());
        for (std::size_t i = 0; i < switches.size(); ++i) {
            if (switches[i].kind != Switch::BlockKept || switches[i].file != id || !kept[i]) continue;
            const std::size_t begin = switches[i].index * BlockSize;
            // For a block wholly beyond the surviving size, the end lies at or before the
            // beginning and nothing is copied.
            const std::size_t end = std::min(bytes.size(), begin + BlockSize);
            for (std::size_t at = begin; at < end; ++at) bytes[at] = at < file.bytes.size() ? file.bytes[at] : 0;
        }
        return contents.emplace(id, std::move(bytes)).first->second;
    };

    DiskView view;
    for (const auto& [path, folder] : state.folders) {
        std::map<std::string, FileId> names = folder.durable;
        // SwitchesOf lists a folder's changes in the order they were made, so this walk replays
        // the kept ones in that order. Folders are matched by address, so `state` must be the same
        // object the switches came from.
        for (std::size_t i = 0; i < switches.size(); ++i)
            if (switches[i].kind == Switch::NameChangeKept && switches[i].folder == &folder && kept[i])
                Apply(folder.unsynced[switches[i].index], names);
        for (const auto& [name, id] : names) view[path + "/" + name] = contentOf(id);
    }
    return view;
}

}  // namespace

void Reset() { Disk() = Simulation(); }

// Making a folder again leaves its files as they are.
void MakeFolder(const std::string& path) { Disk().state.folders[path]; }

void PutFile(const std::string& path, const Bytes& bytes, std::uint32_t mode) {
    // Throws std::out_of_range if the folder has not been made.
    Folder& folder = Disk().state.folders.at(platform::files::FolderOf(path));
    // The current and durable bytes are equal and no block is unsynced, so a crash cannot alter
    // this file until the program writes to it.
    Disk().state.files.push_back({bytes, bytes, {}, mode});
    folder.names[NameOf(path)] = folder.durable[NameOf(path)] = Disk().state.files.size() - 1;
}

// Empty for a missing file or a folder; a file without bytes gives an empty vector instead. It is
// not counted as a call, so a test can look without shifting a planned failure.
std::optional<Bytes> FileBytes(const std::string& path) {
    int ignored = 0;
    const File* file = FileAt(path, ignored);
    return file ? std::optional<Bytes>(file->bytes) : std::nullopt;
}

std::optional<std::uint32_t> FileMode(const std::string& path) {
    int ignored = 0;
    const File* file = FileAt(path, ignored);
    return file ? std::optional<std::uint32_t>(file->mode) : std::nullopt;
}

// Replaces any plan still waiting. Calls count even when they would have failed by themselves, in
// which case the planned failure is the one reported.
void FailCall(std::size_t index, const std::string& reason) {
    Disk().failurePlanned = true;
    Disk().callsUntilFailure = index;
    Disk().failureReason = reason;
}

// Adds to what is already recorded; only Reset stops the recording and clears it.
void StartRecording() { Disk().recording = true; }

const std::vector<Call>& RecordedCalls() { return Disk().calls; }

// This is the live state, which later calls change; copy it to keep a moment.
const DiskState& State() { return Disk().state; }

// The switches point into `state`, so `check` must not change it, for example by calling the file
// layer when `state` is the live one. Different switch settings can give equal views, so the
// result counts calls of `check`, not distinct states.
std::size_t ForEachCrashState(const DiskState& state, std::size_t limit, std::size_t sample, std::uint64_t seed,
                              const std::function<void(const DiskView&)>& check) {
    const std::vector<Switch> switches = SwitchesOf(state);
    const std::size_t count = switches.size();
    // The test for 63 comes first because shifting a 64-bit value too far is undefined. With a
    // limit of 1024, ten switches are tried in all 1024 ways, while eleven would need 2048 and are
    // sampled.
    if (count < 63 && (std::uint64_t{1} << count) <= limit) {
        // Bit i of the mask says whether switch i is kept, so mask 0 is the crash that loses
        // everything unsynced. Without switches there is just that one state.
        for (std::uint64_t mask = 0; mask < (std::uint64_t{1} << count); ++mask) {
            std::vector<bool> kept(count);
            for (std::size_t i = 0; i < count; ++i) kept[i] = (mask >> i) & 1;
            check(ViewAfterCrash(state, switches, kept));
        }
        return std::size_t{1} << count;
    }
    check(ViewAfterCrash(state, switches, std::vector<bool>(count, false)));
    check(ViewAfterCrash(state, switches, std::vector<bool>(count, true)));
    // The standard fixes this generator's output, so a seed picks the same samples on every
    // platform and a failing one can be repeated.
    std::mt19937_64 random(seed);
    for (std::size_t n = 0; n < sample; ++n) {
        std::vector<bool> kept(count);
        for (std::size_t i = 0; i < count; ++i) kept[i] = random() & 1;
        check(ViewAfterCrash(state, switches, kept));
    }
    return sample + 2;
}

}  // namespace simulated_disk

// The file layer itself, on the simulated disk.
namespace platform::files {

using namespace simulated_disk;

namespace {

Failure Failed(Step step, int errorNumber, const std::string& path = {}) {
    return {step, path, Reason(errorNumber), errorNumber};
}

}  // namespace

// The disk holds regular files alone, so every kind of file may be read.
Expected<OpenFile> OpenForReading(const std::string& path, FileKinds) {
    int errorNumber = 0;
    const File* file = FileAt(path, errorNumber);
    std::optional<Failure> failure = PlannedFailure(Step::Opening, path);
    // The empty branch lets a planned failure win over the call's own errors and skips the work.
    // The other calls below follow the same pattern.
    if (failure) {
    } else if (file == nullptr) {
        failure = Failed(Step::Opening, errorNumber, path);
    } else if ((file->mode & OwnerRead) == 0) {
        failure = Failed(Step::Opening, EACCES, path);
    }
    Record("OpenForReading", path);
    if (failure) return *failure;
    const FileHandle handle = Disk().nextHandle++;
    // The distance from the start of the list is the file's FileId.
    Disk().open[handle] = {static_cast<FileId>(file - Disk().state.files.data()), 0, false};
    return OpenFile{handle, file->bytes.size()};
}

Expected<std::size_t> ReadUpTo(FileHandle handle, std::uint8_t* destination, std::size_t count) {
    OpenedFile* open = Opened(handle);
    std::optional<Failure> failure = PlannedFailure(Step::Reading);
    std::size_t got = 0;
    if (failure) {
    } else if (open == nullptr) {
        failure = Failed(Step::Reading, EBADF);
    } else {
        const Bytes& bytes = Disk().state.files[open->file].bytes;
        // SeekTo may have gone past the end, where the subtraction would wrap; such a read gets 0
        // bytes and is no failure. With 10 bytes, position 8 and a count of 4, it gets 2.
        if (open->position < bytes.size()) got = std::min<std::uint64_t>(count, bytes.size() - open->position);
        if (got > 0) std::memcpy(destination, bytes.data() + open->position, got);
        open->position += got;
    }
    Record("ReadUpTo");
    if (failure) return *failure;
    return got;
}

MaybeFailure SeekTo(FileHandle handle, std::uint64_t offset) {
    OpenedFile* open = Opened(handle);
    std::optional<Failure> failure = PlannedFailure(Step::Reading);
    if (failure) {
    } else if (open == nullptr) {
        failure = Failed(Step::Reading, EBADF);
    } else {
        // Any offset is accepted. Writing beyond the end later fills the gap with zeros.
        open->position = offset;
    }
    Record("SeekTo");
    return failure;
}

Expected<Target> InspectTarget(const std::string& path) {
    Target target;
    target.path = path;
    int errorNumber = 0;
    const File* file = FileAt(path, errorNumber);
    std::optional<Failure> failure = PlannedFailure(Step::Opening, path);
    if (failure) {
    } else if (file == nullptr && errorNumber == ENOENT && FolderHolding(path) != nullptr) {
        // A missing file in an existing folder is no failure, since the target can still be
        // created.
        target.mode = NewFileMode;
    } else if (file == nullptr) {
        failure = Failed(Step::Opening, errorNumber, path);
    } else if ((file->mode & OwnerWrite) == 0) {
        failure = Failed(Step::Opening, EACCES, path);
    } else {
        target.exists = true;
        target.mode = file->mode;
    }
    Record("InspectTarget", path);
    if (failure) return *failure;
    return target;
}

Expected<FileHandle> CreateNew(const std::string& path) {
    Folder* folder = FolderHolding(path);
    std::optional<Failure> failure = PlannedFailure(Step::Opening, path);
    FileHandle handle = NoFile;
    if (failure) {
    } else if (folder == nullptr) {
        failure = Failed(Step::Opening, ENOENT, path);
    } else if (folder->names.count(NameOf(path)) != 0 || Disk().state.folders.count(path) != 0) {
        failure = Failed(Step::Opening, EEXIST, path);
    } else {
        // May move every File in memory, but not the folder, which lives in a map.
        Disk().state.files.push_back({{}, {}, {}, OwnerRead | OwnerWrite});
        const FileId id = Disk().state.files.size() - 1;
        // The name stays unsynced until SyncFolder. Syncing the file alone does not save it, so a
        // crash could still lose the file.
        Change(*folder, {NameChange::Create, NameOf(path), {}, id});
        handle = Disk().nextHandle++;
        Disk().open[handle] = {id, 0, true};
    }
    Record("CreateNew", path);
    if (failure) return *failure;
    return handle;
}

// Planned failures carry EIO, so they are never mistaken for a taken name.
bool NameTaken(const Failure& failure) { return failure.code == EEXIST; }

MaybeFailure WriteAll(FileHandle handle, const std::uint8_t* bytes, std::size_t count) {
    OpenedFile* open = Opened(handle);
    std::optional<Failure> failure = PlannedFailure(Step::Writing);
    if (failure) {
    } else if (open == nullptr || !open->writing) {
        failure = Failed(Step::Writing, EBADF);
    } else {
        File& file = Disk().state.files[open->file];
        const std::size_t end = static_cast<std::size_t>(open->position) + count;
        if (file.bytes.size() < end) file.bytes.resize(end);
        if (count > 0) std::memcpy(file.bytes.data() + open->position, bytes, count);
        const std::size_t lastBlock = (std::max(end, file.durable.size()) + BlockSize - 1) / BlockSize;
        if (file.unsyncedBlocks.size() < lastBlock) file.unsyncedBlocks.resize(lastBlock, false);
        // A block touched in part is marked whole. Writing 10 bytes at position 4090 ends at 4100
        // and marks blocks 0 and 1.
        for (std::size_t block = open->position / BlockSize; block * BlockSize < end; ++block)
            file.unsyncedBlocks[block] = true;
        open->position = end;
    }
    Record("WriteAll");
    return failure;
}

// Makes nothing durable: what a crash may leave stays as it was.
PendingSync StartWriteBack(FileHandle, std::uint64_t, std::uint64_t) { return PendingSync::Done(std::nullopt); }

MaybeFailure Sync(FileHandle handle) {
    OpenedFile* open = Opened(handle);
    std::optional<Failure> failure = PlannedFailure(Step::Syncing);
    if (failure) {
    } else if (open == nullptr) {
        failure = Failed(Step::Syncing, EBADF);
    } else {
        File& file = Disk().state.files[open->file];
        // Bytes and size become durable together, but the file's name does not. When the call
        // fails, everything unsynced stays at risk.
        file.durable = file.bytes;
        file.unsyncedBlocks.clear();
    }
    Record("Sync");
    return failure;
}

// Runs at once: the disk has no threads, and its calls keep their order.
PendingSync StartSync(FileHandle handle) { return PendingSync::Done(Sync(handle)); }

MaybeFailure TakePermissionsOf(FileHandle handle, const Target& target) {
    OpenedFile* open = Opened(handle);
    std::optional<Failure> failure = PlannedFailure(Step::SettingPermissions);
    if (failure) {
    } else if (open == nullptr) {
        failure = Failed(Step::SettingPermissions, EBADF);
    } else {
        Disk().state.files[open->file].mode = target.mode;
    }
    Record("TakePermissionsOf");
    return failure;
}

MaybeFailure Close(FileHandle handle) {
    // The handle goes even when the planned failure strikes, so closing it again gives EBADF.
    // Closing makes nothing durable.
    const bool known = Disk().open.erase(handle) != 0;
    std::optional<Failure> failure = PlannedFailure(Step::Closing);
    if (!failure && !known) failure = Failed(Step::Closing, EBADF);
    Record("Close");
    return failure;
}

MaybeFailure RenameOver(const std::string& from, const std::string& to) {
    int errorNumber = 0;
    File* file = FileAt(from, errorNumber);
    Folder* folder = FolderHolding(from);
    std::optional<Failure> failure = PlannedFailure(Step::Replacing, to);
    if (failure) {
    } else if (file == nullptr) {
        failure = Failed(Step::Replacing, errorNumber, to);
    } else if (platform::files::FolderOf(from) != platform::files::FolderOf(to)) {
        // A NameChange belongs to a single folder, so a rename between folders is refused.
        failure = Failed(Step::Replacing, EXDEV, to);
    } else if (Disk().state.folders.count(to) != 0) {
        failure = Failed(Step::Replacing, EISDIR, to);
    } else if (from != to) {
        // Source and target share this folder, and FileAt has found the source in it, so neither
        // the pointer nor the lookup can fail. Renaming a file to its own name succeeds and
        // changes nothing.
        Change(*folder, {NameChange::Rename, NameOf(to), NameOf(from), folder->names.at(NameOf(from))});
    }
    Record("RenameOver", from + " " + to);
    return failure;
}

MaybeFailure SyncFolder(const std::string& path) {
    const auto found = Disk().state.folders.find(path);
    std::optional<Failure> failure = PlannedFailure(Step::Syncing, path);
    if (failure) {
    } else if (found == Disk().state.folders.end()) {
        failure = Failed(Step::Syncing, ENOENT, path);
    } else {
        // Makes names durable, not contents: a file that was created and written but not synced
        // may still be empty after a crash.
        found->second.durable = found->second.names;
        found->second.unsynced.clear();
    }
    Record("SyncFolder", path);
    return failure;
}

void Remove(const std::string& path) {
    Folder* folder = FolderHolding(path);
    // The planned failure is asked for first, so the call counts even when the folder is missing.
    // It is then dropped, as this function reports nothing; the file just stays.
    if (!PlannedFailure(Step::Replacing) && folder != nullptr) {
        const auto found = folder->names.find(NameOf(path));
        // The change holds its own copy of the name, so erasing the entry does not pull it away.
        if (found != folder->names.end()) Change(*folder, {NameChange::Remove, found->first, {}, found->second});
    }
    Record("Remove", path);
}

// The queries below change nothing and are never planned to fail, so they
// are not recorded: the recorded calls are the ones FailCall counts.
bool Exists(const std::string& path) {
    int ignored = 0;
    const bool exists = Disk().state.folders.count(path) != 0 || FileAt(path, ignored) != nullptr;
    return exists;
}

// The disk has no links: a path names its file as it is written.
Expected<std::string> ResolvedPath(const std::string& path) {
    int errorNumber = 0;
    const File* file = FileAt(path, errorNumber);
    // A folder resolves too, although FileAt gives no file for it.
    if (file == nullptr && Disk().state.folders.count(path) == 0) return Failed(Step::Opening, errorNumber, path);
    return path;
}

Expected<FileIdentity> IdentifyFile(const std::string& path) {
    int errorNumber = 0;
    const File* file = FileAt(path, errorNumber);
    if (file == nullptr) return Failed(Step::Opening, errorNumber, path);
    // Files are never taken out of the list, so the index stays the same through renames and is
    // not given to another file before Reset.
    return FileIdentity{0, static_cast<std::uint64_t>(file - Disk().state.files.data())};
}

}  // namespace platform::files
