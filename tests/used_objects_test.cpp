// The use counts behind the grey source rows: random sequences of every
// destination operation, Undo and Redo included, checked after each step
// against counts taken afresh from the entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "destination_order.h"
#include "object_identity.h"
#include "source_objects.h"
#include "used_objects.h"

using namespace order;
using namespace pc3;

namespace {

// Objects 0 and 3 are equal from byte 8 on (the number differs), as are 1
// and 5; objects added later join the groups.
PC3ObjectArray Sources() {
    PC3ObjectArray sources;
    const std::vector<std::pair<std::int32_t, std::string>> objects = {
        {1, "Grand Piano"}, {2, "Strings"}, {3, "Bass"}, {40, "Grand Piano"}, {5, "Pad"}, {60, "Strings"}};
    for (const auto& [number, name] : objects) {
        const bank_builder::Bytes record = bank_builder::MakeRecord(0x8A, number, name, 3);
        sources.Append(record.data(), record.size());
    }
    return sources;
}

// The counts as a plain model: how many entries hold each identity group.
std::map<IdentityGroups::Group, std::size_t> Recount(const SlotOrder& order, const IdentityGroups& groups) {
    std::map<IdentityGroups::Group, std::size_t> counts;
    for (const std::int32_t entry : order.Entries())
        if (entry != BlankSlot) ++counts[groups.GroupOf(static_cast<std::size_t>(entry))];
    return counts;
}

TEST(UsedObjects, EqualObjectsShareTheirUse) {
    const PC3ObjectArray sources = Sources();
    IdentityGroups groups;
    groups.Extend(sources);
    UsedObjects used(groups);
    SlotOrder order;
    order.SetWatcher(&used);

    order.Copy({3}, NoRow);  // the second "Grand Piano"
    EXPECT_TRUE(used.TakeChanged());
    EXPECT_TRUE(used.IsUsed(0));
    EXPECT_TRUE(used.IsUsed(3));
    EXPECT_FALSE(used.IsUsed(1));
    order.Copy({0}, NoRow);
    EXPECT_FALSE(used.TakeChanged());  // already grey
    EXPECT_EQ(used.UseCount(0), 2u);
    order.Remove(1);
    EXPECT_TRUE(used.IsUsed(0));
    order.Remove(0);
    EXPECT_TRUE(used.TakeChanged());
    EXPECT_FALSE(used.IsUsed(0));
    EXPECT_FALSE(used.IsUsed(3));
    order.Undo(NoRow);
    EXPECT_TRUE(used.IsUsed(0));
}

// Sources grow while the destination holds entries, as when a bank is added.
TEST(UsedObjects, RandomStepsKeepCountsAsThePlainModel) {
    std::mt19937 random(15);
    for (int run = 0; run < 40; ++run) {
        PC3ObjectArray sources = Sources();
        IdentityGroups groups;
        groups.Extend(sources);
        UsedObjects used(groups);
        SlotOrder order;
        order.SetWatcher(&used);
        std::int32_t selected = NoRow;
        for (int stepNumber = 0; stepNumber < 200; ++stepNumber) {
            const auto sourceCount = static_cast<std::int32_t>(sources.GetCount());
            const auto pick = [&](std::int32_t below) {
                return std::uniform_int_distribution<std::int32_t>(0, below - 1)(random);
            };
            const std::int32_t row = order.Count() > 0 ? pick(order.Count() + 1) - 1 : NoRow;
            switch (pick(12)) {
                case 0: order.Copy({pick(sourceCount), pick(sourceCount)}, selected); break;
                case 1: order.CopyAll(sourceCount, selected); break;
                case 2: order.Insert({pick(sourceCount)}, row, selected); break;
                case 3: order.Remove(row); break;
                case 4: order.InsertBlank(row); break;
                case 5: order.Move(row, pick(order.Count() + 1) - 1, selected); break;
                case 6: order.Up(row); break;
                case 7: order.SortAlpha(row, sources); break;
                case 8:
                case 9: order.Undo(row); break;
                case 10: order.Redo(row); break;
                case 11: {  // another bank: one new object and one equal to an old one
                    const bank_builder::Bytes fresh =
                        bank_builder::MakeRecord(0x8A, 9, "New " + std::to_string(stepNumber), 3);
                    sources.Append(fresh.data(), fresh.size());
                    const bank_builder::Bytes again = bank_builder::MakeRecord(0x8A, 7, "Bass", 3);
                    sources.Append(again.data(), again.size());
                    groups.Extend(sources);
                    break;
                }
            }
            selected = row;
            const auto counts = Recount(order, groups);
            for (std::size_t object = 0; object < sources.GetCount(); ++object) {
                const auto found = counts.find(groups.GroupOf(object));
                ASSERT_EQ(used.UseCount(object), found == counts.end() ? 0u : found->second)
                    << "run " << run << " step " << stepNumber << " object " << object;
            }
        }
    }
}

}  // namespace
