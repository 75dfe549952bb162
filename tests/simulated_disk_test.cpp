// The simulated disk's own crash model, checked on its own: what a file's
// name may lead to after a crash that follows a few calls of the file layer.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "file_system.h"
#include "simulated_disk.h"

namespace {

using simulated_disk::Bytes;
namespace files = platform::files;

// Both names lie in this one folder, so a single sync of it settles a creation, a rename or a
// removal.
const std::string Folder = "/disk";
const std::string Old = "/disk/OLD";
const std::string New = "/disk/NEW";

// The values repeat after 251 bytes and wrap past 255. With seed 7 they start at 8, reach 0 at
// index 248 and start again from 8 at index 251. A single zero byte is therefore normal, and only
// a whole block of zeros counts as zeros.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i % 251 + 1);
    return bytes;
}

const Bytes OldBytes = Pattern(300, 7);
// The second block is only partly filled, which is why Describe ends its last block at the size of
// the file.
const Bytes NewBytes = Pattern(simulated_disk::BlockSize + 904, 50);  // two blocks

// A file's content in words: "none", "old", "empty", or for each block of
// the new bytes "N" (new), "0" (zeros) or "?" (anything else).
std::string Describe(const simulated_disk::DiskView& view, const std::string& path) {
    const auto found = view.find(path);
    if (found == view.end()) return "none";
    const Bytes& bytes = found->second;
    // The old content is recognised before sizes are compared, since it would otherwise be told as
    // "other size".
    if (bytes == OldBytes) return "old";
    if (bytes.empty()) return "empty";
    if (bytes.size() != NewBytes.size()) return "other size";
    std::string blocks;
    for (std::size_t begin = 0; begin < bytes.size(); begin += simulated_disk::BlockSize) {
        const std::size_t end = std::min(bytes.size(), begin + simulated_disk::BlockSize);
        bool isNew = true, isZero = true;
        for (std::size_t i = begin; i < end; ++i) {
            isNew = isNew && bytes[i] == NewBytes[i];
            isZero = isZero && bytes[i] == 0;
        }
        // No case below allows "?", so a block that mixes new bytes with zeros fails the test.
        blocks += isNew ? "N" : isZero ? "0" : "?";
    }
    return blocks;
}

// Creates NEW and writes the new bytes into it; the handle stays open.
files::FileHandle CreateAndWrite() {
    // The calls of the file layer that return only an error give one that tests true on failure,
    // hence EXPECT_FALSE on success. An Expected is the other way round and tests true when it
    // holds a value.
    const platform::Expected<files::FileHandle> file = files::CreateNew(New);
    EXPECT_TRUE(file) << file.Error().reason;
    EXPECT_FALSE(files::WriteAll(*file, NewBytes.data(), NewBytes.size()));
    return *file;
}

void Sync(files::FileHandle file) { EXPECT_FALSE(files::Sync(file)); }

// Syncing a file settles its content, syncing the folder settles which names exist. The cases
// below leave out one or the other to show what each is needed for.
void SyncFolder() { EXPECT_FALSE(files::SyncFolder(Folder)); }

void RenameOverOld() { EXPECT_FALSE(files::RenameOver(New, Old)); }

struct Case {
    const char* what;
    std::function<void()> steps;
    std::string path;  // whose content is told
    std::set<std::string> mayHold;
};

}  // namespace

