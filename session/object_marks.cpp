/*
 * Finds and changes the favourite and tags of objects, keeping the library's marks in memory by
 * fingerprint. Use loads them; Of and AnyOf reach them through two caches indexed by identity
 * group, which Extend fills on demand. Change writes to the library first and then repeats the
 * change in memory. The pointers in byGroup_ lead into marks_, so they are dropped whenever marks_
 * is reloaded or changed.
 */
#include "object_marks.h"

#include <algorithm>

namespace session {

platform::MaybeFailure ObjectMarks::Open(const std::string& path) {
    platform::Expected<library::Library> opened = library::Library::Open(path);
    if (!opened) {
        (void)Use(nullptr);
        return opened.Error();
    }
    return Use(std::make_shared<library::Library>(std::move(*opened)));
}

platform::MaybeFailure ObjectMarks::Use(std::shared_ptr<library::Library> library) {
    // The old state goes first, so a failed load leaves no marks and no library: Of then finds
    // nothing and Change does nothing. The fingerprints stay, since they depend on the objects and
    // not on the library.
    library_.reset();
    marks_.clear();
    byGroup_.clear();
    if (!library) return std::nullopt;
    platform::Expected<library::MarksByObject> marks = library->MarksOf(kind_);
    if (!marks) return marks.Error();
    library_ = std::move(library);
    marks_ = std::move(*marks);
    return std::nullopt;
}

void ObjectMarks::Extend(const SourceBanks& banks) const {
    const pc3::IdentityGroups& groups = banks.Groups();
    // Both loops resume at the size of their cache: with 5 groups known and 8 now, groups 5 to 7
    // are added. This needs the same banks on each call, with groups that keep their numbers.
    for (std::size_t group = fingerprints_.size(); group < groups.GroupCount(); ++group)
        fingerprints_.push_back(plan::FingerprintOf(banks.Objects()[groups.FirstOf(static_cast<pc3::IdentityGroups::Group>(group))]));
    for (std::size_t group = byGroup_.size(); group < groups.GroupCount(); ++group) {
        const auto found = marks_.find(fingerprints_[group]);
        byGroup_.push_back(found == marks_.end() ? nullptr : &found->second);
    }
}

const library::Marks* ObjectMarks::Of(const SourceBanks& banks, std::size_t object) const {
    // No object is fingerprinted while the library holds no marks.
    if (marks_.empty()) return nullptr;
    const pc3::IdentityGroups& groups = banks.Groups();
    if (byGroup_.size() < groups.GroupCount()) Extend(banks);
    return byGroup_[groups.GroupOf(object)];
}

bool ObjectMarks::AnyOf(const SourceBanks& banks) const {
    if (marks_.empty()) return false;
    Extend(banks);
    return std::any_of(byGroup_.begin(), byGroup_.end(), [](const library::Marks* marks) { return marks != nullptr; });
}

platform::MaybeFailure ObjectMarks::Change(const SourceBanks& banks, const std::vector<std::size_t>& objects,
                                           const library::Change& change) {
    if (!library_) return std::nullopt;
    Extend(banks);
    const pc3::IdentityGroups& groups = banks.Groups();
    // Each object once, however many copies of it are among `objects`.
    std::vector<bool> taken(groups.GroupCount(), false);
    std::vector<plan::Fingerprint> changed;
    for (const std::size_t object : objects) {
        const pc3::IdentityGroups::Group group = groups.GroupOf(object);
        if (taken[group]) continue;
        taken[group] = true;
        changed.push_back(fingerprints_[group]);
    }
    // A failed write returns before marks_ is touched, so memory keeps matching what was loaded.
    if (platform::MaybeFailure failure = library_->Apply(kind_, changed, change)) return failure;

    for (const plan::Fingerprint& fingerprint : changed) {
        // Creates an empty entry for an object that had no marks.
        library::Marks& marks = marks_[fingerprint];
        if (change.favourite) marks.favourite = *change.favourite;
        for (const std::string& tag : change.add) marks.tags.push_back(tag);
        // Removal follows adding, so a tag in both lists ends up removed.
        for (const std::string& tag : change.remove) marks.tags.erase(std::remove(marks.tags.begin(), marks.tags.end(), tag), marks.tags.end());
        // std::unique drops neighbours alone, so the tags must be sorted for a tag added twice to
        // be kept once.
        std::sort(marks.tags.begin(), marks.tags.end());
        marks.tags.erase(std::unique(marks.tags.begin(), marks.tags.end()), marks.tags.end());
        // Entries left without marks are erased, so that an empty marks_ still means there is
        // nothing to look up.
        if (!marks.favourite && marks.tags.empty()) marks_.erase(fingerprint);
    }
    // Entries came and went: every group is looked up again.
    byGroup_.clear();
    return std::nullopt;
}

platform::Expected<std::vector<std::pair<std::string, std::size_t>>> ObjectMarks::TagCounts() const {
    if (!library_) return std::vector<std::pair<std::string, std::size_t>>{};
    return library_->TagCounts();
}

}  // namespace session
