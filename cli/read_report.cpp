/*
 * Words failures and damage for the user, with paths in their shown form. CheckReading returns a
 * failure without printing it, leaving that to its caller, but prints damage itself through
 * PrintProblem.
 */
#include "read_report.h"

#include "command.h"
#include "plan_text.h"
#include "source_banks.h"

namespace cli {

void PrintFailure(std::ostream& err, const platform::Failure& failure) {
    err << Program << ": " << plan::ShownPath(failure.path) << ": " << platform::Describe(failure) << "\n";
}

platform::MaybeFailure CheckReading(const std::string& path, const pc3::PC3ReadReport& report, std::ostream& err) {
    // A failure ends the check before any warning, so a bank never gets both from here.
    if (platform::MaybeFailure failure = session::ReadingFailure(path, report)) return failure;
    for (const pc3::ReadProblem& problem : report.problems) PrintProblem(err, path, problem, "warning: ");
    return std::nullopt;
}

void PrintProblem(std::ostream& to, const std::string& path, const pc3::ReadProblem& problem, const char* prefix) {
    to << Program << ": " << plan::ShownPath(path) << ": " << prefix << "at offset " << problem.offset << ": "
       << pc3::DescribeCause(problem.cause) << "\n";
}

}  // namespace cli
