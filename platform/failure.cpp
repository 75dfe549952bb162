/*
 * Turns a failure into the words shown to the user, prefixing the reason with the failed step
 * except where the reason is enough alone.
 */
#include "failure.h"

namespace platform {

namespace {

const char* StepWords(Step step) {
    switch (step) {
        case Step::Opening: return "opening";
        case Step::Preparing: return "preparing";
        case Step::Reading: return "reading";
        case Step::Writing: return "writing";
        case Step::Syncing: return "syncing";
        case Step::ReadingBack: return "reading back";
        case Step::SettingPermissions: return "setting permissions";
        case Step::Closing: return "closing";
        case Step::Replacing: return "replacing";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new Step lacks its words.
    return "handling";
}

}  // namespace

std::string Describe(const Failure& failure) {
    if (failure.step == Step::Opening || failure.step == Step::Preparing) return failure.reason;
    return std::string(StepWords(failure.step)) + ": " + failure.reason;
}

}  // namespace platform
