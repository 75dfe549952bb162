// Which source rows the filter shows: each word typed contained in the
// object's name (letters folded as type to find folds them) or equal to one
// of its tags; with "Unused only", only objects the destination does not
// hold (by the grey-row rule); with "Favourites only", only favourites.
// Plain C++, for the window's filter and `velmorin-cli find` alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "library.h"

namespace session {

class SourceFilter {
public:
    SourceFilter() = default;
    SourceFilter(const std::string& text, bool unusedOnly, bool favouritesOnly);

    // No words and neither box: every row is shown, as without a filter.
    bool Empty() const { return words_.empty() && !unusedOnly_ && !favouritesOnly_; }
    bool UnusedOnly() const { return unusedOnly_; }
    bool FavouritesOnly() const { return favouritesOnly_; }

    // `marks` is the object's marks, or nullptr when it has none.
    bool Passes(std::string_view name, const library::Marks* marks, bool used) const;
    // The same for a name folded by order::AppendFolded: a plain search
    // for each word, for the window's filter over many rows.
    bool PassesFolded(std::string_view foldedName, const library::Marks* marks, bool used) const;

private:
    std::vector<std::string> words_;        // the text split at spaces
    std::vector<std::string> foldedWords_;  // each folded
    bool unusedOnly_ = false;
    bool favouritesOnly_ = false;
};

// "37 of 6,012": the rows shown of the rows there are.
std::string ShownCountText(std::size_t shown, std::size_t total);

}  // namespace session
