/*
 * Says that a file holds none of the chosen kind, then what it holds instead.
 */
#include "no_objects_message.h"

std::string NoObjectsMessage(pc3::ObjectKind kind, const pc3::KindCounts& counts, const std::string& fileName) {
    // Zeroed in a copy, so that the second sentence can't name the kind just said to be absent.
    pc3::KindCounts held = counts;
    (kind == pc3::ObjectKind::Programs ? held.programs : held.setups) = 0;
    std::string text = (fileName.empty() ? std::string("This file") : fileName) + " holds no " +
                       pc3::KindName(kind) + ".";
    if (!held.Any()) return text + " It holds no records at all.";
    return text + " It holds " + pc3::DescribeKinds(held) + ".";
}
