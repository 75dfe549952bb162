/*
 * Takes paths apart as text alone, without asking the file system. FolderOf cuts where NameStart
 * finds the name, while WithoutDotParts and PathParts walk the characters and test each with
 * IsSeparator.
 */
#include "path_names.h"

namespace platform::files {

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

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
    // A start of 1 keeps the separator itself, so "/a" gives "/"; "work/a" starts at 5 and gives
    // "work".
    return start == 1 ? path.substr(0, 1) : path.substr(0, start - 1);
}

std::string WithoutDotParts(const std::string& path) {
    // Keeps "." from becoming an empty string.
    if (path.size() < 2) return path;
    std::string shown;
    shown.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        const bool partStart = i == 0 || IsSeparator(path[i - 1]);
        // The character after the dot is checked too, so ".." and ".name" stay.
        const bool dotPart = partStart && path[i] == '.' && (i + 1 == path.size() || IsSeparator(path[i + 1]));
        if (dotPart) {
            // May step one past the end after a closing dot, which ends the loop.
            i += 2;  // the dot and the separator after it
            continue;
        }
        shown += path[i++];
    }
    return shown;
}

std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (!IsSeparator(c)) {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    // The last part has no separator after it to store it.
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace platform::files
