/*
 * Finds the user's data folder, makes folders together with their missing parents, and lists or
 * tests folders through POSIX calls. MakeFolders and FolderEntries return a failure with its step,
 * path and errno text, built by SystemFailure. The listing looks at entries with lstat, while
 * MakeFolders and IsFolder use stat and so follow symbolic links.
 */
#include "folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "folder_entries.h"
#include "path_names.h"

namespace platform::files {

namespace {

Failure SystemFailure(Step step, const std::string& path, int code) { return Failure{step, path, std::strerror(code), code}; }

std::string Joined(const std::string& folder, const char* name) {
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string UserDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset: "data" with HOME "/home/u" gives
    // "/home/u/.local/share".
    if (data != nullptr && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::string();
    return Joined(home, ".local/share");
}

MaybeFailure MakeFolders(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return std::nullopt;
        return SystemFailure(Step::Opening, folder, ENOTDIR);
    }
    const std::string parent = FolderOf(folder);
    // Missing parents come first: for "a/b/c" where only "a" exists, "a/b" is made, then "a/b/c".
    if (parent != folder && parent != "." && parent != "/")
        if (MaybeFailure failure = MakeFolders(parent)) return failure;
    // EEXIST is accepted because another process may make the folder after the stat above.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return SystemFailure(Step::Opening, folder, errno);
    return std::nullopt;
}

Expected<std::vector<FolderEntry>> FolderEntries(const std::string& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) return SystemFailure(Step::Opening, folder, errno);
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        std::string path = Joined(folder, entry->d_name);
        struct stat info {};
        // An entry removed since readdir is skipped, so it does not fail the listing.
        if (::lstat(path.c_str(), &info) != 0) continue;
        // A link to a folder is a file here, and the reader tells it.
        entries.push_back({std::move(path), S_ISDIR(info.st_mode)});
    }
    return entries;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform::files
