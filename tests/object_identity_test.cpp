/*
 * Checks that IdentityGroups puts objects with the same bytes from offset eight on into one group,
 * also when they arrive in separate appends. Five records are added in two batches with an Extend
 * after each, and each object is then traced to the first member of its group.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bank_builder.h"
#include "object_identity.h"

using namespace pc3;

namespace {

void Add(PC3ObjectArray& objects, const bank_builder::Bytes& record) { objects.Append(record.data(), record.size()); }

TEST(ObjectIdentity, SameFromByteEightOnIsTheSameObjectAcrossAppends) {
    bank_builder::Record piano;
    piano.name = "Piano";
    piano.dataBytes = 12;
    bank_builder::Record renumbered = piano;  // what an export makes of it
    renumbered.typeWord = 0x0102038A;
    renumbered.number = 77;
    bank_builder::Record otherField8 = piano;
    otherField8.field8 = 1;
    bank_builder::Bytes lastByteChanged = bank_builder::MakeRecord(piano);
    // Flipping one bit of the last byte shows that the comparison runs to the very end of the
    // record.
    lastByteChanged.back() ^= 1;

    PC3ObjectArray objects;
    IdentityGroups groups;
    Add(objects, bank_builder::MakeRecord(piano));
    Add(objects, bank_builder::MakeRecord(otherField8));
    groups.Extend(objects);
    // A second source appended later: grouped with what came before.
    Add(objects, bank_builder::MakeRecord(renumbered));
    Add(objects, lastByteChanged);
    Add(objects, bank_builder::MakeRecord(otherField8));
    groups.Extend(objects);

    ASSERT_EQ(groups.ObjectCount(), 5u);
    std::vector<std::size_t> firstOfEach;
    for (std::size_t i = 0; i < groups.ObjectCount(); ++i) firstOfEach.push_back(groups.FirstOf(groups.GroupOf(i)));
    // Object 2 is the renumbered piano and joins object 0, object 4 repeats object 1, and object 3
    // stands alone, which leaves three groups.
    EXPECT_EQ(firstOfEach, (std::vector<std::size_t>{0, 1, 0, 3, 1}));
    EXPECT_EQ(groups.GroupCount(), 3u);
}

}  // namespace
