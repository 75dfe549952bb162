/*
 * Turns typed characters into a list row. SearchText gathers the keystrokes, with the time
 * supplied by the caller, and FindRow scans the row names circularly for the resulting text. Names
 * are matched through one shared byte folding, so prefix, substring and equality tests agree on
 * case.
 */
#include "name_search.h"

#include <algorithm>

namespace order {

namespace {

// Upper-case letters of ISO-8859-1 to lower case: A..Z and À..Þ except ×.
// Wider than Sort Alpha's folding (name_order.h), which must keep its order:
// finding a row changes nothing, so it may ignore case as a person reads it.
unsigned char Fold(char c) {
    // Where char is signed, a byte such as 0xC9 would be negative and miss the Latin-1 range.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<unsigned char>(byte + 0x20);
    return byte;
}

bool SameFolded(char a, char b) { return Fold(a) == Fold(b); }

bool BeginsWith(std::string_view name, std::string_view text) {
    return name.size() >= text.size() && std::equal(text.begin(), text.end(), name.begin(), SameFolded);
}


// The first row from `start` on, wrapping, whose name passes `matches`.
template <typename Matches>
std::int32_t FirstFrom(std::int32_t start, std::int32_t rows, const RowName& name, Matches matches) {
    for (std::int32_t step = 0; step < rows; ++step) {
        // With start 3 and 5 rows this visits 3, 4, 0, 1, 2.
        const std::int32_t row = (start + step) % rows;
        const std::optional<std::string_view> rowName = name(row);
        if (rowName && matches(*rowName)) return row;
    }
    return -1;
}

}  // namespace

bool ContainsFolded(std::string_view name, std::string_view text) {
    return std::search(name.begin(), name.end(), text.begin(), text.end(), SameFolded) != name.end();
}

bool EqualFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameFolded);
}

void AppendFolded(std::string_view text, std::string& out) {
    for (const char c : text) out += static_cast<char>(Fold(c));
}

void SearchText::Type(char c, std::int64_t millis) {
    // A lapsed text is dropped only here, so Text() still returns it after the pause.
    if (!Active(millis)) text_.clear();
    text_ += c;
    last_ = millis;
}

bool SearchText::Backspace(std::int64_t millis) {
    // Active also rules out an empty text, which pop_back requires.
    if (!Active(millis)) return false;
    text_.pop_back();
    last_ = millis;
    return true;
}

bool SearchText::Active(std::int64_t millis) const {
    return !text_.empty() && millis - last_ < PauseMilliseconds;
}

std::int32_t FindRow(const std::string& text, const RowName& name, std::int32_t rows, std::int32_t from) {
    if (text.empty() || rows <= 0) return -1;
    const std::int32_t start = from >= 0 && from < rows ? from : 0;
    // Compares raw bytes: "aa" steps through the rows beginning with a, while "Aa" is searched as
    // a two-letter text.
    const bool repeated = text.size() > 1 && std::all_of(text.begin(), text.end(), [&](char c) { return c == text[0]; });
    if (repeated) {
        const std::string_view letter(text.data(), 1);
        return FirstFrom((start + 1) % rows, rows, name, [&](std::string_view n) { return BeginsWith(n, letter); });
    }
    // Starts on the current row itself, so typing further letters stays there while its name still
    // matches.
    const std::int32_t row = FirstFrom(start, rows, name, [&](std::string_view n) { return BeginsWith(n, text); });
    if (row != -1) return row;
    // Runs only after a full circle without a prefix match, so a distant prefix beats a nearer
    // substring.
    return FirstFrom(start, rows, name, [&](std::string_view n) { return ContainsFolded(n, text); });
}

}  // namespace order
