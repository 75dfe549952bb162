/*
 * Converts the bytes of names and paths to plan text and back, and to text for display. Names are
 * handled one byte at a time as ISO-8859-1, while paths are walked one UTF-8 sequence at a time,
 * with Utf8Length deciding what counts as well formed. Both plan readers go through FromPlanText,
 * which refuses the whole text at the first thing it cannot read. The display functions have no
 * reader here, and some of them lose the original bytes.
 */
#include "plan_text.h"

#include <cstdint>

#include "name_bytes.h"
#include "path_names.h"

namespace plan {

namespace {

// A plan writes its escapes in upper-case hex, text shown to a person in
// lower case; plans on disk and the messages both keep theirs.
constexpr char PlanDigits[] = "0123456789ABCDEF";
// Sixteen digits and the terminating null make the 17 elements that AppendHexEscape's parameter
// type demands.
constexpr char ShownDigits[] = "0123456789abcdef";

// "\xHH" of `byte` with the two hex `digits` of the set.
void AppendHexEscape(std::string& text, unsigned char byte, const char (&digits)[17]) {
    text += "\\x";
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
}

using name_bytes::IsControl;

// The ISO-8859-1 character of `byte` in UTF-8.
void AppendLatin1(std::string& text, unsigned char byte) {
    if (byte < 0x80) {
        text += static_cast<char>(byte);
        return;
    }
    // Two bytes are enough for 0x80-0xFF: 0xE9 becomes 0xC3 0xA9.
    text += static_cast<char>(0xC0 | (byte >> 6));
    text += static_cast<char>(0x80 | (byte & 0x3F));
}

// Takes both letter cases, so an escape typed by hand in lower case reads the same; -1 marks a
// character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII. They fall
    // through to 0, as do stray continuation bytes and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its absent bytes are read.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: 0xE2 0x82 0xAC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3Fu);
    }
    // These need the whole code point: 0xE0 0x80 0x80 passes the byte tests yet gives 0, and 0xF4
    // 0x90 0x80 0x80 gives 0x110000, past the last code point.
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) return 0;
    return length;
}

// Reads the escape at `at` ("\\" or "\xHH") into `byte`; its length, or 0.
std::size_t Escape(std::string_view text, std::size_t at, char& byte) {
    if (at + 1 < text.size() && text[at + 1] == '\\') {
        byte = '\\';
        return 2;
    }
    // Exactly two digits are taken, so "\x20A" is a space followed by the letter A.
    if (at + 3 < text.size() && text[at + 1] == 'x') {
        const int high = HexDigit(text[at + 2]);
        const int low = HexDigit(text[at + 3]);
        // "\x00" is refused just as a raw null is in FromPlanText, so bytes read from a plan never
        // contain a null.
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return 0;
        byte = static_cast<char>(high * 16 + low);
        return 4;
    }
    return 0;
}

enum class TextOf { Name, Path };

// The bytes a plan's text stands for: its escapes read, and each character
// a name's byte of ISO-8859-1, or a path's UTF-8 as it is.
std::optional<std::string> FromPlanText(std::string_view text, TextOf what) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\\') {
            char byte = 0;
            const std::size_t length = Escape(text, i, byte);
            if (length == 0) return std::nullopt;
            bytes += byte;
            i += length;
            continue;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8Length(text, i, codePoint);
        if (length == 0 || codePoint == 0) return std::nullopt;
        if (what == TextOf::Name) {
            // One character must fit one byte: 0xC3 0xA9 in the text gives the single byte 0xE9,
            // and U+0100 has no byte to become.
            if (codePoint > 0xFF) return std::nullopt;
            bytes += static_cast<char>(codePoint);
        } else {
            bytes.append(text.substr(i, length));
        }
        i += length;
    }
    return bytes;
}

}  // namespace

