#include "bank_names.h"

#include <cstddef>
#include <string_view>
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
    // Each path once, with how often it is given: a path given twice shows
    // a name another bank shows too, and so shows its whole path.
    std::vector<std::string> shownPaths;
    std::vector<std::size_t> times;
    std::vector<std::size_t> distinctOf(paths.size());
    {
        std::unordered_map<std::string_view, std::size_t> given;  // a path as given, looked at once
        std::unordered_map<std::string, std::size_t> distinct;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            auto known = given.find(paths[i]);
            if (known == given.end()) {
                const auto found = distinct.emplace(platform::files::ReadableAbsolutePath(paths[i]), shownPaths.size());
                if (found.second) {
                    shownPaths.push_back(found.first->first);
                    times.push_back(0);
                }
                known = given.emplace(paths[i], found.first->second).first;
            }
            distinctOf[i] = known->second;
            ++times[known->second];
        }
    }
    std::vector<std::size_t> depth(shownPaths.size(), 1);
    std::vector<std::string> names(shownPaths.size());
    for (bool grew = true; grew;) {
        for (std::size_t i = 0; i < shownPaths.size(); ++i) names[i] = LastParts(shownPaths[i], depth[i]);
        // Every name that another bank shows too takes one more folder, as
        // long as its path has one. Counted, not compared each with each, so
        // a plan of many banks costs a pass per folder level.
        std::unordered_map<std::string_view, std::size_t> shown;
        for (std::size_t i = 0; i < names.size(); ++i) shown[names[i]] += times[i];
        grew = false;
        for (std::size_t i = 0; i < shownPaths.size(); ++i)
            if (shown[names[i]] > 1 && LastParts(shownPaths[i], depth[i] + 1) != names[i]) {
                ++depth[i];
                grew = true;
            }
    }
    std::vector<std::string> shownNames;
    shownNames.reserve(paths.size());
    for (const std::size_t i : distinctOf) shownNames.push_back(names[i]);
    return shownNames;
}

}  // namespace session
