#include "target_losses.h"

#include <array>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "byte_source.h"
#include "file_system.h"
#include "object_identity.h"
#include "pc3_format.h"
#include "pc3_reader.h"

namespace pc3 {

namespace {

// A hash of an object's identity, eight bytes a step: several times faster
// than the standard library's hash of the same bytes, which the loss count
// of a large bank paid for twice. Equality is still decided by the bytes.
struct IdentityHash {
    std::size_t operator()(std::string_view bytes) const {
        constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15ull;
        std::uint64_t hash = bytes.size() * Mix;
        std::size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            hash = (hash ^ word) * Mix;
            hash ^= hash >> 29;
        }
        std::uint64_t tail = 0;
        if (at < bytes.size()) std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
        hash = (hash ^ tail) * Mix;
        return static_cast<std::size_t>(hash ^ (hash >> 32));
    }
};

// Whether a record of the target is one the export writes. A target that
// an earlier export of much the same order wrote holds its records in the
// export's order, so each is first compared with the exported object at the
// same place, found by walking the entries alongside the target; only a
// record found elsewhere needs the set of all of them, made the first time
// it is needed.
class ExportedObjects {
public:
    ExportedObjects(const std::vector<std::int32_t>& entries, const PC3ObjectArray& objects)
        : entries_(entries), objects_(objects) {}

    // Whether the next record of the kind in the target is exported.
    bool HoldsNext(std::string_view identity) {
        while (next_ < entries_.size() && entries_[next_] < 0) ++next_;
        if (next_ < entries_.size() && IdentityBytes(objects_[static_cast<std::size_t>(entries_[next_++])]) == identity)
            return true;
        if (all_.empty()) {
            for (const std::int32_t entry : entries_)
                if (entry >= 0) all_.insert(IdentityBytes(objects_[static_cast<std::size_t>(entry)]));
        }
        return all_.count(identity) != 0;
    }

private:
    const std::vector<std::int32_t>& entries_;
    const PC3ObjectArray& objects_;
    std::size_t next_ = 0;  // the entry the next record of the target is compared with first
    std::unordered_set<std::string_view, IdentityHash> all_;
};

}  // namespace

TargetLosses FindTargetLosses(const std::string& path, const ExportParts& parts) {
    // Only a regular file this export could replace is read: opening
    // anything else (a pipe) could wait for ever, and writing refuses it.
    const platform::Expected<platform::files::Target> target = platform::files::InspectTarget(path);
    if (!target || !target->exists) return {};

    std::vector<ExportedObjects> exported;  // one per part
    TypeSet written;
    for (const ExportPart& part : parts) {
        exported.emplace_back(part.entries, part.objects);
        written.set(part.typeByte);
    }
    std::array<std::uint64_t, 256> lostByType{};
    FileSource source(target->path, PassingBufferSize);
    const PC3ReadReport report = ReadPC3FileEach(source, written, [&](const PC3Object& object) {
        const std::uint8_t type = object.data[TypeByteOffset];
        for (std::size_t part = 0; part < parts.size(); ++part) {
            if (parts[part].typeByte == type && !exported[part].HoldsNext(IdentityBytes(object))) ++lostByType[type];
        }
    });

    TargetLosses losses;
    losses.unread = report.failure;
    KindCounts& counts = losses.records;
    for (std::size_t type = 0; type < report.recordsByType.size(); ++type) {
        const std::uint64_t records = written[type] ? lostByType[type] : report.recordsByType[type];
        if (type == ProgramObjectType)
            counts.programs += records;
        else if (type == SetupObjectType)
            counts.setups += records;
        else
            counts.others += records;
    }
    return losses;
}

}  // namespace pc3
