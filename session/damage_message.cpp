/*
 * Turns a read report into one damage text. A pass over the problems splits them into the one that
 * stopped the reading and the names without an ending zero byte, and the sentences are put
 * together from those two results.
 */
#include "damage_message.h"

#include "kind_counts.h"

std::string DamageMessage(const pc3::PC3ReadReport& report, pc3::ObjectKind kind, std::size_t listed) {
    if (report.problems.empty()) return {};

    const pc3::ReadProblem* stop = nullptr;
    const pc3::ReadProblem* firstName = nullptr;
    std::size_t names = 0;
    for (const pc3::ReadProblem& problem : report.problems) {
        // A later stopping cause overwrites an earlier one, while for names the first is kept and
        // the rest are counted.
        if (problem.cause != pc3::ReadProblemCause::NameUnterminated) {
            stop = &problem;
        } else if (names++ == 0) {
            firstName = &problem;
        }
    }

    std::string text = "This file is damaged: ";
    if (stop) {
        text += "reading stopped at byte " + std::to_string(stop->offset) + " (" + pc3::DescribeCause(stop->cause) +
                ").";
        // Left open on purpose: the names clause below starts in lower case and completes this
        // sentence.
        if (names > 0) text += " Before that, ";
    }
    if (names == 1) {
        text += "the name in the record at byte " + std::to_string(firstName->offset) +
                " has no ending zero byte; it is listed as far as its record goes.";
    } else if (names > 1) {
        text += std::to_string(names) + " names have no ending zero byte, the first in the record at byte " +
                std::to_string(firstName->offset) + "; they are listed as far as their records go.";
    }

    if (listed == 0) return text + " No " + pc3::KindName(kind) + " were read.";
    return text + " " + pc3::CountWords(listed, pc3::SingularKindName(kind), pc3::KindName(kind)) +
           (listed == 1 ? " was read and is listed." : " were read and are listed.");
}
