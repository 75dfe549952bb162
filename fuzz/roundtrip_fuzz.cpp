// Read, export, read back. Input byte 0 chooses the kind (bit 0: Programs or
// Setups) and where blank slots go (bits 1 to 7); the rest is the source file.
// Every object read is exported in order, with blank slots mixed in; reading
// the export back must give the same objects, numbered by their rows (from 1,
// with a gap for each blank), each record's bytes from offset 8 on unchanged,
// its type word 00 00 00 and the type byte, in a file whose header states
// its length and which ends with the closing word.
// The export runs on the simulated disk, in memory: no real file, no real
// sync, and the disk tells whether anything but the target is left behind.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "object_kind.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"
#include "simulated_disk.h"

namespace {

// An entry below 0 writes nothing but uses up its number: a blank slot.
constexpr std::int32_t Blank = -1;

const std::string Folder = "/banks";
const std::string Target = "/banks/EXPORT.PC3";

// Every object once, in order; a blank before object i when bit 1 + i % 7 of
// `control` is set, and one at the end when bit 1 is.
std::vector<std::int32_t> OrderWithBlanks(std::size_t objects, std::uint8_t control) {
    std::vector<std::int32_t> entries;
    for (std::size_t i = 0; i < objects; ++i) {
        if ((control >> (1 + i % 7)) & 1) entries.push_back(Blank);
        entries.push_back(static_cast<std::int32_t>(i));
    }
    if ((control >> 1) & 1) entries.push_back(Blank);
    return entries;
}

std::size_t UnterminatedNames(const pc3::PC3ReadReport& report) {
    std::size_t count = 0;
    for (const pc3::ReadProblem& problem : report.problems)
        count += problem.cause == pc3::ReadProblemCause::NameUnterminated;
    return count;
}

void CheckHeaderAndEnd(const std::vector<std::uint8_t>& file) {
    const std::uint32_t length = static_cast<std::uint32_t>(file.size());
    FUZZ_CHECK(file.size() >= pc3::HeaderSize + pc3::ClosingWordSize);
    FUZZ_CHECK(pc3::LoadBigEndian(file.data()) == pc3::MagicWord);
    FUZZ_CHECK(pc3::LoadBigEndian(file.data() + 4) == 0);
    FUZZ_CHECK(pc3::LoadBigEndian(file.data() + 8) == length);
    for (std::size_t offset = 12; offset < 32; offset += 4) FUZZ_CHECK(pc3::LoadBigEndian(file.data() + offset) == 0);
    FUZZ_CHECK(pc3::LoadBigEndian(file.data() + 32) == 36u - length);
    FUZZ_CHECK(pc3::LoadBigEndian(file.data() + file.size() - pc3::ClosingWordSize) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t control = data[0];
    const std::uint8_t type = pc3::TypeByte(control & 1 ? pc3::ObjectKind::Setups : pc3::ObjectKind::Programs);

    pc3::PC3ObjectArray source;
    const pc3::PC3ReadReport sourceReport = pc3::ReadPC3Bytes(data + 1, size - 1, type, source);
    const std::vector<std::int32_t> entries = OrderWithBlanks(source.GetCount(), control);

    simulated_disk::Reset();
    simulated_disk::MakeFolder(Folder);
    FUZZ_CHECK(!pc3::WritePC3File(Target, type, entries, source, 1));
    FUZZ_CHECK(simulated_disk::State().folders.at(Folder).names.size() == 1);
    const std::vector<std::uint8_t> file = simulated_disk::FileBytes(Target).value();
    FUZZ_CHECK(file.size() == pc3::ExportFileLength(entries, source));
    CheckHeaderAndEnd(file);

    pc3::PC3ObjectArray back;
    const pc3::PC3ReadReport report = pc3::ReadPC3Bytes(file.data(), file.size(), type, back);
    // Nothing stops the scan; a name without its zero byte is reported again
    // for the same objects, which are written once each.
    for (const pc3::ReadProblem& problem : report.problems)
        FUZZ_CHECK(problem.cause == pc3::ReadProblemCause::NameUnterminated);
    FUZZ_CHECK(report.problems.size() == UnterminatedNames(sourceReport));
    FUZZ_CHECK(back.GetCount() == source.GetCount());
    FUZZ_CHECK(report.recordsByType[type] == back.GetCount());
    std::size_t k = 0;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row] == Blank) continue;
        const pc3::PC3Object& original = source[static_cast<std::size_t>(entries[row])];
        const pc3::PC3Object& written = back[k++];
        FUZZ_CHECK(written.number == static_cast<std::int32_t>(row + 1));
        FUZZ_CHECK(written.length == original.length);
        FUZZ_CHECK(pc3::LoadBigEndian(written.data) == type);
        const auto rest = static_cast<std::size_t>(original.length) - 8;
        FUZZ_CHECK(std::memcmp(written.data + 8, original.data + 8, rest) == 0);
        FUZZ_CHECK(written.name == original.name);
    }
    return 0;
}
