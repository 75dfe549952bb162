// The reader on arbitrary bytes. Input byte 0 chooses the kind of object
// wanted (bit 0: Programs or Setups) and the file reader's buffer size (the
// other bits); the rest is the file. Checked on every input:
//   - the scan moves forward: problem offsets increase, and the objects are
//     exactly the wanted records met by walking the file from offset 36 by
//     the length fields, each whole inside the file, in order, disjoint;
//   - nothing is allocated beyond the bytes of the file (the objects'
//     lengths add up to at most its size);
//   - each object's number, length and bytes are those of its record, and
//     its name lies inside the record at offset 20;
//   - the file reader, through a small buffer, reads exactly what the
//     in-memory reader reads.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "object_kind.h"
#include "pc3_format.h"
#include "pc3_reader.h"

namespace {

// Where each wanted record starts, found by the plainest walk of the file.
std::vector<std::size_t> WantedRecordOffsets(const std::uint8_t* file, std::size_t size, std::uint8_t type) {
    std::vector<std::size_t> offsets;
    if (size < pc3::HeaderSize || pc3::LoadBigEndian(file) != pc3::MagicWord) return offsets;
    std::size_t offset = pc3::HeaderSize;
    while (size - offset >= pc3::RecordHeadSize) {
        const auto length = static_cast<std::int32_t>(pc3::LoadBigEndian(file + offset + pc3::LengthOffset));
        if (length < static_cast<std::int32_t>(pc3::RecordHeadSize)) break;
        if (static_cast<std::size_t>(length) > size - offset) break;
        if (file[offset + pc3::TypeByteOffset] == type) offsets.push_back(offset);
        offset += static_cast<std::size_t>(length);
    }
    return offsets;
}

void CheckObjects(const std::uint8_t* file, std::size_t size, std::uint8_t type, const pc3::PC3ObjectArray& objects) {
    const std::vector<std::size_t> offsets = WantedRecordOffsets(file, size, type);
    FUZZ_CHECK(objects.GetCount() == offsets.size());
    std::size_t end = pc3::HeaderSize;
    std::size_t total = 0;
    for (std::size_t i = 0; i < objects.GetCount(); ++i) {
        const pc3::PC3Object& object = objects[i];
        const std::size_t offset = offsets[i];
        FUZZ_CHECK(offset >= end);
        FUZZ_CHECK(object.length >= static_cast<std::int32_t>(pc3::RecordHeadSize));
        const auto length = static_cast<std::size_t>(object.length);
        FUZZ_CHECK(length <= size - offset);
        end = offset + length;
        total += length;
        FUZZ_CHECK(object.data != nullptr);
        FUZZ_CHECK(std::memcmp(object.data, file + offset, length) == 0);
        FUZZ_CHECK(pc3::LoadBigEndian(file + offset + pc3::LengthOffset) == length);
        FUZZ_CHECK(object.number ==
                   static_cast<std::int32_t>(pc3::LoadBigEndian(file + offset + pc3::NumberOffset)));

        const std::size_t room = length > pc3::NameOffset ? length - pc3::NameOffset : 0;
        const std::string_view name = object.name;
        FUZZ_CHECK(name.size() <= room);
        FUZZ_CHECK(std::memcmp(name.data(), file + offset + pc3::NameOffset, name.size()) == 0);
        FUZZ_CHECK(name.find('\0') == std::string_view::npos);
        // The name ends at its zero byte, or at the record's end.
        FUZZ_CHECK(name.size() == room || file[offset + pc3::NameOffset + name.size()] == 0);
    }
    FUZZ_CHECK(total <= size);
}

void CheckReport(const pc3::PC3ReadReport& report, std::size_t size) {
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        const pc3::ReadProblem& problem = report.problems[i];
        FUZZ_CHECK(problem.offset <= size);
        if (i > 0) FUZZ_CHECK(problem.offset > report.problems[i - 1].offset);
        // Only a name without its zero byte lets the scan go on.
        if (i + 1 < report.problems.size()) FUZZ_CHECK(problem.cause == pc3::ReadProblemCause::NameUnterminated);
    }
}

// The same bytes as a file, in memory, so that no disk is involved.
std::string AsFile(const std::uint8_t* file, std::size_t size) {
    static const int fd = memfd_create("reader_fuzz", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(ftruncate(fd, 0) == 0);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(fd, file + written, size - written, static_cast<off_t>(written));
        FUZZ_CHECK(n > 0);
        written += static_cast<std::size_t>(n);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

void CheckSameRead(const pc3::PC3ObjectArray& expected, const pc3::PC3ReadReport& expectedReport,
                   const pc3::PC3ObjectArray& got, const pc3::PC3ReadReport& report) {
    FUZZ_CHECK(!report.failure);
    FUZZ_CHECK(got.GetCount() == expected.GetCount());
    for (std::size_t i = 0; i < got.GetCount(); ++i) {
        FUZZ_CHECK(got[i].length == expected[i].length);
        FUZZ_CHECK(std::memcmp(got[i].data, expected[i].data, static_cast<std::size_t>(got[i].length)) == 0);
        FUZZ_CHECK(got[i].name == expected[i].name);
        FUZZ_CHECK(got[i].number == expected[i].number);
    }
    FUZZ_CHECK(report.problems.size() == expectedReport.problems.size());
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        FUZZ_CHECK(report.problems[i].offset == expectedReport.problems[i].offset);
        FUZZ_CHECK(report.problems[i].cause == expectedReport.problems[i].cause);
    }
    FUZZ_CHECK(report.magic == expectedReport.magic);
    FUZZ_CHECK(report.recordsByType == expectedReport.recordsByType);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t type = pc3::TypeByte(data[0] & 1 ? pc3::ObjectKind::Setups : pc3::ObjectKind::Programs);
    const std::size_t bufferSize = pc3::RecordHeadSize + (data[0] >> 1);
    const std::uint8_t* file = data + 1;
    const std::size_t fileSize = size - 1;

    pc3::PC3ObjectArray objects;
    const pc3::PC3ReadReport report = pc3::ReadPC3Bytes(file, fileSize, type, objects);
    FUZZ_CHECK(!report.failure);
    CheckReport(report, fileSize);
    CheckObjects(file, fileSize, type, objects);

    pc3::PC3ObjectArray fromFile;
    const pc3::PC3ReadReport fileReport = pc3::ReadPC3File(AsFile(file, fileSize), type, fromFile, bufferSize);
    CheckSameRead(objects, report, fromFile, fileReport);
    return 0;
}
