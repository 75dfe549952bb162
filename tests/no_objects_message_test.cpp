// The sorter window's message about a source file with none of the chosen
// kind: what the file holds instead, counted from the file itself.
#include <gtest/gtest.h>

#include <string>

#include "bank_builder.h"
#include "no_objects_message.h"
#include "pc3_format.h"

using namespace pc3;

namespace {

constexpr pc3::ObjectKind Programs = pc3::ObjectKind::Programs;
constexpr pc3::ObjectKind Setups = pc3::ObjectKind::Setups;

// The records differ in their type alone; number, name and size are the same throughout, as the
// message depends on counts.
bank_builder::Bytes Record(std::uint32_t type) { return bank_builder::MakeRecord(type, 1, "Name", 4); }

}  // namespace

TEST(NoObjectsMessage, SaysWhatTheFileHoldsInstead) {
    // The last two have different types on purpose: the message adds them up as "2 other records"
    // and doesn't list them by type.
    const bank_builder::Bytes p = Record(0x8A), s = Record(0x9B), other = Record(0x70), other2 = Record(0x01);
    // The counts of 1 and 2 check singular and plural, and an empty fileName makes the message
    // begin with "This file".
    const struct {
        const char* what;
        bank_builder::Bytes file;
        pc3::ObjectKind mode;
        std::string fileName;
        std::string message;
    } cases[] = {
        {"setups only", bank_builder::MakeBank({s, s, s, s, s}), Programs, "",
         "This file holds no Programs. It holds 5 Setups."},
        {"one program", bank_builder::MakeBank({p}), Setups, "", "This file holds no Setups. It holds 1 Program."},
        {"both counts", bank_builder::MakeBank({s, other, s, other2}), Programs, "",
         "This file holds no Programs. It holds 2 Setups and 2 other records."},
        {"one other record", bank_builder::MakeBank({other}), Setups, "",
         "This file holds no Setups. It holds 1 other record."},
        {"no records at all", bank_builder::MakeBank({}), Programs, "",
         "This file holds no Programs. It holds no records at all."},
        {"with the file's name", bank_builder::MakeBank({p, p}), Setups, "DRUMS.PC3",
         "DRUMS.PC3 holds no Setups. It holds 2 Programs."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PC3ObjectArray objects;
        // The objects array receives records of the chosen kind, whereas the report also covers
        // the others. That is how the message can count Setups after a read that asked for
        // Programs.
        const pc3::PC3ReadReport report =
            pc3::ReadPC3Bytes(c.file.data(), c.file.size(), pc3::TypeByte(c.mode), objects);
        // The message claims that the file has none of the chosen kind, so the case makes sense
        // only if the read found none.
        ASSERT_EQ(objects.GetCount(), 0u);
        EXPECT_EQ(NoObjectsMessage(c.mode, pc3::CountKinds(report), c.fileName), c.message);
    }
}
