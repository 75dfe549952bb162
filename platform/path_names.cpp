#include "path_names.h"

#include <filesystem>
#include <system_error>

namespace platform::files {

namespace fs = std::filesystem;

namespace {

// Paths are the file layer's bytes: UTF-8 on Windows, the file-name bytes
// elsewhere, which u8path and u8string keep as they are.
fs::path PathOf(const std::string& bytes) { return fs::u8path(bytes); }

std::string BytesOf(const fs::path& path) {
    const auto text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

fs::path Absolute(const std::string& bytes) {
    std::error_code error;
    fs::path absolute = fs::absolute(PathOf(bytes), error);
    if (error) absolute = PathOf(bytes);
    return absolute.lexically_normal();
}

// The absolute path without its "." parts. Its ".." parts stay: after a
// symbolic link, the system takes one elsewhere than the text suggests.
fs::path AbsoluteAsWritten(const std::string& bytes) {
    std::error_code error;
    fs::path absolute = fs::absolute(PathOf(bytes), error);
    if (error) absolute = PathOf(bytes);
    fs::path kept;
    for (const fs::path& part : absolute)
        if (part != ".") kept /= part;
    return kept;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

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

std::string ReadableAbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    const auto text = Absolute(path).make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

bool HasExtension(const std::string& path, std::string_view extension) {
    if (path.size() <= extension.size()) return false;
    const std::size_t start = path.size() - extension.size();
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (AsciiLower(path[start + i]) != AsciiLower(extension[i])) return false;
    return true;
}

std::string CurrentFolder() {
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    if (error) return {};
    const auto text = folder.u8string();
    return std::string(text.begin(), text.end());
}

bool IsAbsolutePath(const std::string& path) {
    if (path.empty()) return false;
    const char first = path[0];
    if (first == '/' || first == '\\') return true;
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    return letter && path.size() > 1 && path[1] == ':';
}

std::string JoinedToFolder(const std::string& path, const std::string& folder, char separator) {
    if (IsAbsolutePath(path)) return path;
    return folder + separator + path;
}

std::string PathBeside(const std::string& path, const std::string& neighbour) {
    const fs::path absolute = AbsoluteAsWritten(path);
    const fs::path folder = AbsoluteAsWritten(neighbour).parent_path();
    const fs::path relative = absolute.lexically_relative(folder);
    // A ".." anywhere may lead out of the folder, so such a path stays absolute.
    bool under = !relative.empty() && relative.is_relative();
    for (const fs::path& part : relative) under = under && part != "..";
    return BytesOf(under ? relative : absolute);
}

std::string PathFromBeside(const std::string& written, const std::string& neighbour) {
    const fs::path path = PathOf(written);
    if (path.is_absolute()) return BytesOf(path);
    // Joined, not normalised: a ".." after a symbolic link goes where the
    // system takes it when the file is opened, not where the text suggests.
    const fs::path folder = PathOf(neighbour).parent_path();
    return BytesOf(folder / path);
}

}  // namespace platform::files
