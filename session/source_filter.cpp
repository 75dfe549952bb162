/*
 * Splits the typed text into words once, then tests each row against the two boxes and the words.
 * Passes takes a name as stored and PassesFolded one folded beforehand; both must keep the same
 * rules, so a change to one belongs in the other.
 */
#include "source_filter.h"

#include <algorithm>

#include "name_search.h"

namespace session {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "6012" as "6,012".
std::string Grouped(std::size_t count) {
    std::string digits = std::to_string(count);
    // Works from the right, so inserted commas never shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
    return digits;
}

}  // namespace

SourceFilter::SourceFilter(const std::string& text, bool unusedOnly, bool favouritesOnly)
    : unusedOnly_(unusedOnly), favouritesOnly_(favouritesOnly) {
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSpace(text[at])) ++at;
        const std::size_t end = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), IsSpace) - text.begin();
        // Trailing spaces leave `at` at the end of the text, where no word is left to add.
        if (end > at) words_.push_back(text.substr(at, end - at));
        at = end;
    }
    for (const std::string& word : words_) order::AppendFolded(word, foldedWords_.emplace_back());
}

bool SourceFilter::Passes(std::string_view name, const library::Marks* marks, bool used) const {
    if (unusedOnly_ && used) return false;
    if (favouritesOnly_ && (marks == nullptr || !marks->favourite)) return false;
    // Every word must match, by name or tag, and without words this is true, leaving the boxes to
    // decide.
    return std::all_of(words_.begin(), words_.end(), [&](const std::string& word) {
        if (order::ContainsFolded(name, word)) return true;
        // A tag must equal the whole word, while a name need only contain it.
        return marks != nullptr && std::any_of(marks->tags.begin(), marks->tags.end(),
                                               [&](const std::string& tag) { return order::EqualFolded(tag, word); });
    });
}

bool SourceFilter::PassesFolded(std::string_view foldedName, const library::Marks* marks, bool used) const {
    if (unusedOnly_ && used) return false;
    if (favouritesOnly_ && (marks == nullptr || !marks->favourite)) return false;
    return std::all_of(foldedWords_.begin(), foldedWords_.end(), [&](const std::string& word) {
        if (foldedName.find(word) != std::string_view::npos) return true;
        return marks != nullptr && std::any_of(marks->tags.begin(), marks->tags.end(),
                                               [&](const std::string& tag) { return order::EqualFolded(tag, word); });
    });
}

std::string ShownCountText(std::size_t shown, std::size_t total) { return Grouped(shown) + " of " + Grouped(total); }

}  // namespace session
