/*
 * Opens the file just long enough to read its volume and index numbers, sharing it fully so that
 * other users' reads, writes and deletes are not blocked meanwhile.
 */
#include "file_identity.h"

#include <windows.h>

namespace platform {

namespace {

std::wstring Wide(const std::string& text) {
    // MultiByteToWideChar fails on a length of zero, so empty text returns early. The first call
    // below only measures; the second fills the string.
    if (text.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

}  // namespace

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
    // No access rights are needed to ask a file about itself.
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    // The result is kept so that the handle is closed whether or not the query worked.
    const bool known = ::GetFileInformationByHandle(file, &information) != 0;
    ::CloseHandle(file);
    if (!known) return false;
    identity.volume = information.dwVolumeSerialNumber;
    // Widened before the shift, which would otherwise overflow 32 bits: high 1 and low 2 give
    // 0x100000002.
    identity.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
}

}  // namespace platform
