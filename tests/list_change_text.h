// A ListChange as one line of text, so that a failed comparison shows every
// field of both changes.
#pragma once

#include <sstream>
#include <string>

#include "destination_order.h"

// Rewriting an empty range is the same as rewriting nothing, and a delete
// count means nothing without a delete.
inline order::ListChange Normalized(order::ListChange change) {
    if (change.rewriteFrom >= change.rewriteTo) change.rewriteFrom = change.rewriteTo = 0;
    if (change.deleteAt == order::NoRow) change.deleteCount = 1;
    return change;
}

inline std::string Describe(const order::ListChange& change) {
    const order::ListChange c = Normalized(change);
    std::ostringstream out;
    out << "insert " << c.insertAt << "x" << c.insertCount << ", delete " << c.deleteAt << "x" << c.deleteCount
        << ", rewrite [" << c.rewriteFrom << "," << c.rewriteTo << "), unmark " << c.unmark << ", mark " << c.mark
        << (c.focusList ? ", focus" : ", no focus");
    return out.str();
}
