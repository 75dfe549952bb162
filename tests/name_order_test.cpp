/*
 * Checks the order of names in two parts: how FoldName folds a name, and how CompareFoldedNames
 * orders two folded names. Each pair in the table is folded and compared in both directions, so
 * the result must change sign when the arguments are swapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "name_order.h"

using namespace order;

namespace {

struct NamePair {
    std::string first;  // comes before `second`, or equals it
    std::string second;
    bool equal;
};

// "_Init" comes before "Alto" because folding turns A (0x41) into a (0x61), which lies above the
// underscore (0x5F). The pair 0x7F and 0x80 would come out reversed if bytes were compared as
// signed chars.
const NamePair namePairs[] = {
    {"abc", "ABD", false},
    {"ABC", "abd", false},
    {"Pad", "Pad2", false},
    {"", "a", false},
    {"", "\x01", false},
    {"_Init", "Alto", false},
    {"[", "a", false},
    {"Zebra", "~Last", false},
    {"z", "{", false},
    {"0", "A", false},
    {" x", "0", false},
    {"~", "\x80", false},
    {"z", "\xC9tude", false},
    {"\x7F", "\x80", false},
    {"\xC9", "\xE9", false},  // no folding beyond ASCII
    {"a\xFE", "a\xFF", false},
    {"Bass", "BASS", true},
    {"gRAND pIANO", "Grand Piano", true},
    {"", "", true},
    {"\xC9tude", "\xC9TUDE", true},
};

TEST(NameOrder, ComparesFoldedBytesUnsignedWithPrefixFirst) {
    for (const NamePair& pair : namePairs) {
        SCOPED_TRACE("\"" + pair.first + "\" vs \"" + pair.second + "\"");
        const int expected = pair.equal ? 0 : -1;
        EXPECT_EQ(CompareFoldedNames(FoldName(pair.first), FoldName(pair.second)), expected);
        EXPECT_EQ(CompareFoldedNames(FoldName(pair.second), FoldName(pair.first)), -expected);
    }
}

TEST(NameOrder, FoldsOnlyAsciiCapitals) {
    EXPECT_EQ(FoldName("AZaz@[`{\xC0\xDE"), "azaz@[`{\xC0\xDE");
}

}  // namespace