std::string NameToPlanText(std::string_view name) {
    std::string text;
    text.reserve(name.size() + 8);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // Inner spaces stay readable: " A B " is written "\x20A B\x20". A name that is one space
        // is escaped once.
        const bool endSpace = byte == ' ' && (i == 0 || i + 1 == name.size());
        if (byte == '\\') {
            text += "\\\\";
        } else if (IsControl(byte) || endSpace) {
            AppendHexEscape(text, byte, PlanDigits);
        } else {
            AppendLatin1(text, byte);
        }
    }
    return text;
}

std::optional<std::string> NameFromPlanText(std::string_view text) { return FromPlanText(text, TextOf::Name); }

std::string PathToPlanText(std::string_view path) {
    std::string text;
    text.reserve(path.size() + 8);
    for (std::size_t i = 0; i < path.size();) {
        const auto byte = static_cast<unsigned char>(path[i]);
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8Length(path, i, codePoint);
        if (byte == '\\') {
            text += "\\\\";
            ++i;
        } else if (length == 0 || IsControl(byte) || (codePoint >= 0x80 && codePoint < 0xA0)) {
            // Only one byte is escaped per pass. For U+0085 (0xC2 0x85) this writes "\xC2"; the
            // 0x85 left over is then malformed by itself and becomes "\x85", so reading restores
            // both bytes.
            AppendHexEscape(text, byte, PlanDigits);
            ++i;
        } else {
            text.append(path.substr(i, length));
            i += length;
        }
    }
    return text;
}

std::optional<std::string> PathFromPlanText(std::string_view text) { return FromPlanText(text, TextOf::Path); }

namespace {

const char* const Replacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

std::string NameAsUtf8(std::string_view name) {
    std::string text;
    text.reserve(name.size() + 8);
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte)) {
            text += Replacement;
        } else {
            AppendLatin1(text, byte);
        }
    }
    return text;
}

std::string PathAsUtf8(std::string_view path) {
    std::string text;
    text.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8Length(path, i, codePoint);
        if (length == 0 || codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
            text += Replacement;
            // A malformed byte has length 0 and must still advance the loop. Stepping by one lets
            // a good sequence right after it be found, and gives one U+FFFD per bad byte.
            i += length == 0 ? 1 : length;
        } else {
            text.append(path.substr(i, length));
            i += length;
        }
    }
    return text;
}

// This and the next two differ only in the NameBytes value they hand to WrittenName.
std::string ShownName(std::string_view name) { return WrittenName(name, NameBytes::Shown); }

std::string EscapedName(std::string_view name) { return WrittenName(name, NameBytes::Escaped); }

std::string NameInUtf8(std::string_view name) { return WrittenName(name, NameBytes::Utf8); }

std::string ShownPath(std::string_view path) {
    // Where a backslash does not separate folders it is an ordinary character of a name, and so
    // goes through the table like the rest of ASCII.
    const bool backslashSeparates = platform::files::IsSeparator('\\');
    std::string text;
    text.reserve(path.size() + 8);
    for (std::size_t i = 0; i < path.size();) {
        const auto byte = static_cast<unsigned char>(path[i]);
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8Length(path, i, codePoint);
        if (length == 1) {  // ASCII: as a name's byte is shown, but for a separating backslash
            // Sharing the table of ShownName keeps ASCII in paths and names shown alike.
            const ByteText& shown = TableOf(NameBytes::Shown).of[byte];
            if (byte == '\\' && backslashSeparates) {
                text += '\\';
            } else {
                text.append(shown.bytes, shown.size);
            }
            ++i;
        } else if (length == 0) {
            AppendHexEscape(text, byte, ShownDigits);
            ++i;
        } else if (codePoint >= 0x80 && codePoint < 0xA0) {  // a C1 control, shown by its code
            // Escapes the code point, not its bytes: 0xC2 0x85 shows as one "\x85", where
            // PathToPlanText writes two escapes. A stray byte 0x85 shows the same, so this text
            // cannot be turned back into the path.
            AppendHexEscape(text, static_cast<unsigned char>(codePoint), ShownDigits);
            i += length;
        } else {
            text.append(path.substr(i, length));
            i += length;
        }
    }
    return text;
}

}  // namespace plan
