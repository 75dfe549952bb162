/*
 * Turns one ITEM word into a bank, a kind and a pair of positions, or into a failure whose reason
 * quotes the word. ParseItem cuts the bank off at the first colon, splits the rest at "..", and
 * passes both halves through the digit helpers. Nothing here knows how many banks or objects
 * exist.
 */
#include "item_list.h"

#include <cstdlib>
#include <optional>

namespace cli {

namespace {

bool AllDigits(const std::string& text) {
    // Eighteen digits at most keep the strtoull calls below from overflowing.
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
}

// A whole number from 1 up, in decimal digits only.
std::optional<std::size_t> ParseNumber(const std::string& text) {
    if (!AllDigits(text)) return std::nullopt;
    const std::size_t value = std::strtoull(text.c_str(), nullptr, 10);
    if (value == 0) return std::nullopt;
    return value;
}

// A whole number below 1: zero or negative, written as a number.
bool BelowOne(const std::string& text) {
    const std::string digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    // text[0] is read only once AllDigits has ruled out an empty text; "-0" counts as below one
    // too.
    return AllDigits(digits) && (text[0] == '-' || std::strtoull(digits.c_str(), nullptr, 10) == 0);
}

}  // namespace

bool LooksLikeNegativeItem(const std::string& word) {
    return word.size() >= 2 && word[0] == '-' && word[1] >= '0' && word[1] <= '9';
}

platform::Expected<Item> ParseItem(const std::string& word) {
    const auto wrong = [](std::string reason) {
        return platform::Failure{platform::Step::Preparing, {}, std::move(reason), 0};
    };
    if (word == "blank") return Item{Item::Blank};
    Item item{Item::All};
    std::string rest = word;
    const std::size_t colon = word.find(':');
    if (colon != std::string::npos) {
        const std::string bank = word.substr(0, colon);
        rest = word.substr(colon + 1);
        if (AllDigits(bank)) {  // 0 too: the caller says there is no bank 0
            item.bank = std::strtoull(bank.c_str(), nullptr, 10);
            item.bankAsWritten = bank + ":";
        }
        // An empty rest fails both ParseNumber calls, so "x:7" and "2:blank" end in the general
        // failure at the bottom.
        if (item.bankAsWritten.empty() || rest == "blank") rest.clear();  // blank belongs to no bank
    }
    const std::size_t dots = rest.find("..");
    const std::string firstText = rest.substr(0, dots);
    const std::string lastText = dots == std::string::npos ? firstText : rest.substr(dots + 2);
    // Tested before ParseNumber, which gives nothing for 0 and for letters alike; here "0..5" gets
    // its own reason.
    if (BelowOne(firstText) || BelowOne(lastText)) {
        return wrong("not a position: " + word);
    }
    const auto first = ParseNumber(firstText);
    const auto last = ParseNumber(lastText);
    if (rest == "all") return item;
    if (first && last && *first > *last) return wrong("a range runs from a lower to a higher position: " + word);
    if (!first || !last) {
        return wrong("item '" + word + "': not a position, a range A..B, all or blank");
    }
    // Without dots lastText is firstText, so "7" gives first and last 7.
    item.kind = dots == std::string::npos ? Item::Position : Item::Range;
    item.first = *first;
    item.last = *last;
    return item;
}

}  // namespace cli
