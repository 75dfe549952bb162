#include "export_check.h"

#include <cstring>

#include "byte_source.h"
#include "pc3_reader.h"

namespace pc3 {

std::array<std::uint8_t, HeaderSize> ExportHeader(std::uint32_t fileLength) {
    std::array<std::uint8_t, HeaderSize> header{};
    StoreBigEndian(header.data(), MagicWord);
    StoreBigEndian(header.data() + 8, fileLength);
    StoreBigEndian(header.data() + 32, static_cast<std::uint32_t>(HeaderSize) - fileLength);  // 36 - T, negative
    return header;
}

platform::MaybeFailure FirstExportDifference(FileSource& written, const ExportParts& parts,
                                             std::int32_t firstSlotNumber, std::uint64_t fileLength) {
    const auto failed = [&](std::string reason, int code = 0) {
        return platform::Failure{platform::Step::ReadingBack, {}, std::move(reason), code};
    };
    const auto differs = [&](const std::string& what) { return failed(what + " differs from what was written"); };
    const auto readFailure = [&](const platform::MaybeFailure& failure) {
        return failed(failure ? failure->reason : "the file could not be read", failure ? failure->code : 0);
    };
    if (!written.IsOpen()) return readFailure(written.Failed());
    if (written.Size() != fileLength) return differs("its length");
    // The header is looked at where it lies; the records are read from the start.
    const auto header = ExportHeader(static_cast<std::uint32_t>(fileLength));
    if (written.Ahead(header.size()) != header.size()) return readFailure(written.Failed());
    if (std::memcmp(written.Next(), header.data(), header.size()) != 0) return differs("the file header");

    // Each record read back is compared with the row it was written for and
    // then dropped, so the check needs the memory of one record at a time.
    std::size_t part = 0;  // the part and row the next record read back belongs to
    std::size_t row = 0;
    // Steps over blank rows and finished parts to the next row written, if any.
    const auto nextWritten = [&]() {
        while (part < parts.size()) {
            const std::vector<std::int32_t>& entries = parts[part].entries;
            while (row < entries.size() && entries[row] < 0) ++row;
            if (row < entries.size()) return true;
            ++part;
            row = 0;
        }
        return false;
    };
    platform::MaybeFailure difference;
    const auto compare = [&](const PC3Object& got) {
        if (difference) return;
        if (!nextWritten()) {
            difference = failed("it holds more records than were written");
            return;
        }
        const ExportPart& meantPart = parts[part];
        const PC3Object& meant = meantPart.objects[static_cast<std::size_t>(meantPart.entries[row])];
        std::uint8_t rewritten[8];
        StoreBigEndian(rewritten, meantPart.typeByte);
        StoreBigEndian(rewritten + 4, static_cast<std::uint32_t>(row) + static_cast<std::uint32_t>(firstSlotNumber));
        if (got.length != meant.length || std::memcmp(got.data, rewritten, sizeof rewritten) != 0 ||
            std::memcmp(got.data + 8, meant.data + 8, static_cast<std::size_t>(meant.length) - 8) != 0)
            difference = differs("the record of row " + std::to_string(row + 1));
        ++row;
    };
    TypeSet types;
    for (const ExportPart& each : parts) types.set(each.typeByte);
    const PC3ReadReport report = ReadPC3FileEach(written, types, compare);
    if (report.failure) return readFailure(report.failure);
    // A name without its ending zero byte is the source object's own and is
    // written as it is; anything else that stopped the reading is damage.
    for (const ReadProblem& problem : report.problems) {
        if (problem.cause != ReadProblemCause::NameUnterminated)
            return failed("damaged at byte " + std::to_string(problem.offset) + ": " + DescribeCause(problem.cause));
    }
    if (difference) return difference;
    if (nextWritten()) return failed("records are missing");
    return std::nullopt;
}

}  // namespace pc3
