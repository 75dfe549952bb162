// When two objects are the same object: their records are equal from byte 8
// to the end. Bytes 0 to 7, the type word and the number, are what an export
// rewrites, so an object keeps its identity through any export.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pc3_object.h"

namespace pc3 {

// The bytes that make an object what it is.
std::string_view IdentityBytes(const PC3Object& object);

// The objects of an append-only array in groups of equal identity, kept up
// to date as the array grows: each object is hashed once, when it is added.
class IdentityGroups {
public:
    using Group = std::uint32_t;

    // Groups the objects appended to `objects` since the last call; the
    // array must be the same one each time, and only ever grow.
    void Extend(const PC3ObjectArray& objects);

    std::size_t ObjectCount() const { return groupOf_.size(); }
    std::size_t GroupCount() const { return firstOf_.size(); }
    Group GroupOf(std::size_t object) const { return groupOf_[object]; }
    // The first object of the group, in array order.
    std::size_t FirstOf(Group group) const { return firstOf_[group]; }

private:
    std::unordered_map<std::string_view, Group> byBytes_;
    std::vector<Group> groupOf_;
    std::vector<std::size_t> firstOf_;
};

}  // namespace pc3
