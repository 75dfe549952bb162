/*
 * Folding and comparing are separate steps, so a sort can fold each name once and then compare
 * plain bytes. CompareFoldedNames folds nothing itself: unfolded arguments would put "Zoo" before
 * "alto".
 */
#include "name_order.h"

#include <algorithm>
#include <cstring>

namespace order {

namespace {

unsigned char FoldByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Compared, not subtracted: the difference of two unsigned sizes wraps instead of going negative.
int CompareLengths(std::size_t x, std::size_t y) { return x < y ? -1 : x > y ? 1 : 0; }

}  // namespace

std::string FoldName(const std::string& name) {
    std::string folded(name.size(), '\0');
    std::transform(name.begin(), name.end(), folded.begin(),
                   [](char c) { return static_cast<char>(FoldByte(c)); });
    return folded;
}

int CompareFoldedNames(const std::string& x, const std::string& y) {
    const std::size_t common = std::min(x.size(), y.size());
    // memcmp compares as unsigned char.
    const int bytes = common == 0 ? 0 : std::memcmp(x.data(), y.data(), common);
    if (bytes != 0) return bytes < 0 ? -1 : 1;
    return CompareLengths(x.size(), y.size());
}

}  // namespace order
