// Each byte of a name as the text it is written as, looked up in a table
// of 256: a listing writes every name of a bank, so a byte costs one look-up
// and one 4-byte store, not a chain of tests. plan_text.h says which text
// each form gives.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace plan {

// The text of one byte: 1 to 4 bytes, stored in 4 so that it is copied in
// one move; 8 bytes in all, so that a byte finds its entry with no multiplying.
struct alignas(8) ByteText {
    char bytes[4] = {};
    std::uint8_t size = 0;
};

struct ByteTable {
    ByteText of[256] = {};
};

enum class NameBytes { Shown, Escaped, Utf8 };

namespace name_bytes {

constexpr bool IsControl(unsigned char byte) { return byte < 0x20 || (byte >= 0x7F && byte < 0xA0); }

constexpr ByteText TextOf(unsigned char byte, NameBytes form) {
    constexpr char digits[] = "0123456789abcdef";
    const bool utf8 = form != NameBytes::Escaped && byte >= 0x80;
    if (form != NameBytes::Utf8) {
        switch (byte) {
        case '\t': return {{'\\', 't'}, 2};
        case '\n': return {{'\\', 'n'}, 2};
        case '\r': return {{'\\', 'r'}, 2};
        case '\\': return {{'\\', '\\'}, 2};
        default:
            if (IsControl(byte)) return {{'\\', 'x', digits[byte >> 4], digits[byte & 0xF]}, 4};
        }
    }
    if (utf8) return {{static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))}, 2};
    return {{static_cast<char>(byte)}, 1};
}

constexpr ByteTable TableOf(NameBytes form) {
    ByteTable table;
    for (unsigned byte = 0; byte < 256; ++byte) table.of[byte] = TextOf(static_cast<unsigned char>(byte), form);
    return table;
}

inline constexpr ByteTable Tables[] = {TableOf(NameBytes::Shown), TableOf(NameBytes::Escaped),
                                       TableOf(NameBytes::Utf8)};

}  // namespace name_bytes

constexpr const ByteTable& TableOf(NameBytes form) { return name_bytes::Tables[static_cast<int>(form)]; }

// The most bytes a name of `size` bytes takes in any form.
constexpr std::size_t NameTextRoom(std::size_t size) { return 4 * size; }

// Writes the text of `name` at `at`, which has NameTextRoom(name.size())
// bytes of room; returns its end.
inline char* WriteName(std::string_view name, const ByteTable& table, char* at) {
#pragma GCC unroll 4  // a name is some 7 bytes: the loop's own steps would cost a third
    for (const char c : name) {
        const ByteText& text = table.of[static_cast<unsigned char>(c)];
        std::memcpy(at, text.bytes, sizeof text.bytes);
        at += text.size;
    }
    return at;
}

// The same as a string of its own, sized first: a short name's text stays
// within the string's own room, with no allocation.
inline std::string WrittenName(std::string_view name, NameBytes form) {
    const ByteTable& table = TableOf(form);
    std::size_t size = 0;
    for (const char c : name) size += table.of[static_cast<unsigned char>(c)].size;
    std::string text(size + sizeof(ByteText::bytes) - 1, '\0');  // the last byte's text is stored in 4
    WriteName(name, table, text.data());
    text.resize(size);
    return text;
}

}  // namespace plan
