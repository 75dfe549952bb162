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

std::string FirstExportDifference(const std::string& path, std::uint8_t typeByte,
                                  const std::vector<std::int32_t>& entries, const PC3ObjectArray& objects,
                                  std::int32_t firstSlotNumber, std::uint64_t fileLength) {
    const std::string differs = "the file read back differs from what was written: ";
    {
        FileSource file(path, HeaderSize);
        if (!file.IsOpen()) return "the written file cannot be read back: " + file.OpenError();
        if (file.Size() != fileLength) return differs + "its length";
        std::array<std::uint8_t, HeaderSize> header{};
        if (!file.Read(header.data(), header.size())) return "the written file cannot be read back";
        if (header != ExportHeader(static_cast<std::uint32_t>(fileLength))) return differs + "the file header";
    }

    // Each record read back is compared with the row it was written for and
    // then dropped, so the check needs the memory of one record at a time.
    std::size_t row = 0;  // the row the next record read back belongs to
    std::string difference;
    const auto compare = [&](const PC3Object& got) {
        while (row < entries.size() && entries[row] == BlankSlot) ++row;
        if (!difference.empty()) return;
        if (row == entries.size()) {
            difference = differs + "it holds more records";
            return;
        }
        const PC3Object& meant = objects[static_cast<std::size_t>(entries[row])];
        std::uint8_t rewritten[8];
        StoreBigEndian(rewritten, typeByte);
        StoreBigEndian(rewritten + 4, static_cast<std::uint32_t>(row) + static_cast<std::uint32_t>(firstSlotNumber));
        if (got.length != meant.length || std::memcmp(got.data, rewritten, sizeof rewritten) != 0 ||
            std::memcmp(got.data + 8, meant.data + 8, static_cast<std::size_t>(meant.length) - 8) != 0)
            difference = differs + "the record of row " + std::to_string(row + 1);
        ++row;
    };
    const PC3ReadReport report = ReadPC3FileEach(path, typeByte, compare);
    if (!report.opened) return "the written file cannot be read back: " + report.openError;
    // A name without its ending zero byte is the source object's own and is
    // written as it is; anything else that stopped the reading is damage.
    for (const ReadProblem& problem : report.problems) {
        if (problem.cause != ReadProblemCause::NameUnterminated)
            return differs + "at byte " + std::to_string(problem.offset) + ", " + DescribeCause(problem.cause);
    }
    if (!difference.empty()) return difference;
    while (row < entries.size() && entries[row] == BlankSlot) ++row;
    if (row != entries.size()) return differs + "records are missing";
    return {};
}

}  // namespace pc3
