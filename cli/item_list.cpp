#include "item_list.h"

#include <cerrno>
#include <cstdlib>

namespace {

// A whole number from 1 up, in decimal digits only.
std::optional<std::size_t> ParsePosition(const std::string& text) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t value = std::strtoull(text.c_str(), nullptr, 10);
    if (value == 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Item> ParseItem(const std::string& word) {
    if (word == "all") return Item{Item::All};
    if (word == "blank") return Item{Item::Blank};
    const std::size_t dots = word.find("..");
    if (dots == std::string::npos) {
        const auto position = ParsePosition(word);
        if (!position) return std::nullopt;
        return Item{Item::Position, *position, *position};
    }
    const auto first = ParsePosition(word.substr(0, dots));
    const auto last = ParsePosition(word.substr(dots + 2));
    if (!first || !last || *first > *last) return std::nullopt;
    return Item{Item::Range, *first, *last};
}
