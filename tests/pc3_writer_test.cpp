/*
 * Checks the PC3 writer byte for byte, first against expected files built here, then by reading an
 * export back with the PC3 reader. Both file tests rest on one rule: the value of an entry picks
 * an object by its position in the array, while the place of the entry in the list, counted from
 * 1, becomes the number in the written record. Blanks therefore leave gaps in the numbers but add
 * no bytes. Concat and Written build the expected bytes without calling the writer, so a mistake
 * there can't hide itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "export_test_support.h"
#include "object_kind.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"

using namespace pc3;

using exporttest::Bytes;
using exporttest::MakeRecordOfSize;
using exporttest::ObjectsFrom;
using exporttest::ReadFileBytes;
using exporttest::TempFolder;

namespace {

// An entry below 0 writes nothing but uses up its number: a blank slot.
constexpr std::int32_t Blank = -1;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A record as the export writes it: the new type word and number, then the
// source record's own bytes from offset 8 on.
Bytes Written(std::uint8_t type, std::uint32_t number, const Bytes& source) {
    // The number is stored high byte first, so 3 becomes 00 00 00 03.
    Bytes out = {0, 0, 0, type, static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
                 static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
    // The source must hold at least 8 bytes, or this range would start past its end.
    out.insert(out.end(), source.begin() + 8, source.end());
    return out;
}

// The smallest file: a 36-byte header and a closing zero word, T = 40 = 0x28. The word at offset
// 32 is 36 - 40 = -4, or FF FF FF FC.
const Bytes EmptyExport = {
    0x43, 0x4F, 0x4F, 0x4C, 0, 0, 0, 0, 0, 0, 0, 0x28, 0, 0, 0, 0, 0, 0,    0,    0,
    0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0,    0xFF, 0xFF, 0xFF, 0xFC, 0, 0, 0, 0,
};

// Header of a 340-byte file: T = 00 00 01 54, 36 - T = FF FF FE D0.
const Bytes Header340 = {
    0x43, 0x4F, 0x4F, 0x4C, 0, 0, 0, 0, 0, 0, 0x01, 0x54, 0, 0, 0, 0, 0, 0,
    0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0xFF, 0xFF, 0xFE, 0xD0,
};

struct ExportCase {
    const char* what;
    std::uint8_t type;
    std::vector<Bytes> records;
    // Positions in records, counted from 0, or Blank.
    std::vector<std::int32_t> entries;
    Bytes expected;
};

std::vector<ExportCase> ExportCases() {
    const Bytes a100 = MakeRecordOfSize(0x8A, 5, "Alto", 100);
    const Bytes b200 = MakeRecordOfSize(0x8A, 6, "Bass", 200);
    const Bytes setup = MakeRecordOfSize(0x9B, 9, "Split", 60);
    const Bytes odd = MakeRecordOfSize(0x0102038A, 57, "Ch\xF6r", 40);  // type bytes 0-2 not zero
    // Parentheses matter: they give four zero bytes, where braces would give the two bytes 4 and
    // 0.
    const Bytes zeroWord(4, 0);
    // Each expected length is 40 plus the sizes of the records written. Entries {0, Blank, 1} give
    // 40 + 100 + 200 = 340 bytes and the numbers 1 and 3. A repeated object counts each time: 200
    // + 100 + 200 = 500.
    return {
        {"empty destination", 0x8A, {a100}, {}, EmptyExport},
        {"only blanks", 0x8A, {a100}, {Blank, Blank, Blank}, EmptyExport},
        {"blank between two programs", 0x8A, {a100, b200}, {0, Blank, 1},
         Concat({Header340, Written(0x8A, 1, a100), Written(0x8A, 3, b200), zeroWord})},
        {"setups", 0x9B, {setup}, {Blank, 0},
         Concat({bank_builder::MakeHeader(40 + 60), Written(0x9B, 2, setup), zeroWord})},
        {"number 57 becomes 1, type bytes 0-2 become zeros", 0x8A, {odd}, {0},
         Concat({bank_builder::MakeHeader(40 + 40), Written(0x8A, 1, odd), zeroWord})},
        {"one object in two rows", 0x8A, {a100, b200}, {1, 0, 1},
         Concat({bank_builder::MakeHeader(40 + 500), Written(0x8A, 1, b200), Written(0x8A, 2, a100),
                 Written(0x8A, 3, b200), zeroWord})},
    };
}

}  // namespace

TEST(PC3Writer, BigEndianWordsMostSignificantByteFirst) {
    struct MemorySink : platform::files::ByteSink {
        Bytes bytes;
        void Write(const std::uint8_t* data, std::size_t count) override { bytes.insert(bytes.end(), data, data + count); }
    };
    MemorySink sink;
    pc3::WriteBigEndianWords(sink, 0x01A2B3C4);
    EXPECT_EQ(sink.bytes, (Bytes{0x01, 0xA2, 0xB3, 0xC4}));
    // The sink appends, so the first word must still stand before this one, which is padded to
    // four bytes.
    pc3::WriteBigEndianWords(sink, 0xFF);
    EXPECT_EQ(sink.bytes, (Bytes{0x01, 0xA2, 0xB3, 0xC4, 0x00, 0x00, 0x00, 0xFF}));
}

TEST(PC3Writer, TableOfExports) {
    TempFolder folder;
    for (const ExportCase& c : ExportCases()) {
        SCOPED_TRACE(c.what);
        const PC3ObjectArray objects = ObjectsFrom(c.records);
        // Every case writes to the same path, so each later export has to replace a file that is
        // already there.
        const std::string path = folder / "EXPORT.PC3";
        const platform::MaybeFailure failure = pc3::WritePC3File(path, c.type, c.entries, objects, 1);
        ASSERT_FALSE(failure) << platform::Describe(*failure);
        EXPECT_EQ(ReadFileBytes(path), c.expected);
        EXPECT_EQ(pc3::ExportFileLength(c.entries, objects), c.expected.size());
    }
    // After all the cases only the export itself may remain, with no helper file beside it.
    EXPECT_EQ(exporttest::FolderNames(folder.Path()), std::set<std::string>{"EXPORT.PC3"});
}

// A generated bank, read, rearranged with blanks and a repeated object,
// exported and read back: the objects come back in row order, numbered by
// their rows, with every byte from offset 8 on unchanged.
TEST(PC3Writer, RoundTripThroughTheReader) {
    TempFolder folder;
    const Bytes bank = bank_builder::MakeRandomBank(11, 400, 21, 900);
    for (const pc3::ObjectKind kind : {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups}) {
        SCOPED_TRACE(pc3::KindName(kind));
        const std::uint8_t type = pc3::TypeByte(kind);
        PC3ObjectArray source;
        pc3::ReadPC3Bytes(bank.data(), bank.size(), type, source);
        ASSERT_GT(source.GetCount(), 100u);

        std::vector<std::int32_t> entries = {Blank};
        // The test comes before the decrement, so the unsigned index reaches 0 and stops without
        // wrapping.
        for (std::size_t i = source.GetCount(); i-- > 0;) {
            entries.push_back(static_cast<std::int32_t>(i));
            // Position 0 also passes, so a blank stands between it and the repeated object 3.
            if (i % 7 == 0) entries.push_back(Blank);
        }
        entries.push_back(3);
        entries.push_back(Blank);

        const std::string path = folder / "ROUNDTRIP.PC3";
        const platform::MaybeFailure failure = pc3::WritePC3File(path, type, entries, source, 1);
        ASSERT_FALSE(failure) << platform::Describe(*failure);

        PC3ObjectArray back;
        const auto report = pc3::ReadPC3File(path, type, back);
        EXPECT_TRUE(report.problems.empty());
        const auto file = ReadFileBytes(path);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->size(), pc3::ExportFileLength(entries, source));

        // Counts objects read back, while row counts slots. They drift apart at each blank: the
        // list starts with one, so back[0] belongs to row 1 and has number 2.
        std::size_t next = 0;
        for (std::size_t row = 0; row < entries.size(); ++row) {
            if (entries[row] == Blank) continue;
            ASSERT_LT(next, back.GetCount());
            const PC3Object& original = source[static_cast<std::size_t>(entries[row])];
            const PC3Object& got = back[next++];
            ASSERT_EQ(got.number, static_cast<std::int32_t>(row + 1));
            ASSERT_EQ(got.name, original.name);
            // Equal lengths must be settled first, since the last memcmp reads that many bytes
            // from both objects.
            ASSERT_EQ(got.length, original.length);
            const std::uint8_t typeWord[4] = {0, 0, 0, type};
            ASSERT_EQ(0, std::memcmp(got.data, typeWord, 4));
            ASSERT_EQ(0, std::memcmp(got.data + 8, original.data + 8, got.length - 8));
        }
        // Catches extra objects at the end, which the loop would not visit.
        EXPECT_EQ(next, back.GetCount());
    }
}
