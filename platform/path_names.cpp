#include "path_names.h"

namespace platform::files {

std::size_t NameStart(const std::string& path) {
#ifdef _WIN32
    const std::size_t separator = path.find_last_of("\\/:");
#else
    const std::size_t separator = path.find_last_of('/');
#endif
    return separator == std::string::npos ? 0 : separator + 1;
}

std::string FolderOf(const std::string& path) {
    const std::size_t start = NameStart(path);
    if (start == 0) return ".";
    return start == 1 ? path.substr(0, 1) : path.substr(0, start - 1);
}

}  // namespace platform::files
