/*
 * Looks the path up with stat, which follows symbolic links, so a link and its target share one
 * identity.
 */
#include "file_identity.h"

#include <sys/stat.h>

namespace platform {

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    identity.volume = static_cast<std::uint64_t>(status.st_dev);
    identity.index = static_cast<std::uint64_t>(status.st_ino);
    return true;
}

}  // namespace platform
