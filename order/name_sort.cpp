#include "name_sort.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "name_order.h"

namespace order {

namespace {

using Key = std::uint32_t;

// A position already given its final entry: loses against every other.
constexpr Key Placed = std::numeric_limits<Key>::max();

// Where an entry's rank is kept: source objects first, then missing slots by
// their reference.
std::size_t RankIndex(std::int32_t entry, std::size_t sourceCount) {
    return IsMissingSlot(entry) ? sourceCount + MissingReference(entry) : static_cast<std::size_t>(entry);
}

// For each entry that names something, the rank of its name: equal names
// share a rank, so the sort compares integers only. Indexes no entry uses
// keep rank 0 and are never looked at. `distinct` receives the number of
// ranks handed out.
std::vector<Key> RankUsedNames(const std::vector<std::int32_t>& entries, const pc3::PC3ObjectArray& sources,
                               const MissingName& missingName, Key& distinct) {
    const std::size_t sourceCount = sources.GetCount();
    std::size_t indexes = sourceCount;
    for (const std::int32_t entry : entries)
        if (IsMissingSlot(entry)) indexes = std::max(indexes, RankIndex(entry, sourceCount) + 1);
    std::vector<Key> rank(indexes, 0);
    std::vector<bool> seen(indexes, false);
    std::vector<std::pair<std::string, std::size_t>> used;  // folded name, rank index
    for (const std::int32_t entry : entries) {
        if (entry == BlankSlot) continue;
        const std::size_t index = RankIndex(entry, sourceCount);
        if (seen[index]) continue;
        seen[index] = true;
        const std::string_view name =
            IsMissingSlot(entry) ? missingName(MissingReference(entry)) : sources[index].name;
        used.emplace_back(FoldName(std::string(name)), index);
    }
    std::sort(used.begin(), used.end(),
              [](const auto& a, const auto& b) { return CompareFoldedNames(a.first, b.first) < 0; });
    distinct = 0;
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (i > 0 && CompareFoldedNames(used[i - 1].first, used[i].first) != 0) ++distinct;
        rank[used[i].second] = distinct;
    }
    if (!used.empty()) ++distinct;
    return rank;
}

// A tournament tree over positions: the root holds the position with the
// smallest key, the leftmost one among equal keys, which is the choice one
// pass of the selection sort makes.
class Tournament {
public:
    explicit Tournament(std::vector<Key> positionKeys) : keys(std::move(positionKeys)) {
        while (leaves < keys.size()) leaves *= 2;
        keys.resize(leaves, Placed);
        winners.resize(2 * leaves);
        for (std::size_t i = 0; i < leaves; ++i) winners[leaves + i] = i;
        for (std::size_t node = leaves - 1; node >= 1; --node) Replay(node);
    }

    std::size_t Best() const { return winners[1]; }
    Key KeyAt(std::size_t position) const { return keys[position]; }

    void Set(std::size_t position, Key key) {
        keys[position] = key;
        for (std::size_t node = (leaves + position) / 2; node >= 1; node /= 2) Replay(node);
    }

private:
    void Replay(std::size_t node) {
        const std::size_t left = winners[2 * node];
        const std::size_t right = winners[2 * node + 1];
        // On equal keys the left subtree holds the smaller position.
        winners[node] = keys[right] < keys[left] ? right : left;
    }

    std::vector<Key> keys;
    std::vector<std::size_t> winners;  // per node, the winning position; leaves from index `leaves`
    std::size_t leaves = 1;
};

}  // namespace

void SortEntriesByName(std::vector<std::int32_t>& entries, const pc3::PC3ObjectArray& sources,
                       const MissingName& missingName) {
    const std::size_t count = entries.size();
    if (count < 2) return;
    Key distinct = 0;
    const std::vector<Key> rank = RankUsedNames(entries, sources, missingName, distinct);
    const Key blankKey = distinct;  // after every name
    std::vector<Key> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = entries[i] == BlankSlot ? blankKey : rank[RankIndex(entries[i], sources.GetCount())];

    Tournament tournament(std::move(keys));
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::size_t best = tournament.Best();
        if (best != i) {
            std::swap(entries[i], entries[best]);
            tournament.Set(best, tournament.KeyAt(i));
        }
        tournament.Set(i, Placed);
    }
}

}  // namespace order
