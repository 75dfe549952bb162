/*
 * Turns a bank's read report into messages on a stream and a yes or no on whether its objects can
 * be used, looking at a system failure before any format problem.
 */
#include "read_report.h"

#include "command.h"
#include "failure.h"

bool ReadWithoutFailure(const pc3::PC3ReadReport& report, std::ostream& err) {
    if (report.failure) err << Program << ": " << report.failure->path << ": " << platform::Describe(*report.failure) << "\n";
    return !report.failure;
}

bool ReadingWorked(const std::string& path, const pc3::PC3ReadReport& report, std::ostream& err) {
    if (!ReadWithoutFailure(report, err)) return false;
    for (const pc3::ReadProblem& problem : report.problems) {
        // NotPC3 ends the loop with false; any other cause prints a warning and the result stays
        // true.
        if (problem.cause == pc3::ReadProblemCause::NotPC3) {
            err << Program << ": " << path << ": " << pc3::DescribeCause(problem.cause) << "\n";
            return false;
        }
        PrintProblem(err, path, problem, "warning: ");
    }
    return true;
}

void PrintProblem(std::ostream& to, const std::string& path, const pc3::ReadProblem& problem, const char* prefix) {
    to << Program << ": " << path << ": " << prefix << "at offset " << problem.offset << ": "
       << pc3::DescribeCause(problem.cause) << "\n";
}
