/*
 * Says that a file holds none of the chosen kind and what it holds instead.
 */
#include "no_objects_message.h"

std::string NoObjectsMessage(int operatingMode, const pc3::KindCounts& counts, const std::string& fileName) {
    const bool programs = operatingMode == 0;
    // The chosen kind is zeroed in a copy, so the second sentence cannot name it.
    pc3::KindCounts held = counts;
    (programs ? held.programs : held.setups) = 0;
    std::string text = (fileName.empty() ? std::string("This file") : fileName) + " holds no " +
                       (programs ? "Programs" : "Setups") + ".";
    if (!held.Any()) return text + " It holds no records at all.";
    return text + " It holds " + pc3::DescribeKinds(held) + ".";
}
