/*
 * Hashes an object's identity bytes to 128 bits with XXH3 and converts the result to and from 32
 * hex digits. Both directions put the high half first, so a written fingerprint reads back equal.
 */
#include "fingerprint.h"

#include "object_identity.h"

// Header-only, so that every build, the Windows one too, needs the header alone.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace plan {

Fingerprint FingerprintOf(const pc3::PC3Object& object) {
    const std::string_view bytes = pc3::IdentityBytes(object);
    // Plans store this value: another hash, or other input bytes, would no longer match the
    // fingerprints in existing plans.
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    return {hash.high64, hash.low64};
}

std::string FingerprintHex(const Fingerprint& fingerprint) {
    static const char digits[] = "0123456789abcdef";
    std::string hex(32, '0');
    // Step i writes the i-th lowest digit of each half: 0 fills places 15 and 31, 15 fills 0 and
    // 16.
    for (int i = 0; i < 16; ++i) {
        hex[static_cast<std::size_t>(15 - i)] = digits[(fingerprint.high >> (4 * i)) & 0xF];
        hex[static_cast<std::size_t>(31 - i)] = digits[(fingerprint.low >> (4 * i)) & 0xF];
    }
    return hex;
}

std::optional<Fingerprint> FingerprintFromHex(std::string_view hex) {
    if (hex.size() != 32) return std::nullopt;
    Fingerprint fingerprint;
    for (std::size_t i = 0; i < 32; ++i) {
        const char c = hex[i];
        std::uint64_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint64_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint64_t>(c - 'A' + 10);
        else
            return std::nullopt;
        // Sixteen shifts of four bits fill a half exactly, its first digit ending topmost.
        std::uint64_t& half = i < 16 ? fingerprint.high : fingerprint.low;
        half = (half << 4) | digit;
    }
    return fingerprint;
}

}  // namespace plan
