// Which file a path names, whatever its spelling: two paths name the same
// file when their identities are equal.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The device and inode on POSIX systems; the volume serial number and the
// file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    bool operator==(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
};

// The identity of the existing file at `path` (a path as file_system.h takes
// it); false when the file cannot be looked at.
[[nodiscard]] bool IdentifyFile(const std::string& path, FileIdentity& identity);

}  // namespace platform
