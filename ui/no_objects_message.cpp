/*
 * Words the message for a file that has nothing of the kind wanted, from a tally of its records by
 * type. CountKinds makes the tally and NoObjectsMessage turns it into sentences.
 */
#include "no_objects_message.h"

#include <vector>

#include "pc3_format.h"

namespace {

std::string Count(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

KindCounts CountKinds(const pc3::PC3ReadReport& report) {
    KindCounts counts;
    counts.programs = report.recordsByType[pc3::ProgramObjectType];
    counts.setups = report.recordsByType[pc3::SetupObjectType];
    for (const std::uint64_t records : report.recordsByType) counts.others += records;
    // The loop added up all types, programs and setups included, so they come off again: 3, 2 and
    // 5 others sum to 10 and leave 5.
    counts.others -= counts.programs + counts.setups;
    return counts;
}

// Mode 0 looks for Programs, any other for Setups. In mode 0, 2 setups and 1 other record give "It
// holds 2 Setups and 1 other record."
std::string NoObjectsMessage(int operatingMode, const KindCounts& counts, const std::string& fileName) {
    const bool programs = operatingMode == 0;
    const std::uint64_t otherKind = programs ? counts.setups : counts.programs;
    std::vector<std::string> held;
    if (otherKind > 0) held.push_back(programs ? Count(otherKind, "Setup", "Setups") : Count(otherKind, "Program", "Programs"));
    if (counts.others > 0) held.push_back(Count(counts.others, "other record", "other records"));

    std::string text = (fileName.empty() ? std::string("This file") : fileName) + " holds no " +
                       (programs ? "Programs" : "Setups") + ".";
    if (held.empty()) return text + " It holds no records at all.";
    text += " It holds " + held[0];
    if (held.size() > 1) text += " and " + held[1];
    return text + ".";
}
