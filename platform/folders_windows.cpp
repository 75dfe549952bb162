/*
 * Does the folder work through Win32 wide-character calls, with paths kept in UTF-8 outside them
 * and widened for each call. MakeFolders asks IsFolder before creating a folder and again when the
 * system says the name is taken. FolderEntries lists one level, and system errors become a Failure
 * with the system's message.
 */
#include "folders.h"

#include "folder_entries.h"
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
    // When the system has no message for the code, length is 0 and the reason stays empty; the
    // numeric code is still passed on.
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
    // The system allocates this buffer, and it has to be freed even when the call fails.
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
    // Stops at a drive: the parent of "C:\x" is "C:", which cannot be created. For a one-character
    // parent, parent[1] reads the string's closing '\0'.
    if (parent != folder && parent != "." && !parent.empty() && !(parent.size() <= 3 && parent[1] == ':'))
        if (MaybeFailure failure = MakeFolders(parent)) return failure;
    if (::CreateDirectoryW(windows::Wide(folder).c_str(), nullptr)) return std::nullopt;
    // Taken before IsFolder runs, since its system call can overwrite the last error.
    const DWORD code = ::GetLastError();
    // Made meanwhile by another is no failure; a file in its place is.
    if (code == ERROR_ALREADY_EXISTS && IsFolder(folder)) return std::nullopt;
    return SystemFailure(Step::Opening, folder, code);
}

Expected<std::vector<FolderEntry>> FolderEntries(const std::string& folder) {
    WIN32_FIND_DATAW entry{};
    // This call already delivers the first entry, hence the do loop; a `continue` in it still goes
    // on to FindNextFileW.
    const HANDLE listing = ::FindFirstFileW(windows::Wide(Joined(folder, "*")).c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return SystemFailure(Step::Opening, folder, ::GetLastError());
    std::vector<FolderEntry> entries;
    do {
        const std::string name = Utf8(entry.cFileName);
        if (name == "." || name == "..") continue;
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // A junction or a link to a folder is left out, so no loop can form.
        if (isFolder && (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) continue;
        entries.push_back({Joined(folder, name), isFolder});
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
    return entries;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(windows::Wide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace platform::files
