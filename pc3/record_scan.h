// The one walk over a file's records, as templates: the reader's functions
// are made of it, and a caller whose step for each record must cost no call
// (list, on every object of a large bank) runs it with its own step inlined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "byte_source.h"
#include "pc3_format.h"
#include "pc3_reader.h"

namespace pc3 {

namespace scan {

inline bool IsClosingWord(const std::uint8_t* tail, std::size_t size) {
    return size == ClosingWordSize && LoadBigEndian(tail) == 0;
}

// Walks the records once, counting them by type. Nearly every record lies
// whole in the source's buffer: the run of such records there is walked in
// memory, asking the source nothing, and each whose type `isWanted` accepts
// goes to `takeWhole(head, length, offset)`, which must not use the source.
// Any other wanted record goes to `take(source, head, length, offset)`, with
// the source standing at its head, the whole record known to exist and its
// head bytes in memory at `head` until the first call on the source; `take`
// reads or passes over the record and returns false to stop. Outside the
// runs every step asks first how many bytes exist, so a pipe is read exactly
// as a file of the same bytes. A read failure ends the walk without a
// problem: the source keeps it.
template <typename Source, typename IsWanted, typename TakeWhole, typename Take>
[[gnu::flatten]] void Scan(Source& source, IsWanted&& isWanted, TakeWhole&& takeWhole, Take&& take,
                           PC3ReadReport& report) {
    std::uint8_t start[HeaderSize] = {};
    // Damage is told only where the bytes really end, not where a read failed.
    const auto damage = [&](std::uint64_t offset, ReadProblemCause cause) {
        if (!source.Failed()) report.problems.push_back({offset, cause});
    };

    const auto magicLength = static_cast<std::size_t>(source.Available(4));
    if (!source.Read(start, magicLength)) return;
    report.magic.assign(reinterpret_cast<const char*>(start), magicLength);
    if (magicLength < 4 || LoadBigEndian(start) != MagicWord) {
        damage(0, ReadProblemCause::NotPC3);
        return;
    }
    if (source.Available(HeaderSize - 4) < HeaderSize - 4) {
        damage(0, ReadProblemCause::TruncatedHeader);
        return;
    }
    if (!source.Skip(HeaderSize - 4)) return;

    for (;;) {
        const std::uint8_t* const run = source.Next();
        const std::size_t buffered = source.Buffered();
        const std::uint64_t runOffset = source.Offset();
        std::size_t passed = 0;  // bytes of whole records in the run
        while (buffered - passed >= RecordHeadSize) {
            const std::uint8_t* head = run + passed;
            const auto length = static_cast<std::int32_t>(LoadBigEndian(head + LengthOffset));
            if (length < static_cast<std::int32_t>(RecordHeadSize) ||
                static_cast<std::uint32_t>(length) > buffered - passed)
                break;  // damage, or a record the buffer does not hold whole: see below
            const std::uint8_t type = head[TypeByteOffset];
            report.recordsByType.Count(type);
            if (isWanted(type)) takeWhole(head, static_cast<std::uint32_t>(length), runOffset + passed);
            passed += static_cast<std::uint32_t>(length);
        }
        source.Skip(passed);  // in memory: cannot fail

        const std::uint64_t offset = source.Offset();
        const auto headSize = static_cast<std::size_t>(source.Available(RecordHeadSize));
        if (source.Failed()) return;
        if (headSize == 0) return;
        if (headSize < RecordHeadSize) {
            if (!source.Read(start, headSize)) return;
            if (!IsClosingWord(start, headSize)) damage(offset, ReadProblemCause::TruncatedHead);
            return;
        }
        if (source.Ahead(RecordHeadSize) < RecordHeadSize) return;  // a read failure
        const std::uint8_t* head = source.Next();
        // Read as signed: a length of 0x80000000 or more is negative, so below 16.
        const auto length = static_cast<std::int32_t>(LoadBigEndian(head + LengthOffset));
        if (length < static_cast<std::int32_t>(RecordHeadSize)) {
            damage(offset, ReadProblemCause::LengthBelow16);
            return;
        }
        const std::uint8_t type = head[TypeByteOffset];
        if (source.Available(static_cast<std::uint32_t>(length)) < static_cast<std::uint32_t>(length)) {
            damage(offset, ReadProblemCause::RecordPastEnd);
            return;
        }

        report.recordsByType.Count(type);
        if (!isWanted(type)) {
            if (!source.Skip(static_cast<std::uint32_t>(length))) return;
            continue;
        }
        if (!take(source, source.Next(), static_cast<std::uint32_t>(length), offset)) return;
    }
}

// Passes a record whose name may run past the source's buffer, handing the
// name to `take` in pieces straight from the source's memory. False on a
// read failure. Kept out of line, so that the usual case stays small
// enough to be inlined into the scan.
template <typename Source, typename Take>
[[gnu::noinline]] bool StreamNameInPieces(Source& source, NamePiece& piece, std::uint32_t length, std::uint64_t offset,
                        Take&& take, PC3ReadReport& report) {
    std::uint64_t left = length;  // bytes of the record not yet passed
    bool ended = false;           // the name's zero byte was found
    if (left > NameOffset) {
        if (!source.Skip(NameOffset)) return false;
        left -= NameOffset;
        while (left > 0 && !ended) {
            const std::size_t count = source.Ahead(left);
            if (count == 0) return false;
            const char* bytes = reinterpret_cast<const char*>(source.Next());
            const void* zero = std::memchr(bytes, 0, count);
            ended = zero != nullptr;
            const std::size_t nameBytes = ended ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : count;
            // Past the zero byte the record is passed over, not looked at.
            const std::size_t used = ended ? nameBytes + 1 : count;
            left -= used;
            piece.bytes = std::string_view(bytes, nameBytes);
            piece.last = ended || left == 0;
            take(piece);
            piece.first = false;
            if (!source.Skip(used)) return false;
        }
    } else {
        piece.last = true;  // too short for a name: an empty one
        take(piece);
    }
    if (!ended) report.problems.push_back({offset, ReadProblemCause::NameUnterminated});
    return source.Skip(left);
}

// Hands the name of a record that lies whole in memory to `take`, in one piece.
template <typename Take>
void TakeWholeName(const std::uint8_t* head, std::uint32_t length, std::uint64_t offset, Take&& take,
                   PC3ReadReport& report) {
    NamePiece piece{head[TypeByteOffset], static_cast<std::int32_t>(LoadBigEndian(head + NumberOffset)), {}, true, true};
    const void* zero = nullptr;
    if (length > NameOffset) {  // else too short for a name: an empty one
        const char* name = reinterpret_cast<const char*>(head + NameOffset);
        zero = std::memchr(name, 0, length - NameOffset);
        piece.bytes = std::string_view(
            name, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - name) : length - NameOffset);
    }
    if (!zero) report.problems.push_back({offset, ReadProblemCause::NameUnterminated});
    take(piece);
}

// Passes a record, handing its name to `take` straight from the source's
// memory: in one piece when the whole record is in memory. False on a read
// failure.
template <typename Source, typename Take>
bool StreamName(Source& source, const std::uint8_t* head, std::uint32_t length, std::uint64_t offset,
                Take&& take, PC3ReadReport& report) {
    if (source.Buffered() >= length) {
        TakeWholeName(head, length, offset, take, report);
        return source.Skip(length);
    }
    NamePiece piece{head[TypeByteOffset], static_cast<std::int32_t>(LoadBigEndian(head + NumberOffset)), {}, true, false};
    return StreamNameInPieces(source, piece, length, offset, take, report);
}

// Runs `scan` over a file opened through one buffer.
template <typename ScanWith>
PC3ReadReport ScanSource(FileSource& source, ScanWith&& scan) {
    PC3ReadReport report;
    if (source.IsOpen()) scan(source, report);
    report.failure = source.Failed();
    return report;
}

template <typename ScanWith>
PC3ReadReport ScanFile(const std::string& path, std::size_t bufferSize, ScanWith&& scan,
                       platform::files::FileKinds kinds = platform::files::FileKinds::Any) {
    FileSource source(path, bufferSize, kinds);
    return ScanSource(source, scan);
}

}  // namespace scan

// ReadPC3Names with the step `take(const NamePiece&)` inlined into the walk.
template <typename Take>
PC3ReadReport ReadPC3NamesWith(const std::string& path, const TypeSet& wantedTypes, Take&& take,
                               std::size_t bufferSize = DefaultReadBufferSize) {
    // One byte a type, not one bit: asked for each record of the file.
    bool wanted[256] = {};
    for (std::size_t type = 0; type < wantedTypes.size(); ++type) wanted[type] = wantedTypes[type];
    return scan::ScanFile(path, bufferSize, [&](FileSource& source, PC3ReadReport& report) {
        scan::Scan(
            source, [&](std::uint8_t type) { return wanted[type]; },
            [&](const std::uint8_t* head, std::uint32_t length, std::uint64_t offset) {
                scan::TakeWholeName(head, length, offset, take, report);
            },
            [&](FileSource& from, const std::uint8_t* head, std::uint32_t length, std::uint64_t offset) {
                return scan::StreamName(from, head, length, offset, take, report);
            },
            report);
    });
}

}  // namespace pc3
