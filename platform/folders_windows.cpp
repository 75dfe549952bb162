#include "folders.h"

#include "path_names.h"
#include "windows_text.h"

#include <shlobj.h>

namespace platform::files {

namespace {

Failure SystemFailure(Step step, const std::string& path, DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = windows::Utf8(text, static_cast<int>(length));
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) reason.pop_back();
    return Failure{step, path, reason, static_cast<int>(code)};
}

std::string Joined(const std::string& folder, const std::string& name) {
    return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}

std::string Utf8(const wchar_t* text) { return windows::Utf8(text, static_cast<int>(::wcslen(text))); }

}  // namespace

std::string UserDataFolder() {
    wchar_t* folder = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) != S_OK) {
        ::CoTaskMemFree(folder);
        return std::string();
    }
    std::string path = Utf8(folder);
    ::CoTaskMemFree(folder);
    return path;
}

MaybeFailure MakeFolders(const std::string& folder) {
    if (IsFolder(folder)) return std::nullopt;
    const std::string parent = FolderOf(folder);
    if (parent != folder && parent != "." && !parent.empty() && !(parent.size() <= 3 && parent[1] == ':'))
        if (MaybeFailure failure = MakeFolders(parent)) return failure;
    if (!::CreateDirectoryW(windows::Wide(folder).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return SystemFailure(Step::Opening, folder, ::GetLastError());
    return std::nullopt;
}

Expected<std::vector<std::string>> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        WIN32_FIND_DATAW entry{};
        const HANDLE listing = ::FindFirstFileW(windows::Wide(Joined(current, "*")).c_str(), &entry);
        if (listing == INVALID_HANDLE_VALUE) {
            if (current == folder) return SystemFailure(Step::Opening, folder, ::GetLastError());
            continue;
        }
        do {
            const std::string name = Utf8(entry.cFileName);
            if (name == "." || name == "..") continue;
            std::string path = Joined(current, name);
            // A junction or a link to a folder is not followed, so no loop can form.
            const bool folderEntry = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                                     (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
            if (folderEntry)
                pending.push_back(std::move(path));
            else if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                files.push_back(std::move(path));
        } while (::FindNextFileW(listing, &entry));
        ::FindClose(listing);
    }
    return files;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(windows::Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace platform::files
