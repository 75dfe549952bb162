/*
 * Builds a PC3 file from numbered object entries in a temporary file, and puts it in the target's
 * place only after it has been compared with what was meant. All entries and the total length are
 * checked first, because the header states the length before any record is written. The length sum
 * and the record loop must therefore treat entries alike: one below 0 adds no bytes, and an object
 * named twice counts twice. Every early return leaves before Replace.
 */
#include "pc3_writer.h"

#include <algorithm>

#include "atomic_file.h"
#include "byte_source.h"
#include "export_check.h"
#include "pc3_format.h"
#include "pc3_reader.h"

namespace pc3 {

namespace {

// The header, and the closing word after the last record.
constexpr std::uint64_t FileOverhead = HeaderSize + ClosingWordSize;
// The type word and the number, written in place of a record's first bytes.
constexpr std::size_t RewrittenRecordBytes = 8;

// The bounds test comes first, so the later tests never index outside the array. The length test
// protects the subtraction when the record is written: a length of 5 minus 8 would wrap to a huge
// size.
bool IndexesObject(std::int32_t entry, const PC3ObjectArray& objects) {
    return static_cast<std::size_t>(entry) < objects.GetCount() &&
           objects[static_cast<std::size_t>(entry)].length >= static_cast<std::int32_t>(RewrittenRecordBytes) &&
           objects[static_cast<std::size_t>(entry)].data != nullptr;
}

}  // namespace

void WriteBigEndianWords(platform::files::ByteSink& sink, std::uint32_t value) {
    std::uint8_t word[4];
    StoreBigEndian(word, value);
    sink.Write(word, sizeof word);
}

std::uint64_t ExportFileLength(const ExportParts& parts) {
    std::uint64_t total = FileOverhead;
    for (const ExportPart& part : parts) {
        for (const std::int32_t entry : part.entries) {
            // Entries are not bounds-checked here, so they must be valid already. The 64-bit sum
            // keeps a total beyond the header's limit visible instead of wrapping. Lengths 100 and
            // 60 with entries {0, -1, 1, 0} add 100 + 60 + 100 = 260 to the overhead.
            if (entry >= 0) total += static_cast<std::uint64_t>(part.objects[static_cast<std::size_t>(entry)].length);
        }
    }
    return total;
}

std::uint64_t ExportFileLength(const std::vector<std::int32_t>& entries, const PC3ObjectArray& objects) {
    // The type byte 0 is arbitrary, as the length does not depend on it.
    return ExportFileLength({{0, entries, objects}});
}

platform::MaybeFailure WritePC3File(const std::string& path, std::uint8_t typeByte,
                                    const std::vector<std::int32_t>& entries, const PC3ObjectArray& objects,
                                    std::int32_t firstSlotNumber, const ReadBackHook& beforeReadBack,
                                    const ReplaceCheck& beforeReplace) {
    return WritePC3File(path, {{typeByte, entries, objects}}, firstSlotNumber, beforeReadBack, beforeReplace);
}

platform::MaybeFailure WritePC3File(const std::string& path, const ExportParts& parts, std::int32_t firstSlotNumber,
                                    const ReadBackHook& beforeReadBack, const ReplaceCheck& beforeReplace) {
    const auto refused = [&](std::string reason) {
        return platform::Failure{platform::Step::Preparing, path, std::move(reason), 0};
    };
    // Must precede ExportFileLength, which indexes the objects unchecked.
    for (const ExportPart& part : parts) {
        for (std::size_t row = 0; row < part.entries.size(); ++row) {
            if (part.entries[row] >= 0 && !IndexesObject(part.entries[row], part.objects))
                return refused("row " + std::to_string(row) + " names no loaded object");
        }
    }
    const std::uint64_t fileLength = ExportFileLength(parts);
    // 2147483647 bytes still pass and one more is refused, so the cast to 32 bits for the header
    // loses nothing.
    if (fileLength > MaxExportFileLength) return refused("the file would be larger than the 2 GiB its header can state");

    // No larger than the file: a small export costs no megabyte of buffer.
    platform::files::AtomicFile file(
        static_cast<std::size_t>(std::min<std::uint64_t>(fileLength, platform::files::DefaultWriteBufferSize)));
    if (platform::MaybeFailure failure = file.Open(path)) return failure;

    const auto header = ExportHeader(static_cast<std::uint32_t>(fileLength));
    file.Write(header.data(), header.size());

    for (const ExportPart& part : parts) {
        for (std::size_t row = 0; row < part.entries.size(); ++row) {
            if (part.entries[row] < 0) continue;  // writes nothing, but uses up its number
            const PC3Object& object = part.objects[static_cast<std::size_t>(part.entries[row])];
            std::uint8_t rewritten[RewrittenRecordBytes];
            // Widening the type byte to a word yields the three leading zero bytes.
            StoreBigEndian(rewritten, part.typeByte);
            // Rows count from 0 again in each part, blanks included: with firstSlotNumber 1,
            // entries {4, -1, 2} get numbers 1 and 3. The sum is unsigned, so it wraps rather than
            // overflowing a signed value.
            StoreBigEndian(rewritten + 4, static_cast<std::uint32_t>(row) + static_cast<std::uint32_t>(firstSlotNumber));
            file.Write(rewritten, sizeof rewritten);
            // Everything from byte 8 on, the length field included, is copied unchanged. The
            // loaded object is not modified, so several rows may name it.
            file.Write(object.data + RewrittenRecordBytes,
                       static_cast<std::size_t>(object.length) - RewrittenRecordBytes);
        }
    }
    // A scan takes four zero bytes at the end as the close of the file; without them it would
    // simply end at the last record.
    WriteBigEndianWords(file, 0);

    // Has to come before the hook and the read-back, which see the file through its path and not
    // what is still buffered.
    if (platform::MaybeFailure failure = file.Finish()) return failure;
    if (beforeReadBack) beforeReadBack(file.TemporaryPath());
    {
        // Opened while the file is still its owner's to read, and read back
        // while the disk syncs it.
        FileSource written(file.TemporaryPath(), PassingBufferSize);
        if (platform::MaybeFailure failure = file.StartSync()) return failure;
        // The temporary file goes with `file` unless it is the same as meant.
        if (platform::MaybeFailure difference =
                FirstExportDifference(written, parts, firstSlotNumber, fileLength)) {
            // The comparison ran on the temporary file, but the caller knows only the target.
            difference->path = path;
            return difference;
        }
    }
    if (beforeReplace) {
        if (platform::MaybeFailure refusal = beforeReplace()) return refusal;
    }
    return file.Replace();
}

}  // namespace pc3
