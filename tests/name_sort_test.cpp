/*
 * Checks SortEntriesByName against fixed examples and against a slow selection sort that defines
 * the right outcome. An entry is a source row, a missing slot or a blank. NameOf turns the first
 * two into names, while both sorts put blanks last. The random test gives both sorts the same
 * entries and compares the entries themselves, so the order of equal names has to agree as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "name_order.h"
#include "name_sort.h"
#include "source_objects.h"

using namespace order;
using namespace pc3;

namespace {

// The name an entry stands for: a source's, or a missing slot's from `missing`.
std::string NameOf(std::int32_t entry, const PC3ObjectArray& sources, const std::vector<std::string>& missing) {
    return IsMissingSlot(entry) ? missing[MissingReference(entry)] : std::string(sources[static_cast<std::size_t>(entry)].name);
}

// The returned function keeps a reference to the vector and hands out views of its strings, so the
// vector must outlive the sort and stay unchanged during it.
MissingName MissingNames(const std::vector<std::string>& missing) {
    return [&missing](std::size_t reference) -> std::string_view { return missing[reference]; };
}

// The plain quadratic selection sort whose outcome the fast sort must give:
// each pass takes the leftmost smallest entry, blanks after every name.
void SelectionSortByName(std::vector<std::int32_t>& entries, const PC3ObjectArray& sources,
                         const std::vector<std::string>& missing = {}) {
    const std::size_t n = entries.size();
    // Written as i + 1 < n because n - 1 would wrap around to a huge value for an empty list.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::size_t b = i;
        for (std::size_t j = i + 1; j < n; ++j) {
            const bool blankB = entries[b] == BlankSlot;
            const bool blankJ = entries[j] == BlankSlot;
            // A name beats a blank wherever it stands. Two blanks, or a blank at j, leave b where
            // it is.
            if (blankB && !blankJ) {
                b = j;
            } else if (!blankB && !blankJ &&
                       CompareFoldedNames(FoldName(NameOf(entries[j], sources, missing)),
                                          FoldName(NameOf(entries[b], sources, missing))) < 0) {
                // Only a strictly smaller name moves b, so the leftmost of several equal names is
                // taken.
                b = j;
            }
        }
        // The swap can carry an entry past its equals, so the sort isn't stable. Bass, BASS, Alto
        // becomes Alto, BASS, Bass: the first pass swaps Bass with Alto, and the tie that remains
        // is left alone.
        if (b != i) std::swap(entries[i], entries[b]);
    }
}

std::vector<std::string> NamesOf(const std::vector<std::int32_t>& entries, const PC3ObjectArray& sources,
                                 const std::vector<std::string>& missing = {}) {
    std::vector<std::string> names;
    for (const std::int32_t entry : entries)
        names.emplace_back(entry == BlankSlot ? "(blank)" : NameOf(entry, sources, missing));
    return names;
}

TEST(SortEntriesByName, Examples) {
    const PC3ObjectArray sources = SourcesNamed({"Cello", "Alto", "Bass", "BASS", "", "_Init", "~Last", "Pad2", "Pad"});
    struct Case {
        std::vector<std::int32_t> entries;
        std::vector<std::string> sorted;
    };
    // An empty name is still a name: source 4 sorts before "_Init", while the blank goes to the
    // end.
    const Case cases[] = {
        {{BlankSlot, 0, BlankSlot, 1}, {"Alto", "Cello", "(blank)", "(blank)"}},
        {{2, 3, 1}, {"Alto", "BASS", "Bass"}},
        {{BlankSlot, 6, 0, 4, 5, 7, 8}, {"", "_Init", "Cello", "Pad", "Pad2", "~Last", "(blank)"}},
        {{BlankSlot, BlankSlot}, {"(blank)", "(blank)"}},
        {{0, 0, 0}, {"Cello", "Cello", "Cello"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> entries = c.entries;
        SortEntriesByName(entries, sources);
        EXPECT_EQ(NamesOf(entries, sources), c.sorted);
    }
    // Missing slots by the names they stand for, among the objects' names.
    const std::vector<std::string> missing = {"Drums", "alto"};
    // Stands for Drums, blank, Cello, alto, Alto. The first pass swaps alto with Drums, the second
    // swaps the blank with Alto, and the list is then in order.
    std::vector<std::int32_t> entries = {MissingSlot(0), BlankSlot, 0, MissingSlot(1), 1};
    SortEntriesByName(entries, sources, MissingNames(missing));
    EXPECT_EQ(entries, (std::vector<std::int32_t>{MissingSlot(1), 1, 0, MissingSlot(0), BlankSlot}));
}

// Names full of ties after folding, prefixes, bytes 128-255 and empty names.
const std::vector<std::string> namePool = {
    "",     "a",    "A",    "ab",  "AB",    "aB",   "abc",       "Abd",       "ABC", "Pad",  "PAD",  "Pad2",
    "pad2", "_x",   "~x",   "[",   "z",     "Z",    "\x7F",      "\x80",      "\xC9tude", "\xE9tude", "\xFF",
    "a\xFF", "A\xFF", " ",  "0",   "Bass",  "BASS", "bass",
};

TEST(SortEntriesByName, SameOutcomeAsSelectionSort) {
    // A fixed seed and plain remainders give the same cases on every run.
    std::mt19937 random(20240611);
    const std::size_t sizes[] = {0, 1, 2, 3, 4, 7, 16, 50, 300};
    for (const std::size_t size : sizes) {
        // The reference sort is quadratic and folds both names at each comparison, so sizes 50 and
        // 300 get fewer rounds.
        const int rounds = size < 50 ? 300 : 30;
        for (int round = 0; round < rounds; ++round) {
            // At least one name, since the entries below take a remainder by names.size(). The
            // missing list may be empty, which is why that branch checks it first.
            std::vector<std::string> names(1 + random() % 24);
            for (std::string& name : names) name = namePool[random() % namePool.size()];
            const PC3ObjectArray sources = SourcesNamed(names);

            // Missing slots too, some standing in several entries.
            std::vector<std::string> missing(random() % 4);
            for (std::string& name : missing) name = namePool[random() % namePool.size()];

            std::vector<std::int32_t> entries(size);
            for (std::int32_t& entry : entries) {
                const auto kind = random() % 5;
                if (kind == 0)
                    entry = BlankSlot;
                else if (kind == 1 && !missing.empty())
                    entry = MissingSlot(random() % missing.size());
                else
                    entry = static_cast<std::int32_t>(random() % names.size());
            }

            // Both sorts work in place, so the reference needs its own copy, taken before either
            // runs.
            std::vector<std::int32_t> expected = entries;
            SelectionSortByName(expected, sources, missing);
            SortEntriesByName(entries, sources, MissingNames(missing));
            ASSERT_EQ(entries, expected) << "size " << size << ", round " << round;
        }
    }
}

}  // namespace
