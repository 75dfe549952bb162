// Which source objects the destination holds, by identity: a source row is
// "used" while any destination entry holds an object equal to it from byte 8
// on. Kept up to date from the entries that come into and leave the
// destination, at O(1) each, so no step rescans the sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "destination_order.h"
#include "object_identity.h"

namespace order {

class UsedObjects final : public EntryWatcher {
public:
    // `groups` must cover every object an entry can name when it comes in.
    explicit UsedObjects(const pc3::IdentityGroups& groups) : groups_(groups) {}

    void EntriesIn(const std::int32_t* first, std::size_t count) override;
    void EntriesOut(const std::int32_t* first, std::size_t count) override;

    // Whether the destination holds source object `object` or one equal to it.
    bool IsUsed(std::size_t object) const;
    // How many destination entries hold the identity of source object `object`.
    std::size_t UseCount(std::size_t object) const;

    // How many entries are missing slots: they name no source object.
    std::size_t MissingSlots() const { return missing_; }

    // Whether any object turned used or unused since the last call.
    bool TakeChanged();

private:
    const pc3::IdentityGroups& groups_;
    std::vector<std::uint32_t> counts_;  // per identity group
    bool changed_ = false;
    std::size_t missing_ = 0;
};

}  // namespace order
