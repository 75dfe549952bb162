#include "plan_reading.h"

#include "command.h"
#include "messages.h"
#include "read_report.h"

namespace cli {

std::optional<session::PlanReading> ReadPlanAndBanks(const std::string& path, std::ostream& err) {
    platform::Expected<session::PlanReading> reading = session::ReadPlanWithBanks(path);
    if (!reading) {
        err << Program << ": " << session::PlanFailureMessage(reading.Error()) << "\n";
        return std::nullopt;
    }
    // A bank that cannot be read is said, and its rows are missing.
    for (const session::BankReading& bank : reading->rows.readings)
        if (const platform::MaybeFailure failure = CheckReading(bank.path, bank.report, err))
            PrintFailure(err, *failure);
    return std::move(*reading);
}

void PrintLostRows(const std::string& path, const session::PlanReading& reading, std::ostream& err) {
    const plan::Resolution& resolution = reading.rows.resolution;
    for (std::size_t row = 0; row < resolution.rows.size(); ++row) {
        const plan::RowStatus status = resolution.rows[row].status;
        if (status != plan::RowStatus::Changed && status != plan::RowStatus::Missing) continue;
        err << Program << ": " << path << ": row " << row + 1 << " \"" << reading.plan.rows[row].name
            << "\": " << plan::StatusWord(status) << "\n";
    }
}

}  // namespace cli
