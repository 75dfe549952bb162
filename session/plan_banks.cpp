#include "plan_banks.h"

#include <string_view>
#include <unordered_map>

#include "bank_names.h"

namespace session {

plan::Plan PlanOfEntries(const SourceBanks& banks, const std::vector<std::int32_t>& entries) {
    plan::Plan plan;
    plan.kind = banks.Kind();
    for (std::size_t bank = 0; bank < banks.Count(); ++bank) plan.banks.push_back(plan::RecordedBankPath(banks[bank].path));
    plan.rows.reserve(entries.size());
    for (const std::int32_t entry : entries) {
        plan::PlanRow row;
        if (entry != order::BlankSlot) {
            const auto object = static_cast<std::size_t>(entry);
            const pc3::PC3Object& source = banks.Objects()[object];
            row.blank = false;
            row.bank = banks.BankOf(object);
            row.position = object - banks[row.bank].firstObject;
            row.fingerprint = plan::FingerprintOf(source);
            row.name = std::string(source.name);
        }
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

platform::MaybeFailure SavePlanOfEntries(const std::string& path, const SourceBanks& banks,
                                         const std::vector<std::int32_t>& entries) {
    return plan::WritePlanFile(PlanOfEntries(banks, entries), path);
}

PlanRows FindPlanRows(const plan::Plan& plan, SourceBanks& banks) {
    PlanRows rows;
    std::vector<plan::BankObjects> where;
    where.reserve(plan.banks.size());
    // A path the plan names again is the bank it named first, looked at once.
    std::unordered_map<std::string_view, std::size_t> firstOfPath;
    for (const std::string& path : plan.banks) {
        const auto named = firstOfPath.emplace(path, where.size());
        if (!named.second) {
            where.push_back(where[named.first->second]);
            continue;
        }
        // A path from a plan is never a pipe or a device to wait for.
        BankReading reading = banks.Add(path, true, platform::files::FileKinds::RegularOnly);
        plan::BankObjects objects;
        if (reading.outcome == BankReading::Outcome::Added || reading.outcome == BankReading::Outcome::ListedAlready) {
            objects.readable = true;
            objects.first = banks[reading.bank].firstObject;
            objects.count = banks[reading.bank].objectCount;
        }
        where.push_back(objects);
        // A bank listed already is used as it is, with nothing to tell.
        if (reading.outcome != BankReading::Outcome::ListedAlready) rows.readings.push_back(std::move(reading));
    }
    (void)banks.Groups();  // the used counts need the new objects grouped before any entry names them
    rows.resolution = plan::ResolvePlan(plan, where, banks.Objects());
    return rows;
}

platform::Expected<PlanReading> ReadPlanWithBanks(const std::string& path) {
    platform::Expected<plan::Plan> plan = plan::ReadPlanFile(path);
    if (!plan) return plan.Error();
    PlanReading reading;
    reading.plan = std::move(*plan);
    reading.banks = std::make_unique<SourceBanks>(reading.plan.kind);
    reading.bankNames = ShownBankNames(reading.plan.banks);
    reading.rows = FindPlanRows(reading.plan, *reading.banks);
    return reading;
}

}  // namespace session
