/*
 * Turns the records of a PC3 file, or of bytes in memory, into objects that are collected in
 * arrays or handed to a callback. The reading functions share the walk in record_scan.h and tell
 * it which type bytes are wanted and what to do with a wanted record. Such a record arrives either
 * as bytes already lying in the source's buffer, or with the source standing at its head, in which
 * case the callback must consume exactly that record. Counts, problems and any failure gather in
 * one PC3ReadReport.
 */
#include "pc3_reader.h"

#include <algorithm>
#include <cstring>

#include "byte_source.h"
#include "pc3_format.h"
#include "record_scan.h"

namespace pc3 {

const char* DescribeCause(ReadProblemCause cause) {
    switch (cause) {
        case ReadProblemCause::NotPC3: return "not a PC3 file: it does not begin with COOL";
        case ReadProblemCause::TruncatedHeader: return "the file header is cut short";
        case ReadProblemCause::TruncatedHead: return "a truncated record head";
        case ReadProblemCause::LengthBelow16: return "a record length below 16";
        case ReadProblemCause::RecordPastEnd: return "a record running past the end of the file";
        case ReadProblemCause::NameUnterminated: return "a name without its ending zero byte";
    }
    // Reached only by a value that is none of the enumerators, since each case above returns.
    return "unknown damage";
}

namespace {

using scan::Scan;
using scan::ScanFile;
using scan::ScanSource;

void NoteUnterminatedName(const PC3Object& object, std::uint64_t offset, PC3ReadReport& report) {
    // The name and its zero byte must both fit. With a 10-byte name, a record of NameOffset + 11
    // bytes passes and one of NameOffset + 10 is reported; a record too short for any name is
    // reported too.
    if (NameOffset + object.name.size() >= static_cast<std::size_t>(object.length))
        report.problems.push_back({offset, ReadProblemCause::NameUnterminated});
}

// Takes in one wanted record, straight into the array's storage; its bytes
// are known to exist. False on a read failure.
template <typename Source>
bool ReadObject(Source& source, std::uint32_t length, std::uint64_t offset, PC3ObjectArray& into,
                PC3ReadReport& report) {
    // Room is asked while the source still stands at the record's head, so the bytes to come
    // include this record. AddWritten follows only a complete read, so a failed one adds no
    // object.
    std::uint8_t* bytes = into.Room(length, static_cast<std::size_t>(source.BytesToCome()));
    if (!source.Read(bytes, length)) return false;
    NoteUnterminatedName(into.AddWritten(length), offset, report);
    return true;
}

// Reads each wanted record whole into the array `intoFor(type)` gives for
// its type, or none for a type not wanted.
template <typename Source, typename IntoFor>
void ScanObjects(Source& source, IntoFor&& intoFor, PC3ReadReport& report) {
    Scan(
        source, [&](std::uint8_t type) { return intoFor(type) != nullptr; },
        [&](const std::uint8_t* head, std::uint32_t length, std::uint64_t offset) {
            // The source stands at the start of the run that holds the record.
            const std::uint64_t toCome = source.BytesToCome() - (offset - source.Offset());
            // Not null, because the walk brings only types for which intoFor gave an array;
            // intoFor must therefore answer the same each time it is asked.
            PC3ObjectArray& into = *intoFor(head[TypeByteOffset]);
            // With a run starting at offset 36 and 1000 bytes to come, a record at offset 136 gets
            // 1000 - 100 = 900, as if the source stood at it.
            std::uint8_t* bytes = into.Room(length, static_cast<std::size_t>(toCome));
            std::memcpy(bytes, head, length);
            NoteUnterminatedName(into.AddWritten(length), offset, report);
        },
        [&](Source& from, const std::uint8_t* head, std::uint32_t length, std::uint64_t offset) {
            // The type byte is looked up before ReadObject is entered; its first call on the
            // source may invalidate `head`.
            return ReadObject(from, length, offset, *intoFor(head[TypeByteOffset]), report);
        },
        report);
}

// The array for one wanted type.
auto OneType(std::uint8_t wantedType, PC3ObjectArray& into) {
    return [wantedType, &into](std::uint8_t type) { return type == wantedType ? &into : nullptr; };
}

}  // namespace

PC3ReadReport ReadPC3File(const std::string& path, std::uint8_t wantedType, PC3ObjectArray& into,
                          std::size_t bufferSize, platform::files::FileKinds kinds) {
    return ScanFile(
        path, bufferSize,
        [&](FileSource& source, PC3ReadReport& report) { ScanObjects(source, OneType(wantedType, into), report); },
        kinds);
}

PC3ReadReport ReadPC3FileBoth(const std::string& path, PC3ObjectArray& programs, PC3ObjectArray& setups,
                              std::size_t bufferSize, platform::files::FileKinds kinds) {
    return ScanFile(
        path, bufferSize,
        [&](FileSource& source, PC3ReadReport& report) {
            ScanObjects(
                source,
                [&](std::uint8_t type) {
                    // A null array only means the record is not kept: the walk still counts it by
                    // type.
                    return type == ProgramObjectType ? &programs : type == SetupObjectType ? &setups : nullptr;
                },
                report);
        },
        kinds);
}

PC3ReadReport ReadPC3FileEach(const std::string& path, std::uint8_t wantedType, const ObjectTaker& take,
                              std::size_t bufferSize) {
    FileSource source(path, bufferSize);
    TypeSet wantedTypes;
    wantedTypes.set(wantedType);
    return ReadPC3FileEach(source, wantedTypes, take);
}

PC3ReadReport ReadPC3FileEach(FileSource& source, const TypeSet& wantedTypes, const ObjectTaker& take) {
    PC3ObjectArray longer(source.BufferSize());  // a record longer than the buffer, one at a time
    return ScanSource(source, [&](FileSource& opened, PC3ReadReport& report) {
        // A record the buffer holds whole is handed over where it lies, uncopied.
        const auto takeWhole = [&](const std::uint8_t* head, std::uint32_t length, std::uint64_t offset) {
            const PC3Object object = ObjectAt(head, length);
            NoteUnterminatedName(object, offset, report);
            take(object);
        };
        Scan(
            opened, [&wantedTypes](std::uint8_t type) { return wantedTypes[type]; }, takeWhole,
            [&](FileSource& from, const std::uint8_t*, std::uint32_t length, std::uint64_t offset) {
                // A record that merely straddles the end of the buffered bytes also comes here. If
                // Ahead can bring all of it into memory, it needs no copy either.
                if (from.Ahead(length) == length) {
                    // Next is asked again because Ahead may have moved the bytes. Skip must wait
                    // until `take` is done, as the object points into the buffer.
                    takeWhole(from.Next(), length, offset);
                    return from.Skip(length);
                }
                // Ahead falls short either because the record exceeds the buffer or because a read
                // failed, and only the first may go on.
                if (from.Failed() || !ReadObject(from, length, offset, longer, report)) return false;
                take(longer[0]);
                // Index 0 is the current record only if the array starts empty each time.
                // Rewinding before `take` would give up storage the object still uses.
                longer.Rewind();
                return true;
            },
            report);
    });
}

PC3ReadReport ReadPC3Names(const std::string& path, const TypeSet& wantedTypes, const NamePieceTaker& take,
                           std::size_t bufferSize) {
    return ReadPC3NamesWith(path, wantedTypes, take, bufferSize);
}

PC3ReadReport ReadPC3Bytes(const std::uint8_t* bytes, std::size_t size, std::uint8_t wantedType,
                           PC3ObjectArray& into) {
    PC3ReadReport report;
    MemorySource source(bytes, size);
    // No file is opened here, so the walk runs directly and `failure` stays unset; damage still
    // shows in `problems`.
    ScanObjects(source, OneType(wantedType, into), report);
    return report;
}

}  // namespace pc3
