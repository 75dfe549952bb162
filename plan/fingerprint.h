// The fingerprint a plan keeps of each object: a 128-bit hash of the bytes
// that make the object what it is (object_identity.h), so that a plan finds
// the object again wherever an export or an edit of its bank put it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc3_object.h"

namespace plan {

struct Fingerprint {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    bool operator==(const Fingerprint& other) const { return high == other.high && low == other.low; }
    bool operator!=(const Fingerprint& other) const { return !(*this == other); }
};

Fingerprint FingerprintOf(const pc3::PC3Object& object);

// 32 lowercase hex digits, the high half first.
std::string FingerprintHex(const Fingerprint& fingerprint);
// Reads 32 hex digits of either case; nothing for any other text.
std::optional<Fingerprint> FingerprintFromHex(std::string_view hex);

}  // namespace plan
