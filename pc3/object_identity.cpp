/*
 * Numbers groups of objects with equal bytes after the first eight, in order of first appearance.
 */
#include "object_identity.h"

namespace pc3 {

namespace {

constexpr std::size_t IdentityFrom = 8;

}  // namespace

std::string_view IdentityBytes(const PC3Object& object) {
    // Records of 8 bytes or fewer all share one empty identity.
    if (object.length <= static_cast<std::int32_t>(IdentityFrom)) return {};
    return {reinterpret_cast<const char*>(object.data) + IdentityFrom,
            static_cast<std::size_t>(object.length) - IdentityFrom};
}

void IdentityGroups::Extend(const PC3ObjectArray& objects) {
    groupOf_.reserve(objects.GetCount());
    for (std::size_t i = groupOf_.size(); i < objects.GetCount(); ++i) {
        // Keys view the records' own bytes, which must stay alive between calls.
        const auto [entry, added] = byBytes_.try_emplace(IdentityBytes(objects[i]), static_cast<Group>(firstOf_.size()));
        if (added) firstOf_.push_back(i);
        groupOf_.push_back(entry->second);
    }
}

}  // namespace pc3
