// Reading the objects of one kind from a PC3 file.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "file_system.h"
#include "pc3_object.h"

namespace pc3 {

// Why reading stopped early, or what it passed over on the way.
enum class ReadProblemCause {
    NotPC3,            // the file does not begin with "COOL"
    TruncatedHeader,   // "COOL" but fewer than 36 bytes
    TruncatedHead,     // fewer than 16 bytes left where a record head starts
    LengthBelow16,     // a record length field below 16
    RecordPastEnd,     // a record running past the end of the file
    NameUnterminated,  // a wanted record without the zero byte after its name
};

// A short phrase for the cause, as a user reads it.
const char* DescribeCause(ReadProblemCause cause);

struct ReadProblem {
    std::uint64_t offset;  // where the header or record concerned begins
    ReadProblemCause cause;
};

// Whole records seen, by type byte: 256 counts, given memory of their own
// only once a record is counted, so that the report of a file that was not
// read (listed already, or not opened) stays small however many are kept.
class RecordCounts {
public:
    RecordCounts() = default;
    RecordCounts(const RecordCounts& other)
        : counts_(other.counts_ ? std::make_unique<Counts>(*other.counts_) : nullptr) {}
    RecordCounts(RecordCounts&&) noexcept = default;
    RecordCounts& operator=(const RecordCounts& other) {
        counts_ = other.counts_ ? std::make_unique<Counts>(*other.counts_) : nullptr;
        return *this;
    }
    RecordCounts& operator=(RecordCounts&&) noexcept = default;

    static constexpr std::size_t size() { return 256; }
    std::uint64_t operator[](std::size_t type) const { return counts_ ? (*counts_)[type] : 0; }
    void Count(std::uint8_t type) {
        if (!counts_) counts_ = std::make_unique<Counts>();
        ++(*counts_)[type];
    }
    bool operator==(const RecordCounts& other) const {
        for (std::size_t type = 0; type < size(); ++type)
            if ((*this)[type] != other[type]) return false;
        return true;
    }

private:
    using Counts = std::array<std::uint64_t, 256>;
    std::unique_ptr<Counts> counts_;  // none while every count is 0
};

struct PC3ReadReport {
    // The file could not be opened, or a read failed (which ends the scan:
    // what was read before it is kept). Damage is no failure: see problems.
    platform::MaybeFailure failure;
    std::string magic;  // the first bytes of the file, up to four
    RecordCounts recordsByType;  // whole records seen, by type byte
    // In file order. Every cause but NameUnterminated ends the scan, so a
    // stopping problem is always the last one.
    std::vector<ReadProblem> problems;
};

constexpr std::size_t DefaultReadBufferSize = std::size_t{1} << 20;
// For a file read once and let go, one object at a time (a target's loss
// count, an export's read-back): small enough to stay in the processor's
// cache while each record is copied out of it and compared.
constexpr std::size_t PassingBufferSize = std::size_t{128} << 10;

// Appends to `into` every record of type `wantedType` in file order. A
// wanted record is read whole into the array's own storage. Reading stops
// quietly at the first damage; what was read before it stays in `into`.
// `path` may name a regular file or a pipe, FIFO or device, which is read
// once, in order, to the same objects and report, unless `kinds` asks for a
// regular file alone (file_system.h).
PC3ReadReport ReadPC3File(const std::string& path, std::uint8_t wantedType, PC3ObjectArray& into,
                          std::size_t bufferSize = DefaultReadBufferSize,
                          platform::files::FileKinds kinds = platform::files::FileKinds::Any);

// The same in one pass for both kinds: every Program to `programs`, every
// Setup to `setups`.
PC3ReadReport ReadPC3FileBoth(const std::string& path, PC3ObjectArray& programs, PC3ObjectArray& setups,
                              std::size_t bufferSize = DefaultReadBufferSize,
                              platform::files::FileKinds kinds = platform::files::FileKinds::Any);

// The same, handing each wanted object to `take` as soon as it is read
// instead of keeping them all: a file is checked in the memory of one object.
// The object is valid only during the call.
using ObjectTaker = std::function<void(const PC3Object&)>;
PC3ReadReport ReadPC3FileEach(const std::string& path, std::uint8_t wantedType, const ObjectTaker& take,
                              std::size_t bufferSize = DefaultReadBufferSize);
// The same through a source opened earlier (byte_source.h), from its start,
// with every record of the types in `wantedTypes`.
class FileSource;
using TypeSet = std::bitset<256>;  // by type byte
PC3ReadReport ReadPC3FileEach(FileSource& source, const TypeSet& wantedTypes, const ObjectTaker& take);

// The name of a record as ReadPC3Names streams it: in pieces, in order.
struct NamePiece {
    std::uint8_t type;       // the record's type byte
    std::int32_t number;     // as stored in the record, signed
    std::string_view bytes;  // the next bytes of the name, valid only during the call
    bool first;              // the record's first piece
    bool last;               // its last: the name ends here
};
using NamePieceTaker = std::function<void(const NamePiece&)>;

// Reads the file once through one buffer of `bufferSize` bytes and holds no
// record: each record whose type is in `wantedTypes` hands its number and
// name to `take` (every record at least one piece, the last one marked),
// and is then passed over. The report is the one ReadPC3File gives, with a
// name without its zero byte reported for every wanted type.
PC3ReadReport ReadPC3Names(const std::string& path, const TypeSet& wantedTypes, const NamePieceTaker& take,
                           std::size_t bufferSize = DefaultReadBufferSize);

// The same over bytes already in memory.
PC3ReadReport ReadPC3Bytes(const std::uint8_t* bytes, std::size_t size, std::uint8_t wantedType,
                           PC3ObjectArray& into);

}  // namespace pc3
