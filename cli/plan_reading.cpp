#include "plan_reading.h"

#include "bank_names.h"
#include "commands.h"
#include "object_kind.h"
#include "plan_banks.h"
#include "read_report.h"

std::unique_ptr<PlanReading> ReadPlanAndBanks(const std::string& path, std::ostream& err) {
    platform::Expected<plan::Plan> plan = plan::ReadPlanFile(path);
    if (!plan) {
        err << Program << ": " << plan::PlanFailureMessage(plan.Error()) << "\n";
        return nullptr;
    }
    auto reading = std::make_unique<PlanReading>();
    reading->plan = std::move(*plan);
    reading->banks = std::make_unique<SourceBanks>(pc3::TypeByte(reading->plan.kind));
    std::vector<BankReading> readings;
    const std::vector<plan::BankObjects> where = AddPlanBanks(reading->plan, *reading->banks, true, readings);
    for (const BankReading& bank : readings)
        if (bank.outcome != BankReading::Outcome::ListedAlready) (void)ReadingWorked(bank.path, bank.report, err);
    reading->bankNames = ShownBankNames(reading->plan.banks);
    reading->resolution = plan::ResolvePlan(reading->plan, where, reading->banks->Objects());
    return reading;
}

void PrintLostRows(const std::string& path, const PlanReading& reading, std::ostream& err) {
    for (std::size_t row = 0; row < reading.resolution.rows.size(); ++row) {
        const plan::RowStatus status = reading.resolution.rows[row].status;
        if (status != plan::RowStatus::Changed && status != plan::RowStatus::Missing) continue;
        err << Program << ": " << path << ": row " << row + 1 << " \"" << reading.plan.rows[row].name
            << "\": " << plan::StatusWord(status) << "\n";
    }
}
