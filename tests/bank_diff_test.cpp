// The diff's matching, as a property: for random banks and random exports of
// them, each new object is matched to an old object with the same bytes, no
// old object twice, as many as can be, and the export's own order comes back.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "bank_diff.h"
#include "object_kind.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"
#include "slot.h"
#include "temp_folder.h"

using namespace pc3;
using order::BlankSlot;

namespace {

std::string KeptBytes(const PC3Object& object) {
    return {reinterpret_cast<const char*>(object.data) + 8, static_cast<std::size_t>(object.length) - 8};
}

// Some objects left out, some taken twice, blanks between them, any order.
std::vector<std::int32_t> RandomExport(std::size_t objects, std::mt19937& random) {
    std::vector<std::int32_t> entries;
    const std::size_t rows = random() % (objects + 5);
    for (std::size_t i = 0; i < rows; ++i)
        entries.push_back(random() % 6 == 0 || objects == 0 ? BlankSlot
                                                           : static_cast<std::int32_t>(random() % objects));
    return entries;
}

}  // namespace

TEST(BankDiff, MatchesEveryExportedObjectToAnOldOneWithItsBytes) {
    const TempFolder folder;
    const std::string exported = folder / "EXPORT.PC3";
    std::mt19937 random(20261215);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Narrow sizes make objects with equal bytes likely.
        const bank_builder::Bytes bank = bank_builder::MakeRandomBank(static_cast<std::uint32_t>(round), 1 + round % 40, 30,
                                                            round % 2 ? 40 : 400);
        const std::uint8_t type = pc3::TypeByte(round % 3 == 0 ? pc3::ObjectKind::Setups : pc3::ObjectKind::Programs);
        PC3ObjectArray oldObjects, newObjects;
        pc3::ReadPC3Bytes(bank.data(), bank.size(), type, oldObjects);
        const std::vector<std::int32_t> entries = RandomExport(oldObjects.GetCount(), random);
        ASSERT_FALSE(pc3::WritePC3File(exported, type, entries, oldObjects, 1));
        pc3::ReadPC3File(exported, type, newObjects);

        const std::vector<DiffLine> lines = MatchObjects(oldObjects, newObjects);
        ASSERT_GE(lines.size(), newObjects.GetCount());
        std::vector<int> oldSeen(oldObjects.GetCount(), 0);
        std::map<std::string, int> matchedByBytes;
        std::size_t lastLeftOver = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const DiffLine& line = lines[i];
            if (i < newObjects.GetCount()) {
                ASSERT_EQ(line.newIndex, i);  // NEW's objects first, in order
            } else {
                ASSERT_EQ(line.newIndex, DiffLine::None);
                ASSERT_NE(line.oldIndex, DiffLine::None);
                ASSERT_GE(line.oldIndex + 1, lastLeftOver + 1);  // left-over OLD objects in order
                lastLeftOver = line.oldIndex;
            }
            if (line.oldIndex == DiffLine::None) continue;
            ASSERT_LT(line.oldIndex, oldObjects.GetCount());
            ++oldSeen[line.oldIndex];
            if (line.newIndex == DiffLine::None) continue;
            const std::string bytes = KeptBytes(newObjects[line.newIndex]);
            EXPECT_EQ(bytes, KeptBytes(oldObjects[line.oldIndex]));
            ++matchedByBytes[bytes];
        }
        for (const int seen : oldSeen) EXPECT_EQ(seen, 1);  // each OLD object on exactly one line

        // As many matches as the objects with those bytes allow.
        std::map<std::string, int> oldCount, newCount;
        for (std::size_t i = 0; i < oldObjects.GetCount(); ++i) ++oldCount[KeptBytes(oldObjects[i])];
        for (std::size_t i = 0; i < newObjects.GetCount(); ++i) ++newCount[KeptBytes(newObjects[i])];
        for (const auto& [bytes, count] : newCount) EXPECT_EQ(matchedByBytes[bytes], std::min(count, oldCount[bytes]));

        // The k-th exported entry's line names an OLD object with its bytes,
        // and the entry itself when it is the first use of unique bytes.
        std::size_t k = 0;
        std::map<std::string, bool> used;
        for (const std::int32_t entry : entries) {
            if (entry == BlankSlot) continue;
            const DiffLine& line = lines[k++];
            const std::string bytes = KeptBytes(oldObjects[static_cast<std::size_t>(entry)]);
            if (oldCount[bytes] == 1 && !used[bytes]) {
                EXPECT_EQ(line.oldIndex, static_cast<std::size_t>(entry));
            }
            used[bytes] = true;
        }
        EXPECT_EQ(k, newObjects.GetCount());
    }
}

// Unchanged: the same objects in the same order with the same numbers only.
TEST(BankDiff, UnchangedOnlyForTheSameObjectsOrderAndNumbers) {
    const auto read = [](const std::vector<bank_builder::Bytes>& records) {
        const bank_builder::Bytes bank = bank_builder::MakeBank(records);
        auto objects = std::make_unique<PC3ObjectArray>();
        pc3::ReadPC3Bytes(bank.data(), bank.size(), pc3::ProgramObjectType, *objects);
        return objects;
    };
    const bank_builder::Bytes a = bank_builder::MakeRecord(0x8A, 1, "A", 4), b = bank_builder::MakeRecord(0x8A, 2, "B", 4);
    const bank_builder::Bytes aRenumbered = bank_builder::MakeRecord(0x8A, 9, "A", 4);
    const bank_builder::Bytes aOtherType = bank_builder::MakeRecord(0x0102038A, 1, "A", 4);  // bytes 0-2 are rewritten too
    const struct {
        const char* what;
        std::vector<bank_builder::Bytes> oldRecords, newRecords;
        bool unchanged;
    } cases[] = {
        {"same", {a, b}, {a, b}, true},
        {"type bytes 0-2 differ", {a, b}, {aOtherType, b}, true},
        {"both empty", {}, {}, true},
        {"swapped", {a, b}, {b, a}, false},
        {"renumbered", {a, b}, {aRenumbered, b}, false},
        {"one more", {a}, {a, a}, false},
        {"one less", {a, b}, {a}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto oldObjects = read(c.oldRecords), newObjects = read(c.newRecords);
        EXPECT_EQ(Unchanged(MatchObjects(*oldObjects, *newObjects), *oldObjects, *newObjects), c.unchanged);
    }
}
