/*
 * Checks the PC3 bank reader by building banks in memory, some of them deliberately damaged, and
 * comparing what is read with what was put in. The in-memory reader is first held to a table of
 * small files. It then serves as the reference for the readers that work through a buffer: from a
 * file, from a pipe, one object at a time, or names only. Further tests cover the array that holds
 * the objects, and what happens when the file is missing, changed after loading or cut while being
 * read. Each test builds its own arrays and, where it needs a disk, its own temporary folder.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "bank_builder.h"
#include "object_kind.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"
#include "temp_folder.h"

using namespace pc3;

using bank_builder::Bytes;
using pc3::ReadProblemCause;

namespace {

// In the cases below a record counts as a Program when its type byte is 0x8A and as a Setup when
// it is 0x9B. A record of type 0x07 is neither, so both kinds must skip it.
constexpr pc3::ObjectKind Programs = pc3::ObjectKind::Programs;
constexpr pc3::ObjectKind Setups = pc3::ObjectKind::Setups;

// An entry below 0 writes nothing but uses up its number: a blank slot.
constexpr std::int32_t Blank = -1;

// The name starts at byte 20 and is followed by a zero and then the data, so a record is 21 bytes
// plus name plus data. "Piano" with the default 3 data bytes gives 20 + 5 + 1 + 3 = 29, the length
// the table expects.
Bytes Rec(std::uint32_t typeWord, std::int32_t number, const std::string& name, std::size_t dataBytes = 3) {
    return bank_builder::MakeRecord(typeWord, number, name, dataBytes);
}

// Changes only what the record claims, not how many bytes it has. A record named "Cut" is 27 bytes
// long; claiming 28 puts its end one byte past the end of the file when it comes last.
Bytes WithLength(Bytes record, std::uint32_t length) {
    bank_builder::SetLengthField(record, length);
    return record;
}

// Joins the parts with nothing between them and adds no closing word, so a case decides the exact
// last byte of its file.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A header takes 36 bytes, so the first record of a file built on it starts at offset 36.
Bytes Header() { return bank_builder::MakeHeader(0); }

// A raw record head plus body, for lengths a well-formed record cannot have.
Bytes RawRecord(std::uint8_t type, std::uint32_t length, std::size_t actualBytes) {
    // The filler 0x41 is the letter A, and no zero follows the head, so a name read from such a
    // record has no terminator. With 23 bytes the name is what lies from byte 20 on, "AAA"; with
    // 16 there is nothing left for a name and it reads as empty.
    Bytes out(actualBytes, 0x41);
    // Zeroing the 16 bytes of the head must come before the type is set, or it would wipe it. It
    // also makes the record's number 0, which the cases expect.
    for (int i = 0; i < 16 && i < static_cast<int>(actualBytes); ++i) out[i] = 0;
    out[3] = type;
    // The claimed length is independent of actualBytes, so a case can claim 0x7FFFFFFF for a
    // record of 40 bytes.
    bank_builder::SetLengthField(out, length);
    return out;
}

// What one listed object must show. The length is that of the whole record, head included, and
// signed like the object's own.
struct Expected {
    std::int32_t number;
    std::string name;
    std::int32_t length;
};

struct ReaderCase {
    const char* what;
    Bytes file;
    pc3::ObjectKind kind;
    // The wanted objects in file order. The count is compared too, so an object too many fails the
    // case as well as one missing.
    std::vector<Expected> objects;
    // The cause of the last problem reported. Left empty, it demands that no problem was reported
    // at all.
    std::optional<ReadProblemCause> lastProblem;
};

// Covers the header first, then which records are picked and how they are named, then tails and
// lengths that do not fit, and last names without a terminator.
std::vector<ReaderCase> ReaderCases() {
    const Bytes prog = Rec(0x8A, 1, "Piano");
    const Bytes setup = Rec(0x9B, 2, "Split");
    const Bytes other = Rec(0x07, 3, "Other");
    const Bytes header = Header();
    Bytes record24 = Rec(0x8A, 9, "AB", 1);  // 16 + "AB" + zero + 1 byte = 24
    // The single data byte is made zero as well, so the name's terminator is followed by another
    // zero; the name must still end at the first one and the length stay 24.
    record24.back() = 0;
    // Lengths count as signed: 0x80000000 and 0xFFFFFFFF are negative and so fall below 16, while
    // 0x7FFFFFFF is merely past the end. A length below 16 ends the reading, since the next record
    // cannot be found, and the Piano after it is not listed. An unterminated name only adds a
    // problem: the record is kept and the Piano after it is still read. At the end of a file four
    // zero bytes are a proper close, but 15 zero bytes or 0, 0, 0, 1 are a truncated head.
    return {
        {"lower-case magic", Concat({{0x63, 0x6F, 0x6F, 0x6C}, Bytes(32, 0), prog}), Programs,
         {}, ReadProblemCause::NotPC3},
        {"COOX magic", Concat({{0x43, 0x4F, 0x4F, 0x58}, Bytes(32, 0), prog}), Programs, {}, ReadProblemCause::NotPC3},
        {"CO then zeros", Concat({{0x43, 0x4F, 0, 0}, Bytes(32, 0), prog}), Programs, {}, ReadProblemCause::NotPC3},
        {"empty file", {}, Programs, {}, ReadProblemCause::NotPC3},
        {"20-byte file", Bytes(header.begin(), header.begin() + 20), Programs, {}, ReadProblemCause::TruncatedHeader},
        {"header only", Header(), Programs, {}, std::nullopt},
        {"mixed kinds, programs", Concat({Header(), setup, prog, other, Rec(0x8A, 4, "Bass")}), Programs,
         {{1, "Piano", 29}, {4, "Bass", 28}}, std::nullopt},
        {"mixed kinds, setups", Concat({Header(), setup, prog, other, Rec(0x9B, 5, "Layer")}), Setups,
         {{2, "Split", 29}, {5, "Layer", 29}}, std::nullopt},
        {"type decided by byte 3 alone", Concat({Header(), Rec(0x0102038A, 7, "X")}), Programs,
         {{7, "X", 25}}, std::nullopt},
        {"24-byte record named AB", Concat({Header(), record24}), Programs, {{9, "AB", 24}}, std::nullopt},
        {"empty name", Concat({Header(), Rec(0x8A, 1, "")}), Programs, {{1, "", 24}}, std::nullopt},
        {"number 258 and -1", Concat({Header(), Rec(0x8A, 258, "a"), Rec(0x8A, -1, "b")}), Programs,
         {{258, "a", 25}, {-1, "b", 25}}, std::nullopt},
        {"closing word", Concat({Header(), prog, Bytes(4, 0)}), Programs, {{1, "Piano", 29}}, std::nullopt},
        {"tail that is not a closing word", Concat({Header(), prog, Bytes{0, 0, 0, 1}}), Programs, {{1, "Piano", 29}},
         ReadProblemCause::TruncatedHead},
        {"15-byte tail", Concat({Header(), prog, Bytes(15, 0)}), Programs,
         {{1, "Piano", 29}}, ReadProblemCause::TruncatedHead},
        {"skipped record past the end", Concat({Header(), prog, WithLength(other, 1000)}), Programs, {{1, "Piano", 29}},
         ReadProblemCause::RecordPastEnd},
        {"wanted record past the end is left out", Concat({Header(), prog, WithLength(Rec(0x8A, 2, "Cut"), 28)}),
         Programs, {{1, "Piano", 29}}, ReadProblemCause::RecordPastEnd},
        {"length 0", Concat({Header(), prog, RawRecord(0x8A, 0, 16), prog}), Programs, {{1, "Piano", 29}},
         ReadProblemCause::LengthBelow16},
        {"length 15", Concat({Header(), prog, RawRecord(0x07, 15, 16), prog}), Programs, {{1, "Piano", 29}},
         ReadProblemCause::LengthBelow16},
        {"length 0x7FFFFFFF", Concat({Header(), prog, RawRecord(0x8A, 0x7FFFFFFF, 40)}), Programs, {{1, "Piano", 29}},
         ReadProblemCause::RecordPastEnd},
        {"length 0x80000000", Concat({Header(), prog, RawRecord(0x8A, 0x80000000, 40)}), Programs, {{1, "Piano", 29}},
         ReadProblemCause::LengthBelow16},
        {"length 0xFFFFFFFF", Concat({Header(), prog, RawRecord(0x07, 0xFFFFFFFF, 40)}), Programs, {{1, "Piano", 29}},
         ReadProblemCause::LengthBelow16},
        {"16-byte wanted record has an empty name", Concat({Header(), RawRecord(0x8A, 16, 16), prog}), Programs,
         {{0, "", 16}, {1, "Piano", 29}}, ReadProblemCause::NameUnterminated},
        {"name cut at the record's end", Concat({Header(), RawRecord(0x8A, 23, 23), prog}), Programs,
         {{0, "AAA", 23}, {1, "Piano", 29}}, ReadProblemCause::NameUnterminated},
        {"unterminated name in a skipped record is not looked at", Concat({Header(), RawRecord(0x07, 23, 23)}),
         Programs, {}, std::nullopt},
    };
}

#ifndef _WIN32
// Reads `bank` through a pipe, as `cat BANK | velmorin-cli list /dev/stdin`
// does: a file of unknown size that cannot seek.
pc3::PC3ReadReport ReadThroughPipe(const Bytes& bank, std::uint8_t type, PC3ObjectArray& into, std::size_t bufferSize) {
    // A reader that stops early makes the writer's next write fail, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    // ends[0] is the reading end and ends[1] the writing end. If no pipe can be made, the empty
    // report comes back with nothing loaded, and the caller's comparison of counts fails.
    int ends[2];
    if (::pipe(ends) != 0) return {};
    // The writing needs a thread of its own because a pipe holds only a limited amount: written
    // from this thread, a larger bank would block before anyone reads. Closing the writing end
    // afterwards is what lets the reader see the end of the file.
    std::thread writer([&] {
        // A write may take only part of what it is offered, so the position moves on by what was
        // really written. An error, such as the reader being gone, ends the loop.
        for (std::size_t at = 0; at < bank.size();) {
            const ssize_t n = ::write(ends[1], bank.data() + at, bank.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::close(ends[1]);
    });
    // The reader takes a path, so the pipe is named through its descriptor under /proc/self/fd.
    // That name works only while ends[0] is open, which is why it is closed after the read and not
    // before.
    const auto report = pc3::ReadPC3File("/proc/self/fd/" + std::to_string(ends[0]), type, into, bufferSize);
    ::close(ends[0]);
    // Joined only after the reading end is closed. Had the reader stopped early, the writer could
    // be blocked on a full pipe; the close makes its write fail, so the join returns.
    writer.join();
    return report;
}
#endif

}  // namespace

TEST(PC3Reader, TableOfFiles) {
    for (const ReaderCase& c : ReaderCases()) {
        SCOPED_TRACE(c.what);
        PC3ObjectArray objects;
        // The reader is given the exact size and no byte beyond it, so the cases with short tails
        // test the bounds as well as the causes.
        const pc3::PC3ReadReport report =
            pc3::ReadPC3Bytes(c.file.data(), c.file.size(), pc3::TypeByte(c.kind), objects);
        // An ASSERT, because the loop below indexes objects by the expected count.
        ASSERT_EQ(objects.GetCount(), c.objects.size());
        for (std::size_t i = 0; i < c.objects.size(); ++i) {
            EXPECT_EQ(objects[i].number, c.objects[i].number);
            EXPECT_EQ(objects[i].name, c.objects[i].name);
            EXPECT_EQ(objects[i].length, c.objects[i].length);
        }
        if (c.lastProblem) {
            ASSERT_FALSE(report.problems.empty());
            // Only the last problem is compared, so a case says nothing about problems reported
            // before it.
            EXPECT_EQ(report.problems.back().cause, *c.lastProblem);
        } else {
            EXPECT_TRUE(report.problems.empty());
        }
    }
}

// The record has nonzero upper bytes in its type word, a name with bytes outside ASCII and a
// skipped record before it. All its bytes must come back unchanged, head included, with the name
// neither converted nor cut.
TEST(PC3Reader, ObjectOwnsEveryByteOfItsRecord) {
    const Bytes record = Rec(0x0102038A, 57, "Ch\xF6r \xFF", 300);
    const Bytes file = Concat({Header(), Rec(0x9B, 1, "skip", 10), record, Bytes(4, 0)});
    PC3ObjectArray objects;
    pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, objects);
    ASSERT_EQ(objects.GetCount(), 1u);
    EXPECT_EQ(objects[0].name, "Ch\xF6r \xFF");
    ASSERT_EQ(objects[0].length, static_cast<std::int32_t>(record.size()));
    EXPECT_EQ(Bytes(objects[0].data, objects[0].data + objects[0].length), record);
}

TEST(PC3Reader, ReportsWhereReadingStoppedAndCountsTypes) {
    const Bytes prog = Rec(0x8A, 1, "Piano");
    // The last record claims a length of 3. It is reported as a problem and not counted under its
    // type, so 0x8A stays at 1, while the skipped 0x07 record does count.
    const Bytes file = Concat({Header(), prog, Rec(0x07, 2, "x"), RawRecord(0x8A, 3, 16)});
    PC3ObjectArray objects;
    const auto report = pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, objects);
    EXPECT_EQ(report.magic, "COOL");
    EXPECT_EQ(report.recordsByType[0x8A], 1u);
    EXPECT_EQ(report.recordsByType[0x07], 1u);
    ASSERT_EQ(report.problems.size(), 1u);
    // The offset is that of the damaged record's first byte: 36 for the header, 29 for "Piano" and
    // 25 for the record named "x", 90 in all.
    EXPECT_EQ(report.problems[0].offset, 36u + prog.size() + 25u);
    EXPECT_EQ(report.problems[0].cause, ReadProblemCause::LengthBelow16);
}


// The file reader goes through a buffer; whatever its size, it must read
// exactly what the in-memory reader reads, from a file and from a pipe
// (where records larger than the buffer make it grow), and so must the
// reader that hands over one object at a time (in the buffer where it fits
// whole, else copied out).
TEST(PC3Reader, FileReaderMatchesMemoryReaderAtAnyBufferSize) {
    const TempFolder folder;
    const std::string path = folder / "reader_bank.pc3";
    Bytes bank = bank_builder::MakeRandomBank(7, 300, 16, 700);
    bank.resize(bank.size() - 9);  // end inside a record, to exercise the tail
    ASSERT_TRUE(bank_builder::WriteBytes(path, bank));
    enum Way { File, Pipe, OneAtATime };
    for (const pc3::ObjectKind kind : {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups}) {
        PC3ObjectArray expected;
        const auto memoryReport = pc3::ReadPC3Bytes(bank.data(), bank.size(), pc3::TypeByte(kind), expected);
        // Guards against a comparison that passes because hardly anything was read.
        ASSERT_GT(expected.GetCount(), 50u);
        // A buffer of 16 bytes holds a record's head and nothing more, and 17 just one byte beyond
        // it, so the small sizes make nearly every record straddle the buffer's end.
        for (const auto& [bufferSize, way] : std::vector<std::pair<std::size_t, Way>>{
                 {16, File}, {17, File}, {100, File}, {4096, File}, {1u << 20, File},
                 {16, Pipe}, {100, Pipe}, {1u << 20, Pipe},
                 {16, OneAtATime}, {300, OneAtATime}, {4096, OneAtATime}}) {
            SCOPED_TRACE(std::to_string(bufferSize) + (way == Pipe ? " through a pipe" : way == OneAtATime ? " one at a time" : ""));
            PC3ObjectArray got;
            pc3::PC3ReadReport fileReport;
            if (way == File) fileReport = pc3::ReadPC3File(path, pc3::TypeByte(kind), got, bufferSize);
            if (way == OneAtATime) {
                // The bytes handed over may lie in the reader's buffer, which later records reuse,
                // so they are appended to got during the call and compared only after the reading.
                fileReport = pc3::ReadPC3FileEach(path, pc3::TypeByte(kind), [&](const PC3Object& object) {
                    got.Append(object.data, static_cast<std::size_t>(object.length));
                }, bufferSize);
            }
#ifdef _WIN32
            // The pipe helper is not compiled on Windows, so those rows are passed over before the
            // comparison.
            if (way == Pipe) continue;
#else
            if (way == Pipe) fileReport = ReadThroughPipe(bank, pc3::TypeByte(kind), got, bufferSize);
#endif
            ASSERT_FALSE(fileReport.failure);
            ASSERT_EQ(got.GetCount(), expected.GetCount());
            for (std::size_t i = 0; i < got.GetCount(); ++i) {
                ASSERT_EQ(got[i].length, expected[i].length);
                ASSERT_EQ(0, std::memcmp(got[i].data, expected[i].data, got[i].length));
                ASSERT_EQ(got[i].name, expected[i].name);
            }
            ASSERT_EQ(fileReport.problems.size(), memoryReport.problems.size());
            // The cut tail gives the reference report at least one problem, and the counts were
            // just found equal, so back() has something to return on both sides.
            EXPECT_EQ(fileReport.problems.back().offset, memoryReport.problems.back().offset);
            // Counts skipped types too, which shows that the buffered reader also stepped over the
            // unwanted records one by one.
            EXPECT_EQ(fileReport.recordsByType, memoryReport.recordsByType);
        }
    }
}

// Streaming the names through a buffer of any size hands over exactly the
// numbers and names the in-memory reader reads, with the same report; a
// name longer than a piece comes in several pieces.
TEST(PC3Reader, StreamedNamesMatchTheMemoryReaderAtAnyBufferSize) {
    const TempFolder folder;
    const std::string path = folder / "names_bank.pc3";
    Bytes bank = bank_builder::MakeRandomBank(9, 300, 16, 700);
    bank.resize(bank.size() - 9);  // end inside a record
    Bytes longName = bank_builder::MakeRecord(0x8A, 4, std::string(300, 'L'), 3);
    // Offset 36 puts the long name right behind the header, before the first record, so that the
    // bank's cut end stays as it is. Its 300 bytes cannot fit the buffers of 16, 17 and 100 at
    // once.
    bank.insert(bank.begin() + 36, longName.begin(), longName.end());
    ASSERT_TRUE(bank_builder::WriteBytes(path, bank));
    for (const pc3::ObjectKind kind : {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups}) {
        PC3ObjectArray expected;
        const auto memoryReport = pc3::ReadPC3Bytes(bank.data(), bank.size(), pc3::TypeByte(kind), expected);
        for (std::size_t bufferSize : {16u, 17u, 100u, 4096u, 1u << 20}) {
            SCOPED_TRACE(bufferSize);
            std::vector<std::pair<std::int32_t, std::string>> got;
            pc3::TypeSet wanted;
            wanted.set(pc3::TypeByte(kind));
            // Whether a name has begun and its last piece has not come. A piece must be marked
            // first exactly when no name is open, so pieces of two names can never mix.
            bool open = false;
            const auto report = pc3::ReadPC3Names(path, wanted, [&](const pc3::NamePiece& piece) {
                // Also protects the back() below: the first call of all must be marked first,
                // which puts an entry into got. A failed ASSERT here leaves only this call, not
                // the test.
                ASSERT_EQ(piece.first, !open);
                if (piece.first) got.push_back({piece.number, ""});
                got.back().second += piece.bytes;
                open = !piece.last;
            }, bufferSize);
            // A name still open here would mean the reader stopped without handing over its last
            // piece.
            EXPECT_FALSE(open);
            ASSERT_EQ(got.size(), expected.GetCount());
            for (std::size_t i = 0; i < got.size(); ++i) {
                ASSERT_EQ(got[i].first, expected[i].number);
                ASSERT_EQ(got[i].second, expected[i].name);
            }
            ASSERT_EQ(report.problems.size(), memoryReport.problems.size());
            for (std::size_t i = 0; i < report.problems.size(); ++i) {
                EXPECT_EQ(report.problems[i].offset, memoryReport.problems[i].offset);
                EXPECT_EQ(report.problems[i].cause, memoryReport.problems[i].cause);
            }
            EXPECT_EQ(report.recordsByType, memoryReport.recordsByType);
        }
    }
}

TEST(PC3Reader, MissingFileOrFolderLoadsNothingAndSaysWhy) {
    const TempFolder folder;
    // On Linux a folder can be opened for reading and fails only when read, yet it must be
    // reported like the missing file: at the opening step, with the path as given and a reason.
    for (const std::string& path : {folder / "no_such_bank.pc3", folder.Path()}) {
        PC3ObjectArray objects;
        const auto report = pc3::ReadPC3File(path, pc3::ProgramObjectType, objects);
        ASSERT_TRUE(report.failure);
        EXPECT_EQ(report.failure->step, platform::Step::Opening);
        EXPECT_EQ(report.failure->path, path);
        EXPECT_FALSE(report.failure->reason.empty());
        EXPECT_EQ(objects.GetCount(), 0u);
    }
}

// The objects' bytes live in blocks of the array; records larger than a
// block and many small ones that fill blocks must all read back byte for
// byte, and no object's bytes may move while others are added.
TEST(PC3Reader, ObjectsAcrossBlockBoundariesReadBackExactly) {
    std::vector<Bytes> records;
    for (std::size_t i = 0; i < 400; ++i) {
        // Mostly small; some larger than the small blocks; one of 3 MiB.
        const std::size_t dataBytes = i == 100 ? std::size_t{3} << 20 : i % 50 == 7 ? 5000 : (i * 37) % 300;
        // Two records in three are Programs, the one of 3 MiB (i = 100) among them; the others are
        // Setups to be skipped. Numbers run from -200 to 199, so negative ones are covered.
        records.push_back(Rec(i % 3 == 2 ? 0x9B : 0x8A, static_cast<std::int32_t>(i) - 200,
                              "Obj " + std::to_string(i), dataBytes));
    }
    const Bytes file = bank_builder::MakeBank(records);
    // With blocks of 1 byte no record fits a block, while 64 and 1000 mix records that fit with
    // others that do not.
    for (std::size_t blockSize : {std::size_t{1}, std::size_t{64}, std::size_t{1000}, std::size_t{4096},
                                  PC3ObjectArray::DefaultBlockSize}) {
        SCOPED_TRACE(blockSize);
        PC3ObjectArray objects(blockSize);
        std::vector<const std::uint8_t*> firstSeen;
        pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, objects);
        std::size_t k = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Byte 3 of a record is its type. k counts the Programs alone and so runs behind i,
            // which still gives the number and the name to expect.
            if (records[i][3] != 0x8A) continue;
            ASSERT_LT(k, objects.GetCount());
            const PC3Object& object = objects[k++];
            ASSERT_EQ(Bytes(object.data, object.data + object.length), records[i]);
            EXPECT_EQ(object.number, static_cast<std::int32_t>(i) - 200);
            EXPECT_EQ(object.name, "Obj " + std::to_string(i));
            // The name is a view into the object's own bytes, not a copy. If those bytes moved,
            // the name would point at memory no longer in use, hence the checks on addresses
            // below.
            EXPECT_EQ(object.name.data(), reinterpret_cast<const char*>(object.data) + 20);
        }
        EXPECT_EQ(k, objects.GetCount());

        // Appending more leaves the bytes already held, and the objects
        // referring to them, where they are.
        std::vector<const PC3Object*> objectsSeen;
        for (std::size_t i = 0; i < objects.GetCount(); ++i) {
            firstSeen.push_back(objects[i].data);
            objectsSeen.push_back(&objects[i]);
        }
        const std::size_t before = objects.GetCount();
        // Reading into an array that already holds objects appends to it, so the same file doubles
        // the count and object i reappears at before + i.
        pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, objects);
        ASSERT_EQ(objects.GetCount(), 2 * before);
        for (std::size_t i = 0; i < before; ++i) {
            EXPECT_EQ(objects[i].data, firstSeen[i]);
            EXPECT_EQ(&objects[i], objectsSeen[i]);
            EXPECT_EQ(0, std::memcmp(objects[i].data, objects[before + i].data, objects[i].length));
        }
    }
}

// An array read on its own and taken whole (a bank read aside) holds what
// reading straight into the array gives, into an empty array or after
// objects held already, and the array reads on after it as before.
TEST(PC3Reader, AnArrayTakenWholeHoldsWhatReadingIntoItGives) {
    std::vector<Bytes> records;
    for (std::size_t i = 0; i < 150; ++i)
        records.push_back(Rec(0x8A, static_cast<std::int32_t>(i), "Obj " + std::to_string(i), i % 40 == 3 ? 3000 : i));
    const Bytes file = bank_builder::MakeBank(records);
    const Bytes small = bank_builder::MakeBank({records[5], records[6]});
    // Copies out each object's bytes so that two arrays can be compared with one ==. It also
    // checks that the name agrees with the bytes at offset 20, which taking over another array's
    // objects must not upset.
    const auto bytes = [](const PC3ObjectArray& objects) {
        std::vector<Bytes> held;
        for (std::size_t i = 0; i < objects.GetCount(); ++i) {
            const PC3Object& object = objects[i];
            held.emplace_back(object.data, object.data + object.length);
            EXPECT_EQ(object.name, std::string_view(reinterpret_cast<const char*>(object.data) + 20, object.name.size()));
        }
        return held;
    };
    // The small bank has two records, so the arrays hold 0, 2 or 4 objects before the large one
    // comes.
    for (const std::size_t heldBefore : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
        for (const std::size_t blockSize : {std::size_t{64}, PC3ObjectArray::DefaultBlockSize}) {
            SCOPED_TRACE(testing::Message() << heldBefore << " banks before, blocks of " << blockSize);
            // straight reads everything directly and gives the expected result; taking goes
            // through the same steps but receives the large bank by AppendAll from aside.
            PC3ObjectArray straight(blockSize);
            PC3ObjectArray taking(blockSize);
            for (std::size_t bank = 0; bank < heldBefore; ++bank) {
                pc3::ReadPC3Bytes(small.data(), small.size(), pc3::ProgramObjectType, straight);
                pc3::ReadPC3Bytes(small.data(), small.size(), pc3::ProgramObjectType, taking);
            }
            // Null when nothing is held yet, in which case there is no address to compare.
            const PC3Object* first = taking.GetCount() > 0 ? &taking[0] : nullptr;
            pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, straight);
            PC3ObjectArray aside(blockSize);
            pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, aside);
            taking.AppendAll(std::move(aside));
            EXPECT_EQ(aside.GetCount(), 0u);
            if (first) {
                EXPECT_EQ(&taking[0], first);  // what was held stays where it is
            }
            // Reading on after it.
            pc3::ReadPC3Bytes(small.data(), small.size(), pc3::ProgramObjectType, straight);
            // Shows that the array can still place new objects after taking over another one's,
            // and that their order follows the order of the calls.
            pc3::ReadPC3Bytes(small.data(), small.size(), pc3::ProgramObjectType, taking);
            EXPECT_EQ(bytes(taking), bytes(straight));
        }
    }
}

// A rewound array holds the next objects as a new one would, however many
// objects and chunks it held before.
TEST(PC3Reader, ARewoundArrayHoldsTheNextObjectsAsANewOne) {
    std::vector<Bytes> records;
    for (std::size_t i = 0; i < 200; ++i) records.push_back(Rec(0x8A, static_cast<std::int32_t>(i), "Obj " + std::to_string(i), i));
    const Bytes file = bank_builder::MakeBank(records);
    for (const std::size_t heldBefore : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{200}}) {
        SCOPED_TRACE(heldBefore);
        PC3ObjectArray rewound;
        // The first heldBefore records of the same bank. Without the rewind the next read would
        // append to them, and for 65 held the array would end with 265 objects, not 200.
        const Bytes before = bank_builder::MakeBank(std::vector<Bytes>(records.begin(), records.begin() + heldBefore));
        pc3::ReadPC3Bytes(before.data(), before.size(), pc3::ProgramObjectType, rewound);
        rewound.Rewind();
        EXPECT_EQ(rewound.GetCount(), 0u);
        PC3ObjectArray fresh;
        pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, rewound);
        pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, fresh);
        ASSERT_EQ(rewound.GetCount(), fresh.GetCount());
        for (std::size_t i = 0; i < fresh.GetCount(); ++i) {
            ASSERT_EQ(rewound[i].length, fresh[i].length) << i;
            EXPECT_EQ(0, std::memcmp(rewound[i].data, fresh[i].data, fresh[i].length)) << i;
            // Names are views into the bytes, so this also shows that they refer to the new
            // objects and not to what the array held before the rewind.
            EXPECT_EQ(rewound[i].name, fresh[i].name) << i;
        }
    }
}

// Nothing refers to the file after loading: truncating it, rewriting it or
// removing it changes no object, and an export writes the bytes loaded.
TEST(PC3Reader, ChangingTheFileAfterLoadingChangesNothingLoaded) {
    const TempFolder folder;
    const std::string path = folder / "reader_changed_bank.pc3";
    const std::string exported = folder / "reader_changed_export.pc3";
    const std::vector<Bytes> records = {Rec(0x8A, 4, "Keep", 3000), Rec(0x9B, 5, "Setup", 10),
                                        Rec(0x8A, 6, "Also", 40)};
    const Bytes bank = bank_builder::MakeBank(records);
    // Each entry is an index into the loaded Programs, and its place gives the new number, counted
    // from 1. So row 1 is object 1, "Also", row 2 is blank, and row 3 is object 0, "Keep". The
    // Setup was never loaded and takes no index.
    const std::vector<std::int32_t> entries = {1, Blank, 0};
    // The two Programs exported as rows 1 and 3: their bytes, renumbered.
    const Bytes expected = bank_builder::MakeBank({Rec(0x8A, 1, "Also", 40), Rec(0x8A, 3, "Keep", 3000)});
    const struct {
        const char* what;
        void (*change)(const std::string& path, std::size_t size);
    } changes[] = {
        {"truncated", [](const std::string& p, std::size_t) { bank_builder::WriteBytes(p, Bytes(40, 0)); }},
        {"rewritten whole", [](const std::string& p, std::size_t size) { bank_builder::WriteBytes(p, Bytes(size, 0xEE)); }},
        {"overwritten in place",
         [](const std::string& p, std::size_t size) {
             // Mode "r+b" opens the existing file without emptying it, and the junk runs from byte
             // 40 exactly to the end, so the size stays the same and only the contents change.
             // Objects that still relied on the file would show the junk.
             std::FILE* f = std::fopen(p.c_str(), "r+b");
             const Bytes junk(size - 40, 0x5A);
             std::fseek(f, 40, SEEK_SET);
             std::fwrite(junk.data(), 1, junk.size(), f);
             std::fclose(f);
         }},
        {"removed", [](const std::string& p, std::size_t) { std::remove(p.c_str()); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, since the change before it destroyed the file.
        ASSERT_TRUE(bank_builder::WriteBytes(path, bank));
        PC3ObjectArray objects;
        ASSERT_TRUE(pc3::ReadPC3File(path, pc3::ProgramObjectType, objects).problems.empty());
        c.change(path, bank.size());

        ASSERT_EQ(objects.GetCount(), 2u);
        EXPECT_EQ(Bytes(objects[0].data, objects[0].data + objects[0].length), records[0]);
        EXPECT_EQ(Bytes(objects[1].data, objects[1].data + objects[1].length), records[2]);
        EXPECT_EQ(objects[0].name, "Keep");
        EXPECT_EQ(objects[1].name, "Also");
        ASSERT_FALSE(pc3::WritePC3File(exported, pc3::ProgramObjectType, entries, objects, 1));
        std::FILE* f = std::fopen(exported.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // One byte more than expected is asked for, so an export that is too long shows up as a
        // difference instead of being cut to fit.
        Bytes written(expected.size() + 1);
        written.resize(std::fread(written.data(), 1, written.size(), f));
        std::fclose(f);
        EXPECT_EQ(written, expected);
    }
    std::remove(path.c_str());
    std::remove(exported.c_str());
}

// A file cut short while it streams, after its size was taken: the reading
// fails with the reason, tells no damage, and keeps what came before. The
// buffer ends inside a record's name or inside a record's head, the two
// places where streaming must fetch more bytes.
TEST(PC3Reader, FileCutShortWhileStreamingFailsWithoutDamage) {
    const TempFolder folder;
    const std::string path = folder / "reader_cut_bank.pc3";
    std::vector<Bytes> records;
    for (int i = 0; i < 40; ++i) records.push_back(Rec(0x8A, i, std::string(300, 'N')));
    const Bytes bank = bank_builder::MakeBank(records);
    const std::size_t recordSize = records[0].size();
    // Each record is 20 + 300 + 1 + 3 = 324 bytes, so this is 36 + 3888 + 100 = 4024. The buffer
    // then holds twelve whole records and 100 bytes of the thirteenth, 80 of them name.
    const std::size_t insideName = 36 + 12 * recordSize + 100;
    // 3932 bytes: the same twelve records and 8 of the 16 bytes of the next head, too few to tell
    // its length.
    const std::size_t insideHead = 36 + 12 * recordSize + 8;

    using Reader = pc3::PC3ReadReport (*)(const std::string& path, std::size_t bufferSize,
                                          const std::function<void()>& eachProgram);
    const Reader names = [](const std::string& p, std::size_t bufferSize, const std::function<void()>& eachProgram) {
        pc3::TypeSet wanted;
        wanted.set(pc3::ProgramObjectType);
        return pc3::ReadPC3Names(p, wanted, [&](const pc3::NamePiece& piece) {
            // A name may come in several pieces; counting only the first piece counts each Program
            // once.
            if (piece.first) eachProgram();
        }, bufferSize);
    };
    const Reader objects = [](const std::string& p, std::size_t bufferSize, const std::function<void()>& eachProgram) {
        return pc3::ReadPC3FileEach(p, pc3::ProgramObjectType, [&](const PC3Object&) { eachProgram(); }, bufferSize);
    };
    const struct {
        const char* what;
        Reader read;
        std::size_t bufferSize;
    } cases[] = {
        {"names, the buffer ending inside a name", names, insideName},
        {"names, the buffer ending inside a head", names, insideHead},
        {"objects one at a time", objects, insideName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bank_builder::WriteBytes(path, bank));
        std::size_t taken = 0;
        bool cut = false;
        const pc3::PC3ReadReport report = c.read(path, c.bufferSize, [&] {
            // The cut comes at the first Program, when the buffer is already filled. The file
            // shrinks to 100 bytes, far short of where the next fetch starts, so the Programs
            // still to come can only be those in the buffer.
            if (taken++ == 0) cut = bank_builder::WriteBytes(path, Bytes(bank.begin(), bank.begin() + 100));
        });
#ifdef _WIN32
        // Skipping ends the whole test, not just this case.
        if (!cut) GTEST_SKIP() << "the file cannot be cut while it is open for reading";
#endif
        ASSERT_TRUE(cut);
        ASSERT_TRUE(report.failure);
        EXPECT_EQ(report.failure->reason, "the file got shorter while it was read");
        EXPECT_EQ(report.failure->path, path);
        EXPECT_TRUE(report.problems.empty());
        // The thirteenth record must not count even where part of its name was already in the
        // buffer: nothing of a name is handed over before the fetch that fails.
        EXPECT_EQ(taken, 12u);  // the records the buffer held whole before the cut
    }
}
