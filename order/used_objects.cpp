/*
 * Counts destination entries per identity group, so that equal source objects share one count, and
 * missing slots separately. EntriesOut lowers what EntriesIn raised, so each entry must be
 * reported in before it is reported out.
 */
#include "used_objects.h"

namespace order {

void UsedObjects::EntriesIn(const std::int32_t* first, std::size_t count) {
    if (counts_.size() < groups_.GroupCount()) counts_.resize(groups_.GroupCount(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (first[i] < 0) {
            missing_ += IsMissingSlot(first[i]) ? 1 : 0;
            continue;
        }
        // Only the step from 0 to 1 changes whether the group is used.
        if (counts_[groups_.GroupOf(static_cast<std::size_t>(first[i]))]++ == 0) changed_ = true;
    }
}

void UsedObjects::EntriesOut(const std::int32_t* first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (first[i] < 0) {
            missing_ -= IsMissingSlot(first[i]) ? 1 : 0;
            continue;
        }
        if (--counts_[groups_.GroupOf(static_cast<std::size_t>(first[i]))] == 0) changed_ = true;
    }
}

std::size_t UsedObjects::UseCount(std::size_t object) const {
    if (object >= groups_.ObjectCount()) return 0;
    const pc3::IdentityGroups::Group group = groups_.GroupOf(object);
    // A group beyond the counts has had no entry yet.
    return group < counts_.size() ? counts_[group] : 0;
}

bool UsedObjects::IsUsed(std::size_t object) const { return UseCount(object) > 0; }

bool UsedObjects::TakeChanged() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

}  // namespace order
