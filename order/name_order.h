// The order of object names in the destination list's alphabetical sort.
#pragma once

#include <string>

namespace order {

// The name with 'A'..'Z' mapped to 'a'..'z' and every other byte unchanged:
// no other case folding, no locale. Sort Alpha keeps this order so that a
// sorted bank comes out the same on every system and in every version; type
// to find (name_search.h) also folds Latin-1 letters, because it only leads
// to a row and changes nothing.
std::string FoldName(const std::string& name);

// Compares names that FoldName folded, byte by byte as unsigned values
// 0..255; a name comes before every longer name that begins with it.
// Negative when x comes first, zero when they are equal, positive otherwise.
int CompareFoldedNames(const std::string& x, const std::string& y);

}  // namespace order
