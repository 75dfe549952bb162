// Whole folders of banks: every PC3 file under a folder and its subfolders
// (".pc3" in any letter case), in name order, as "Add folder…" and the
// command line's FOLDER arguments take them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "failure.h"
#include "source_banks.h"

namespace session {

// The PC3 files under `folder`, in name order: compared part by part of
// their paths, by their bytes, so a folder's files stay together.
[[nodiscard]] platform::Expected<std::vector<std::string>> BanksUnder(const std::string& folder);

// `paths` with each folder among them replaced by the banks under it; the
// first folder that cannot be read is the failure.
[[nodiscard]] platform::Expected<std::vector<std::string>> WithFoldersOpened(const std::vector<std::string>& paths);

// How far reading a folder has come: files read of the files found, and
// the objects of the kind they listed.
struct FolderProgress {
    std::size_t filesRead = 0;
    std::size_t files = 0;
    std::size_t objects = 0;
};

// How reading a folder went.
struct FolderReading {
    std::string folder;
    platform::MaybeFailure failure;  // the folder itself could not be read: nothing was added
    std::size_t files = 0;           // the PC3 files found
    std::size_t added = 0;           // the banks added
    std::size_t objects = 0;         // the objects of the kind they listed
    bool cancelled = false;          // stopped before its last file; what was read stays
    // The files not added (cannot be read, no PC3 file, listed already) and
    // those added that are damaged or could not be read to their end.
    std::vector<BankReading> troubled;
};

// Adds every bank under `folder` with `add` (which reads a file once, as
// SourceBanks::Add(path, true) does), in name order. `goOn` is asked after
// each file with the progress so far; false stops.
FolderReading AddFolder(const std::string& folder, const std::function<BankReading(const std::string&)>& add,
                        const std::function<bool(const FolderProgress&)>& goOn);

}  // namespace session