TEST(SimulatedDisk, WhatACrashMayLeave) {
    // In "N0" the first block reached the disk and the second reads as zeros: the size may be kept
    // while the data is not. A rename followed only by a folder sync therefore loses the old file
    // without securing the new bytes, so "old" is missing from that case and "empty" is in it.
    const Case cases[] = {
        {"written, nothing synced", [] { CreateAndWrite(); }, New,
         {"none", "empty", "00", "N0", "0N", "NN"}},
        {"file synced, folder not", [] { Sync(CreateAndWrite()); }, New, {"none", "NN"}},
        {"file and folder synced", [] { Sync(CreateAndWrite()); SyncFolder(); }, New, {"NN"}},
        {"folder synced, file not", [] { CreateAndWrite(); SyncFolder(); }, New, {"empty", "00", "N0", "0N", "NN"}},
        {"renamed over an old file, folder not synced", [] { Sync(CreateAndWrite()); RenameOverOld(); }, Old,
         {"old", "NN"}},
        {"renamed over an old file, folder synced", [] { Sync(CreateAndWrite()); RenameOverOld(); SyncFolder(); },
         Old, {"NN"}},
        {"renamed before the file's sync", [] { CreateAndWrite(); RenameOverOld(); SyncFolder(); }, Old,
         {"empty", "00", "N0", "0N", "NN"}},
        {"removed, folder not synced", [] { files::Remove(Old); }, Old, {"old", "none"}},
        {"removed, folder synced", [] { files::Remove(Old); SyncFolder(); }, Old, {"none"}},
        {"synced twice, written between", [] {
             const files::FileHandle file = CreateAndWrite();
             Sync(file);
             SyncFolder();
             const Bytes zeros(10, 0);
             // The ten bytes go after the synced ones. A crash may lose them, which leaves "NN",
             // or keep the longer size, but the synced name cannot be lost, so "none" is not
             // allowed.
             ASSERT_FALSE(files::WriteAll(file, zeros.data(), zeros.size()));
         }, New, {"NN", "other size"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        simulated_disk::Reset();
        simulated_disk::MakeFolder(Folder);
        // A file put here counts as already on the disk, name and content, so no case needs a sync
        // before "old" can survive.
        simulated_disk::PutFile(Old, OldBytes);
        c.steps();
        std::set<std::string> held;
        simulated_disk::ForEachCrashState(simulated_disk::State(), 1 << 12, 0, 1,
                                          [&](const simulated_disk::DiskView& view) { held.insert(Describe(view, c.path)); });
        // The sets must be equal: a state the model wrongly allows fails the test, and so does one
        // it never produces.
        EXPECT_EQ(held, c.mayHold);
    }
}

// The program sees its own calls at once, crash or not; a planned failure
// changes nothing and gives its reason.
TEST(SimulatedDisk, CallsAsTheProgramSeesThem) {
    simulated_disk::Reset();
    simulated_disk::MakeFolder(Folder);
    // Mode 0222 has no read permission, so opening the file for reading is refused with EACCES.
    simulated_disk::PutFile(Old, OldBytes, 0222);
    EXPECT_EQ(files::OpenForReading(Old).Error().reason, std::strerror(EACCES));
    EXPECT_EQ(files::OpenForReading(Folder).Error().reason, std::strerror(EISDIR));

    // Calls are counted from 0 starting here, so /disk/A is created and the call for /disk/B
    // fails. The failure happens once: the next call gets the ordinary answer that its name is
    // taken.
    simulated_disk::FailCall(1, "planned");
    EXPECT_TRUE(files::CreateNew("/disk/A"));
    const platform::Expected<files::FileHandle> planned = files::CreateNew("/disk/B");
    ASSERT_FALSE(planned);
    EXPECT_EQ(planned.Error().reason, "planned");
    EXPECT_EQ(planned.Error().step, platform::Step::Opening);
    EXPECT_FALSE(files::Exists("/disk/B"));
    const platform::Expected<files::FileHandle> taken = files::CreateNew("/disk/A");
    ASSERT_FALSE(taken);
    EXPECT_TRUE(files::NameTaken(taken.Error()));

    // Nothing is synced here, yet the rename shows at once: NEW is gone and OLD holds the new
    // bytes.
    EXPECT_FALSE(files::Close(CreateAndWrite()));
    RenameOverOld();
    EXPECT_FALSE(files::Exists(New));
    EXPECT_EQ(simulated_disk::FileBytes(Old), NewBytes);
}
