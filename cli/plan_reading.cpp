#include "plan_reading.h"

#include "command.h"
#include "messages.h"
#include "read_report.h"

namespace cli {

std::optional<std::vector<session::PlanReading>> ReadPlanAndBanks(const std::string& path, std::ostream& err) {
    platform::Expected<std::vector<session::PlanReading>> reading = session::ReadPlanWithBanks(path);
    if (!reading) {
        err << Program << ": " << session::PlanFailureMessage(reading.Error()) << "\n";
        return std::nullopt;
    }
    // A bank that cannot be read is said, and its rows are missing. Each
    // kind read the same banks: said once.
    for (const session::BankReading& bank : reading->front().rows.readings)
        if (bank.outcome != session::BankReading::Outcome::ListedAlready)
            if (const platform::MaybeFailure failure = CheckReading(bank.path, bank.report, err))
                PrintFailure(err, *failure);
    return std::move(*reading);
}

void PrintLostRows(const std::string& path, const std::vector<session::PlanReading>& readings, std::ostream& err) {
    for (const session::PlanReading& reading : readings) {
        const std::string kind = readings.size() > 1 ? std::string(pc3::KindName(reading.plan.kind)) + " " : "";
        const plan::Resolution& resolution = reading.rows.resolution;
        for (std::size_t row = 0; row < resolution.rows.size(); ++row) {
            const plan::RowStatus status = resolution.rows[row].status;
            if (status != plan::RowStatus::Changed && status != plan::RowStatus::Missing) continue;
            err << Program << ": " << path << ": " << kind << "row " << row + 1 << " \"" << reading.plan.rows[row].name
                << "\": " << plan::StatusWord(status) << "\n";
        }
    }
}

bool AnyLost(const std::vector<session::PlanReading>& readings) {
    for (const session::PlanReading& reading : readings)
        if (reading.rows.resolution.AnyLost()) return true;
    return false;
}

}  // namespace cli
