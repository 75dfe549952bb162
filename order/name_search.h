// Type to find: the text typed into a list and the row it leads to. Plain
// C++, so the window's lists and the tests share one rule.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace order {

// The text typed so far. Characters typed less than a second apart extend
// it; after a longer pause the next character starts a new text.
class SearchText {
public:
    static constexpr std::int64_t PauseMilliseconds = 1000;

    // A character (one ISO-8859-1 byte) typed at `millis`, a clock in
    // milliseconds.
    void Type(char c, std::int64_t millis);
    // Takes back the last character; false, changing nothing, when there is
    // no text to take from.
    bool Backspace(std::int64_t millis);
    void End() { text_.clear(); }

    // Whether a text is being typed at `millis`: one exists and its last key
    // came less than a second before.
    bool Active(std::int64_t millis) const;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::int64_t last_ = 0;
};

// Whether `name` contains `text`, and whether the two are equal, ignoring
// the case of ASCII and Latin-1 letters as FindRow does.
bool ContainsFolded(std::string_view name, std::string_view text);
bool EqualFolded(std::string_view a, std::string_view b);
// Appends `text` to `out` folded so: a folded text contains a folded word
// exactly where ContainsFolded finds it in the text.
void AppendFolded(std::string_view text, std::string& out);

// The name of a row, or nothing for a row without one (a blank slot).
using RowName = std::function<std::optional<std::string_view>(std::int32_t row)>;

// The row `text` leads to among `rows` rows, searching from `from` (the
// focused row, or -1 for the top) on and wrapping to the top: the first name
// that begins with the text, else the first that contains it, ignoring the
// case of ASCII and Latin-1 letters. A text of one letter repeated finds the
// next row after `from` beginning with that letter. -1 when none matches.
std::int32_t FindRow(const std::string& text, const RowName& name, std::int32_t rows, std::int32_t from);

}  // namespace order
