// The byte layout of a PC3 file, shared by the reader and the writer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc3 {

constexpr std::size_t HeaderSize = 36;
constexpr std::size_t RecordHeadSize = 16;
constexpr std::size_t NameOffset = 20;     // the name starts here in a record
constexpr std::size_t TypeByteOffset = 3;  // the low byte of the type word
constexpr std::size_t NumberOffset = 4;
constexpr std::size_t LengthOffset = 12;
constexpr std::size_t ClosingWordSize = 4;

constexpr std::uint32_t MagicWord = 0x434F4F4C;  // "COOL"

constexpr std::uint8_t ProgramObjectType = 0x8A;
constexpr std::uint8_t SetupObjectType = 0x9B;

inline std::uint32_t LoadBigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
           (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

inline void StoreBigEndian(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value >> 24);
    p[1] = static_cast<std::uint8_t>(value >> 16);
    p[2] = static_cast<std::uint8_t>(value >> 8);
    p[3] = static_cast<std::uint8_t>(value);
}

}  // namespace pc3
