#include "plan_banks.h"

plan::Plan PlanOfEntries(pc3::ObjectKind kind, const SourceBanks& banks, const std::vector<std::int32_t>& entries) {
    plan::Plan plan;
    plan.kind = kind;
    for (std::size_t bank = 0; bank < banks.Count(); ++bank) plan.banks.push_back(banks[bank].path);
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

std::vector<plan::BankObjects> AddPlanBanks(const plan::Plan& plan, SourceBanks& banks, bool once,
                                      std::vector<BankReading>& readings) {
    std::vector<plan::BankObjects> where;
    for (const std::string& path : plan.banks) {
        BankReading reading = banks.Add(path, once);
        plan::BankObjects objects;
        if (reading.outcome == BankReading::Outcome::Added || reading.outcome == BankReading::Outcome::ListedAlready) {
            objects.readable = true;
            objects.first = banks[reading.bank].firstObject;
            objects.count = banks[reading.bank].objectCount;
        }
        where.push_back(objects);
        readings.push_back(std::move(reading));
    }
    (void)banks.Groups();  // the used counts need the new objects grouped before any entry names them
    return where;
}
