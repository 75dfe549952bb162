#include "file_system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <limits>

namespace platform::files {

namespace {

HANDLE Handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

FileHandle FromHandle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? NoFile : reinterpret_cast<FileHandle>(handle);
}

std::wstring Wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const wchar_t* text, int length) {
    if (length <= 0) return std::string();
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
    return narrow;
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

// The new file takes the folder's permissions, as any new file there would.
FileHandle CreateBeside(const std::string& path, const Target&, bool& alreadyExists, std::string& error) {
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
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

bool Sync(FileHandle file, std::string& error) { return ::FlushFileBuffers(Handle(file)) || Failed(error); }

bool Close(FileHandle file, std::string& error) { return ::CloseHandle(Handle(file)) || Failed(error); }

void Remove(const std::string& path) { ::DeleteFileW(Wide(path).c_str()); }

// One rename that replaces the target and returns only once it is on disk.
bool Replace(const std::string& replacement, const std::string& target, std::string& error) {
    return ::MoveFileExW(Wide(replacement).c_str(), Wide(target).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           Failed(error);
}

bool Exists(const std::string& path) { return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

std::size_t NameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

std::uint64_t ProcessNumber() { return ::GetCurrentProcessId(); }

std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words != nullptr && i < count; ++i)
        arguments.push_back(Utf8(words[i], static_cast<int>(wcslen(words[i]))));
    ::LocalFree(words);
    return arguments;
}

void UntranslatedStandardStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A console shows the UTF-8 that names and reasons are printed in.
    ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace platform::files
