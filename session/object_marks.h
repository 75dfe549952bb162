// The favourites and tags of the source objects: the library's marks of
// the banks' kind, found for each object by the fingerprint of its identity
// group, so every copy of an object shows the same marks. Without a library
// (none could be opened) every object is unmarked and no change is made.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "failure.h"
#include "library.h"
#include "source_banks.h"

namespace session {

class ObjectMarks {
public:
    explicit ObjectMarks(pc3::ObjectKind kind) : kind_(kind) {}

    // Opens the library at `path` and uses it. On a failure
    // (LibraryFailureMessage words it) the marks are off.
    [[nodiscard]] platform::MaybeFailure Open(const std::string& path);
    // Reads the kind's marks from `library`, which the marks of the other
    // kind may use too: one library per run. On a failure the marks are off.
    [[nodiscard]] platform::MaybeFailure Use(std::shared_ptr<library::Library> library);
    bool On() const { return library_ != nullptr; }

    // The marks of object `object` of `banks`, or nullptr when it has none.
    const library::Marks* Of(const SourceBanks& banks, std::size_t object) const;
    // Whether any object of `banks` has marks.
    bool AnyOf(const SourceBanks& banks) const;

    // Changes the marks of `objects` of `banks`, in the library first (one
    // transaction), then here. Nothing changes on a failure, or when off.
    [[nodiscard]] platform::MaybeFailure Change(const SourceBanks& banks, const std::vector<std::size_t>& objects,
                                                const library::Change& change);

    // Every tag with the number of objects carrying it; empty when off.
    [[nodiscard]] platform::Expected<std::vector<std::pair<std::string, std::size_t>>> TagCounts() const;

private:
    // Looks up the groups `banks` has made since the last call.
    void Extend(const SourceBanks& banks) const;

    pc3::ObjectKind kind_;
    std::shared_ptr<library::Library> library_;
    library::MarksByObject marks_;
    mutable std::vector<plan::Fingerprint> fingerprints_;  // per identity group, once marks were asked for
    mutable std::vector<const library::Marks*> byGroup_;   // per identity group
};

}  // namespace session
