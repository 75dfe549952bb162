/*
 * Finds the PC3 files under folders, sorts them and hands them on as a list or one at a time to a
 * caller's function. BanksUnder does the search and the sorting; WithFoldersOpened and AddFolder
 * build on it, so both meet a folder's banks in the same order. A folder that cannot be read ends
 * either with its failure.
 */
#include "bank_folders.h"

#include <algorithm>

#include "folders.h"
#include "path_names.h"

namespace session {

namespace {

// Whether `a` comes before `b` taken part by part: a separator sorts
// before every other byte.
bool BeforeInNameOrder(const std::string& a, const std::string& b) {
    // Separators get 0 and other bytes their value plus 1, so "a/z" sorts before "a-b" (0 against
    // 46), although '-' is 45 and '/' is 47.
    const auto key = [](char c) {
        return platform::files::IsSeparator(c) ? 0 : static_cast<unsigned>(static_cast<unsigned char>(c)) + 1;
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return key(x) < key(y); });
}

}  // namespace

platform::Expected<std::vector<std::string>> BanksUnder(const std::string& folder) {
    platform::Expected<std::vector<std::string>> files = platform::files::FilesUnder(folder);
    if (!files) return files;
    std::vector<std::string> banks;
    for (std::string& file : *files)
        if (platform::files::HasExtension(file, platform::files::PC3Extension)) banks.push_back(std::move(file));
    std::sort(banks.begin(), banks.end(), BeforeInNameOrder);
    return banks;
}

platform::Expected<std::vector<std::string>> WithFoldersOpened(const std::vector<std::string>& paths) {
    std::vector<std::string> opened;
    for (const std::string& path : paths) {
        // A path that is no folder, even a missing one, is kept as given, whatever its extension.
        if (!platform::files::IsFolder(path)) {
            opened.push_back(path);
            continue;
        }
        platform::Expected<std::vector<std::string>> banks = BanksUnder(path);
        if (!banks) return banks;
        opened.insert(opened.end(), banks->begin(), banks->end());
    }
    return opened;
}

FolderReading AddFolder(const std::string& folder, const std::function<BankReading(const std::string&)>& add,
                        const std::function<bool(const FolderProgress&)>& goOn) {
    FolderReading reading;
    reading.folder = folder;
    platform::Expected<std::vector<std::string>> paths = BanksUnder(folder);
    if (!paths) {
        reading.failure = paths.Error();
        return reading;
    }
    reading.files = paths->size();
    for (std::size_t file = 0; file < paths->size(); ++file) {
        BankReading bank = add((*paths)[file]);
        if (bank.outcome == BankReading::Outcome::Added) {
            ++reading.added;
            reading.objects += bank.listed;
        }
        // An added bank can land here too, so `added` and `troubled` may overlap. The counts above
        // come first because the bank is moved away.
        if (bank.outcome != BankReading::Outcome::Added || bank.report.failure || !bank.report.problems.empty())
            reading.troubled.push_back(std::move(bank));
        if (!goOn(FolderProgress{file + 1, reading.files, reading.objects})) {
            // A stop after the last file is no cancel: with 3 files, 3 < 3 is false.
            reading.cancelled = file + 1 < paths->size();
            break;
        }
    }
    return reading;
}

}  // namespace session
