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

bool Failed(std::string& error, DWORD code = ::GetLastError()) {
    error = Reason(code);
    return false;
}

// The words a POSIX system uses, so that messages read alike everywhere.
bool FailedOnFolder(std::string& error) {
    error = "Is a directory";
    return false;
}

}  // namespace

FileHandle OpenForReading(const std::string& path, std::uint64_t& size, std::string& error) {
    // Others may read and even replace the file meanwhile, as on POSIX systems.
    const std::wstring name = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        FailedOnFolder(error);
        return NoFile;
    }
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Failed(error);
        return NoFile;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information)) {
        Failed(error);
        ::CloseHandle(file);
        return NoFile;
    }
    size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    return FromHandle(file);
}

std::size_t ReadUpTo(FileHandle file, std::uint8_t* destination, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count - got, 1u << 30));
        DWORD read = 0;
        if (!::ReadFile(Handle(file), destination + got, asked, &read, nullptr) || read == 0) break;
        got += read;
    }
    return got;
}

bool SeekTo(FileHandle file, std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max())) return false;
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(Handle(file), distance, nullptr, FILE_BEGIN) != 0;
}

bool InspectTarget(const std::string& path, Target& target, std::string& error) {
    target = Target{};
    target.path = path;
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        return code == ERROR_FILE_NOT_FOUND || Failed(error, code);
    }
    target.exists = true;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FailedOnFolder(error);
    // A file its owner made read-only is not replaced behind their back.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return Failed(error, ERROR_ACCESS_DENIED);
    return true;
}

// Shared for reading, so that the written file can be read back before it
// is closed.
FileHandle CreateNew(const std::string& path, bool& alreadyExists, std::string& error) {
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    alreadyExists = false;
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        alreadyExists = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
        Failed(error, code);
    }
    return FromHandle(file);
}

bool WriteAll(FileHandle file, const std::uint8_t* bytes, std::size_t count, std::string& error) {
    while (count > 0) {
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(Handle(file), bytes, asked, &written, nullptr)) return Failed(error);
        if (written == 0) return Failed(error, ERROR_WRITE_FAULT);
        bytes += written;
        count -= written;
    }
    return true;
}

// What the atomic file's order of steps relies on here, and what the
// simulated disk of the tests assumes of it: FlushFileBuffers returns once
// the file's data and size are on the disk (its sync); MoveFileExW with
// MOVEFILE_REPLACE_EXISTING puts the new name in the old one's place in one
// step, so that after a crash the name leads to the old file or the new one,
// never to neither; MOVEFILE_WRITE_THROUGH returns only once that rename is
// on the disk, which makes it durable as a folder's sync does on POSIX
// systems. So SyncFolder has nothing left to do.
bool Sync(FileHandle file, std::string& error) { return ::FlushFileBuffers(Handle(file)) || Failed(error); }

// A new file takes its folder's permissions, as any new file there would.
bool TakePermissionsOf(FileHandle, const Target&, std::string&) { return true; }

bool Close(FileHandle file, std::string& error) { return ::CloseHandle(Handle(file)) || Failed(error); }

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    return ::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           Failed(error);
}

bool SyncFolder(const std::string&, std::string&) { return true; }

void Remove(const std::string& path) { ::DeleteFileW(Wide(path).c_str()); }

bool Exists(const std::string& path) { return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace platform::files
