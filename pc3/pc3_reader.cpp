#include "pc3_reader.h"

#include <cstring>
#include <memory>

#include "byte_source.h"
#include "pc3_format.h"

namespace pc3 {

const char* DescribeCause(ReadProblemCause cause) {
    switch (cause) {
        case ReadProblemCause::NotPC3: return "not a PC3 file: it does not begin with COOL";
        case ReadProblemCause::TruncatedHeader: return "the file header is cut short";
        case ReadProblemCause::TruncatedHead: return "a truncated record head";
        case ReadProblemCause::LengthBelow16: return "a record length below 16";
        case ReadProblemCause::RecordPastEnd: return "a record running past the end of the file";
        case ReadProblemCause::NameUnterminated: return "a name without its ending zero byte";
        case ReadProblemCause::ReadError: return "the file could not be read";
    }
    return "unknown damage";
}

namespace {

bool IsClosingWord(const std::uint8_t* tail, std::size_t size) {
    return size == ClosingWordSize && LoadBigEndian(tail) == 0;
}

// Takes in one wanted record whose head is already read; its length is
// known to lie inside the file.
std::unique_ptr<PC3Object> ReadObject(ByteSource& source, const std::uint8_t* head,
                                      std::uint32_t length, std::uint64_t offset,
                                      PC3ReadReport& report) {
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[length]);
    std::memcpy(bytes.get(), head, RecordHeadSize);
    if (!source.Read(bytes.get() + RecordHeadSize, length - RecordHeadSize)) {
        report.problems.push_back({offset, ReadProblemCause::ReadError});
        return nullptr;
    }

    auto object = std::make_unique<PC3Object>();
    object->number = static_cast<std::int32_t>(LoadBigEndian(head + NumberOffset));
    if (length > NameOffset) {
        const char* name = reinterpret_cast<const char*>(bytes.get() + NameOffset);
        const std::size_t room = length - NameOffset;
        const void* end = std::memchr(name, 0, room);
        object->name.assign(name, end ? static_cast<const char*>(end) - name : room);
        if (!end) report.problems.push_back({offset, ReadProblemCause::NameUnterminated});
    } else {
        report.problems.push_back({offset, ReadProblemCause::NameUnterminated});
    }
    object->SetData(std::move(bytes), static_cast<std::int32_t>(length));
    return object;
}

// Hands each wanted object to `take` as soon as it is read.
template <typename Take>
void Scan(ByteSource& source, std::uint8_t wantedType, Take&& take, PC3ReadReport& report) {
    const std::uint64_t size = source.Size();
    std::uint8_t head[RecordHeadSize];

    const std::size_t magicLength = size < 4 ? static_cast<std::size_t>(size) : 4;
    if (!source.Read(head, magicLength)) {
        report.problems.push_back({0, ReadProblemCause::ReadError});
        return;
    }
    report.magic.assign(reinterpret_cast<const char*>(head), magicLength);
    if (magicLength < 4 || LoadBigEndian(head) != MagicWord) {
        report.problems.push_back({0, ReadProblemCause::NotPC3});
        return;
    }
    if (size < HeaderSize) {
        report.problems.push_back({0, ReadProblemCause::TruncatedHeader});
        return;
    }
    if (!source.Skip(HeaderSize - 4)) {
        report.problems.push_back({0, ReadProblemCause::ReadError});
        return;
    }

    for (;;) {
        const std::uint64_t offset = source.Offset();
        const std::uint64_t remaining = size - offset;
        if (remaining == 0) return;
        if (remaining < RecordHeadSize) {
            const auto tailSize = static_cast<std::size_t>(remaining);
            if (!source.Read(head, tailSize)) {
                report.problems.push_back({offset, ReadProblemCause::ReadError});
            } else if (!IsClosingWord(head, tailSize)) {
                report.problems.push_back({offset, ReadProblemCause::TruncatedHead});
            }
            return;
        }
        if (!source.Read(head, RecordHeadSize)) {
            report.problems.push_back({offset, ReadProblemCause::ReadError});
            return;
        }
        // Read as signed: a length of 0x80000000 or more is negative, so below 16.
        const auto length = static_cast<std::int32_t>(LoadBigEndian(head + LengthOffset));
        if (length < static_cast<std::int32_t>(RecordHeadSize)) {
            report.problems.push_back({offset, ReadProblemCause::LengthBelow16});
            return;
        }
        const auto bodyLength = static_cast<std::uint32_t>(length) - RecordHeadSize;
        if (bodyLength > remaining - RecordHeadSize) {
            report.problems.push_back({offset, ReadProblemCause::RecordPastEnd});
            return;
        }

        const std::uint8_t type = head[TypeByteOffset];
        ++report.recordsByType[type];
        if (type != wantedType) {
            if (!source.Skip(bodyLength)) {
                report.problems.push_back({offset, ReadProblemCause::ReadError});
                return;
            }
            continue;
        }
        auto object = ReadObject(source, head, static_cast<std::uint32_t>(length), offset, report);
        if (!object) return;
        take(std::move(object));
    }
}

template <typename Take>
PC3ReadReport ScanFile(const std::string& path, std::uint8_t wantedType, Take&& take, std::size_t bufferSize) {
    PC3ReadReport report;
    FileSource source(path, bufferSize);
    if (!source.IsOpen()) {
        report.openError = source.OpenError();
        return report;
    }
    report.opened = true;
    Scan(source, wantedType, take, report);
    return report;
}

}  // namespace

PC3ReadReport ReadPC3File(const std::string& path, std::uint8_t wantedType, PC3ObjectArray& into,
                          std::size_t bufferSize) {
    return ScanFile(
        path, wantedType, [&into](std::unique_ptr<PC3Object> object) { into.Add(std::move(object)); }, bufferSize);
}

PC3ReadReport ReadPC3FileEach(const std::string& path, std::uint8_t wantedType, const ObjectTaker& take,
                              std::size_t bufferSize) {
    return ScanFile(path, wantedType, take, bufferSize);
}

PC3ReadReport ReadPC3Bytes(const std::uint8_t* bytes, std::size_t size, std::uint8_t wantedType,
                           PC3ObjectArray& into) {
    PC3ReadReport report;
    report.opened = true;
    MemorySource source(bytes, size);
    Scan(source, wantedType, [&into](std::unique_ptr<PC3Object> object) { into.Add(std::move(object)); }, report);
    return report;
}

}  // namespace pc3
