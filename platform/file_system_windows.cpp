#include "file_system.h"

#include "windows_text.h"

#include <algorithm>
#include <limits>

namespace platform::files {

using windows::Utf8;
using windows::Wide;

namespace {

HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

FileHandle FromHandle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? NoFile : reinterpret_cast<FileHandle>(handle);
}

// The system's own text for an error code, without its closing full stop.
std::string Reason(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = Utf8(text, static_cast<int>(length));
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' ||
                               reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "system error " + std::to_string(code) : reason;
}

Failure SystemFailure(Step step, DWORD code, const std::string& path = {}) {
    return {step, path, Reason(code), static_cast<int>(code)};
}

// A folder at an export's target, where no call failed: the words a POSIX
// system uses, so that messages read alike everywhere.
Failure NotRegular(const std::string& path) { return {Step::Opening, path, "not a regular file", 0}; }

Failure FolderFailure(const std::string& path) { return {Step::Opening, path, "Is a directory", ERROR_DIRECTORY}; }

// A handle of its own on the process's standard input, which may be a pipe
// or a file as well as the console.
HANDLE OpenStandardInput() {
    HANDLE copy = INVALID_HANDLE_VALUE;
    if (!::DuplicateHandle(::GetCurrentProcess(), ::GetStdHandle(STD_INPUT_HANDLE), ::GetCurrentProcess(), &copy, 0,
                           FALSE, DUPLICATE_SAME_ACCESS))
        return INVALID_HANDLE_VALUE;
    return copy;
}

}  // namespace

Expected<OpenFile> OpenForReading(const std::string& path, FileKinds kinds) {
    const bool regularOnly = kinds == FileKinds::RegularOnly;
    // A device's own namespace is never opened where only a file will do.
    if (regularOnly && path.rfind("\\\\.\\", 0) == 0) return NotRegular(path);
    // Others may read and even replace the file meanwhile, as on POSIX
    // systems. A folder does not open: the system says why. Opening a pipe
    // connects to it at once, or fails; it never waits.
    const HANDLE file =
        path == StandardInputPath && !regularOnly
            ? OpenStandardInput()
            : ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return SystemFailure(Step::Opening, ::GetLastError(), path);
    OpenFile opened{FromHandle(file), std::nullopt};
    // A pipe or a device has no size to ask for.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        if (!regularOnly) return opened;
        ::CloseHandle(file);
        return NotRegular(path);
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) {
        const Failure failure = SystemFailure(Step::Opening, ::GetLastError(), path);
        ::CloseHandle(file);
        return failure;
    }
    opened.size = static_cast<std::uint64_t>(size.QuadPart);
    return opened;
}

Expected<std::size_t> ReadUpTo(FileHandle file, std::uint8_t* destination, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count - got, 1u << 30));
        DWORD read = 0;
        if (!::ReadFile(Handle(file), destination + got, asked, &read, nullptr)) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) break;  // a pipe's writer is done
            return SystemFailure(Step::Reading, code);
        }
        if (read == 0) break;
        got += read;
    }
    return got;
}

MaybeFailure SeekTo(FileHandle file, std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max()))
        return SystemFailure(Step::Reading, ERROR_NEGATIVE_SEEK);
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(Handle(file), distance, nullptr, FILE_BEGIN)) return SystemFailure(Step::Reading, ::GetLastError());
    return std::nullopt;
}

Expected<Target> InspectTarget(const std::string& path) {
    Target target;
    target.path = path;
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) return target;
        return SystemFailure(Step::Opening, code, path);
    }
    target.exists = true;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FolderFailure(path);
    // A file its owner made read-only is not replaced behind their back.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return SystemFailure(Step::Opening, ERROR_ACCESS_DENIED, path);
    return target;
}

// Shared for reading, so that the written file can be read back before it
// is closed.
Expected<FileHandle> CreateNew(const std::string& path) {
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return SystemFailure(Step::Opening, ::GetLastError(), path);
    return FromHandle(file);
}

bool NameTaken(const Failure& failure) {
    return failure.code == ERROR_FILE_EXISTS || failure.code == ERROR_ALREADY_EXISTS;
}

MaybeFailure WriteAll(FileHandle file, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(Handle(file), bytes, asked, &written, nullptr)) return SystemFailure(Step::Writing, ::GetLastError());
        if (written == 0) return SystemFailure(Step::Writing, ERROR_WRITE_FAULT);
        bytes += written;
        count -= written;
    }
    return std::nullopt;
}

PendingSync StartWriteBack(FileHandle, std::uint64_t, std::uint64_t) { return PendingSync::Done(std::nullopt); }

// What the atomic file's order of steps relies on here, and what the
// simulated disk of the tests assumes of it: FlushFileBuffers returns once
// the file's data and size are on the disk (its sync); MoveFileExW with
// MOVEFILE_REPLACE_EXISTING puts the new name in the old one's place in one
// step, so that after a crash the name leads to the old file or the new one,
// never to neither; MOVEFILE_WRITE_THROUGH returns only once that rename is
// on the disk, which makes it durable as a folder's sync does on POSIX
// systems. So SyncFolder has nothing left to do.
MaybeFailure Sync(FileHandle file) {
    if (!::FlushFileBuffers(Handle(file))) return SystemFailure(Step::Syncing, ::GetLastError());
    return std::nullopt;
}

PendingSync StartSync(FileHandle file) {
    return PendingSync::Start([file] { return Sync(file); });
}

// A new file takes its folder's permissions, as any new file there would.
MaybeFailure TakePermissionsOf(FileHandle, const Target&) { return std::nullopt; }

MaybeFailure Close(FileHandle file) {
    if (!::CloseHandle(Handle(file))) return SystemFailure(Step::Closing, ::GetLastError());
    return std::nullopt;
}

MaybeFailure RenameOver(const std::string& from, const std::string& to) {
    if (!::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return SystemFailure(Step::Replacing, ::GetLastError(), to);
    return std::nullopt;
}

MaybeFailure SyncFolder(const std::string&) { return std::nullopt; }

void Remove(const std::string& path) { ::DeleteFileW(Wide(path).c_str()); }

bool Exists(const std::string& path) { return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

Expected<std::string> ResolvedPath(const std::string& path) {
    // A folder opens too with the backup flag; no access rights are needed.
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return SystemFailure(Step::Opening, ::GetLastError(), path);
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
    if (length >= resolved.size()) {
        resolved.resize(length);
        length = ::GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
    }
    const DWORD code = length == 0 ? ::GetLastError() : 0;
    ::CloseHandle(file);
    if (length == 0 || length >= resolved.size()) return SystemFailure(Step::Opening, code, path);
    resolved.resize(length);
    // The system answers in its long form: "\\?\C:\..." or "\\?\UNC\server\...".
    if (resolved.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        resolved.replace(0, 8, L"\\\\");
    } else if (resolved.rfind(L"\\\\?\\", 0) == 0) {
        resolved.erase(0, 4);
    }
    return Utf8(resolved.c_str(), static_cast<int>(resolved.size()));
}

Expected<FileIdentity> IdentifyFile(const std::string& path) {
    // No access rights are needed to ask a file about itself.
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return SystemFailure(Step::Opening, ::GetLastError(), path);
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(file, &information) != 0;
    const DWORD code = known ? 0 : ::GetLastError();
    ::CloseHandle(file);
    if (!known) return SystemFailure(Step::Opening, code, path);
    return FileIdentity{information.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace platform::files
