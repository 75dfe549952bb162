// Type to find: which row a typed text leads to, and how the text is typed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "name_search.h"

using namespace order;

namespace {

// "" stands for a row without a name (a blank slot).
std::int32_t Find(const std::vector<std::string>& names, const std::string& text, std::int32_t from) {
    const RowName name = [&](std::int32_t row) -> std::optional<std::string_view> {
        const std::string& n = names[static_cast<std::size_t>(row)];
        if (n.empty()) return std::nullopt;
        return std::string_view(n);
    };
    return FindRow(text, name, static_cast<std::int32_t>(names.size()), from);
}

TEST(NameSearch, FindsTheRowTheTextLeadsTo) {
    const std::vector<std::string> names = {"Bright Piano", "Grand Piano", "", "grand organ", "Bass", "\xC9tude",
                                            "Glass Pad",    "X"};
    struct Case {
        const char* text;
        std::int32_t from;
        std::int32_t row;
    } cases[] = {
        {"g", -1, 1},             // from the top
        {"g", 1, 1},              // the focused row itself
        {"G", 2, 3},              // on from the focused row, ignoring case
        {"g", 7, 1},              // wrapping to the top
        {"gg", 1, 3},             // the same letter again: the next beginning with it
        {"ggg", 6, 1},            //   wrapping
        {"grand o", 0, 3},        // a longer prefix
        {"piano", 3, 0},          // no name begins with it: the first that contains it, wrapping
        {"\xE9t", 0, 5},          // Latin-1 letters ignore case too
        {"\xC9T", 0, 5},
        {"zz", 0, -1},            // nothing found
        {"----", 0, -1},          // a blank slot has no name
        {"", 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(names, c.text, c.from), c.row) << c.text << " from " << c.from;
}

// Every byte against every other: two match exactly when they are equal or
// the upper and lower case of one ASCII or Latin-1 letter. × and ÷, ß and ÿ,
// µ, and the ASCII signs 32 apart (@ `, [ {) have no partner.
TEST(NameSearch, CaseIsIgnoredForExactlyTheLatin1Letters) {
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD"
                              "\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xDE";
    const std::string lower = "abcdefghijklmnopqrstuvwxyz\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED"
                              "\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFE";
    ASSERT_EQ(upper.size(), lower.size());
    int partner[256];
    for (int c = 0; c < 256; ++c) partner[c] = c;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const auto u = static_cast<unsigned char>(upper[i]), l = static_cast<unsigned char>(lower[i]);
        partner[u] = l;
        partner[l] = u;
    }
    for (int typed = 1; typed < 256; ++typed) {
        for (int named = 1; named < 256; ++named) {
            const bool same = named == typed || named == partner[typed];
            ASSERT_EQ(Find({std::string(1, static_cast<char>(named))}, std::string(1, static_cast<char>(typed)), 0),
                      same ? 0 : -1)
                << "typed 0x" << std::hex << typed << ", named 0x" << named;
        }
    }
}

TEST(NameSearch, KeysWithinASecondMakeOneText) {
    SearchText search;
    search.Type('g', 0);
    search.Type('r', 999);
    EXPECT_EQ(search.Text(), "gr");
    EXPECT_TRUE(search.Backspace(1500));
    EXPECT_EQ(search.Text(), "g");
    search.Type('l', 2600);  // a pause: a new text
    EXPECT_EQ(search.Text(), "l");
    EXPECT_FALSE(search.Backspace(3600));  // too late to take back
    EXPECT_EQ(search.Text(), "l");
    EXPECT_TRUE(search.Active(3599));
    search.End();
    EXPECT_FALSE(search.Active(3599));
    EXPECT_FALSE(search.Backspace(3599));
}

}  // namespace
