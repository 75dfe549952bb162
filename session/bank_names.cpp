#include "bank_names.h"

#include <cstddef>
#include <unordered_map>

#include "path_names.h"

namespace session {

namespace {

using platform::files::IsSeparator;

// The last `parts` parts of `path` as they are written there, separators
// between them included; the whole path when it has no more.
std::string LastParts(const std::string& path, std::size_t parts) {
    std::size_t start = path.size();
    for (std::size_t part = 0; part < parts; ++part) {
        std::size_t at = start;
        while (at > 0 && IsSeparator(path[at - 1]) && part > 0) --at;
        if (at == 0) return path;
        while (at > 0 && !IsSeparator(path[at - 1])) --at;
        start = at;
    }
    return path.substr(start);
}

}  // namespace

std::vector<std::string> ShownBankNames(const std::vector<std::string>& paths) {
    // Named from where they are, not from where the program was started: the
    // window and the command line, run from any folder, name a bank alike.
    std::vector<std::string> shownPaths;
    for (const std::string& path : paths) shownPaths.push_back(platform::files::ReadableAbsolutePath(path));
    std::vector<std::size_t> depth(paths.size(), 1);
    std::vector<std::string> names(paths.size());
    for (bool grew = true; grew;) {
        for (std::size_t i = 0; i < paths.size(); ++i) names[i] = LastParts(shownPaths[i], depth[i]);
        // Every name that another bank shows too takes one more folder, as
        // long as its path has one.
        // Counted, so that a folder of a thousand banks costs a thousand
        // look-ups a round rather than a million comparisons.
        grew = false;
        std::unordered_map<std::string, std::size_t> shown;
        for (const std::string& name : names) ++shown[name];
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (shown[names[i]] > 1 && LastParts(shownPaths[i], depth[i] + 1) != names[i]) {
                ++depth[i];
                grew = true;
            }
    }
    return names;
}

}  // namespace session
