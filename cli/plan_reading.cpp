/*
 * Brings a plan and its banks in from the command line and words what went wrong. ReadPlanAndBanks
 * checks the form of the --bank values, reads the plan, checks the values against it, and only
 * then has the session read the banks and resolve the rows. The readings it returns are what
 * PrintLostRows and AnyLost go through afterwards.
 */
#include "plan_reading.h"

#include "command.h"
#include "messages.h"
#include "plan_text.h"
#include "read_report.h"

namespace cli {

namespace {

// "N=PATH": the bank's index from 0 and the path; nothing unless N is a
// number from 1 and PATH is not empty.
std::optional<session::BankLocation> ParseLocation(const std::string& value) {
    const std::size_t equals = value.find('=');
    // The first equals sign splits, so a path may hold more of them: "2=a=b" gives index 1 and
    // path "a=b".
    if (equals == 0 || equals == std::string::npos || equals + 1 == value.size()) return std::nullopt;
    std::size_t number = 0;
    for (std::size_t i = 0; i < equals; ++i) {
        // The limit is tested before multiplying, so the number stays at or below 1,000,000,009
        // and cannot overflow.
        if (value[i] < '0' || value[i] > '9' || number > 100000000) return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(value[i] - '0');
    }
    if (number == 0) return std::nullopt;
    return session::BankLocation{number - 1, value.substr(equals + 1)};
}

}  // namespace

std::optional<std::vector<session::PlanReading>> ReadPlanAndBanks(const std::string& path, const CommandLine& line,
                                                                  std::ostream& err) {
    std::vector<session::BankLocation> located;
    for (const std::string& value : line.Values("bank")) {
        const std::optional<session::BankLocation> location = ParseLocation(value);
        if (!location) {
            err << Program << ": --bank " << value << ": N=PATH was expected, N a bank's number in the plan from 1\n";
            return std::nullopt;
        }
        located.push_back(*location);
    }
    platform::Expected<plan::Plan> plan = plan::ReadPlanFile(path);
    if (!plan) {
        err << Program << ": " << session::PlanFailureMessage(plan.Error()) << "\n";
        return std::nullopt;
    }
    // This has to come before the plan is moved from below. Indexes count from 0: with two banks,
    // --bank 3=PATH has first 2 and is refused.
    for (const session::BankLocation& location : located)
        if (location.first >= plan->banks.size()) {
            err << Program << ": --bank " << location.first + 1 << "=" << location.second << ": the plan has "
                << plan->banks.size() << (plan->banks.size() == 1 ? " bank" : " banks") << "\n";
            return std::nullopt;
        }
    // *plan is given away here and must not be used afterwards. The front() below needs at least
    // one reading.
    std::vector<session::PlanReading> readings = session::ReadPlanBanks(std::move(*plan), located);
    // A bank that cannot be read is said, and its rows are missing. Each
    // kind read the same banks: said once.
    for (const session::BankReading& bank : readings.front().rows.readings)
        if (bank.outcome != session::BankReading::Outcome::ListedAlready)
            if (const platform::MaybeFailure failure = CheckReading(bank.path, bank.report, err))
                PrintFailure(err, *failure);
    return readings;
}

void PrintLostRows(const std::string& path, const std::vector<session::PlanReading>& readings, std::ostream& err) {
    for (const session::PlanReading& reading : readings) {
        // The kind carries its own trailing space, so leaving it out leaves no gap.
        const std::string kind = readings.size() > 1 ? std::string(pc3::KindName(reading.plan.kind)) + " " : "";
        const plan::Resolution& resolution = reading.rows.resolution;
        for (std::size_t row = 0; row < resolution.rows.size(); ++row) {
            const plan::RowStatus status = resolution.rows[row].status;
            // Row numbers count the rows passed over too, so they match the slots that plan
            // prints.
            if (status != plan::RowStatus::Changed && status != plan::RowStatus::Missing) continue;
            err << Program << ": " << plan::ShownPath(path) << ": " << kind << "row " << row + 1 << " \""
                << plan::ShownName(reading.plan.rows[row].name) << "\": " << plan::StatusWord(status) << "\n";
        }
    }
}

bool AnyLost(const std::vector<session::PlanReading>& readings) {
    for (const session::PlanReading& reading : readings)
        if (reading.rows.resolution.AnyLost()) return true;
    return false;
}

}  // namespace cli
