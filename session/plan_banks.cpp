#include "plan_banks.h"

Plan PlanOfEntries(pc3::ObjectKind kind, const SourceBanks& banks, const std::vector<std::int32_t>& entries) {
    Plan plan;
    plan.kind = kind;
    for (std::size_t bank = 0; bank < banks.Count(); ++bank) plan.banks.push_back(banks[bank].path);
    plan.rows.reserve(entries.size());
    for (const std::int32_t entry : entries) {
        PlanRow row;
        if (entry != BlankSlot) {
            const auto object = static_cast<std::size_t>(entry);
            const PC3Object& source = banks.Objects()[object];
            row.blank = false;
            row.bank = banks.BankOf(object);
            row.position = object - banks[row.bank].firstObject;
            row.fingerprint = FingerprintOf(source);
            row.name = std::string(source.name);
        }
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

std::vector<BankObjects> AddPlanBanks(const Plan& plan, SourceBanks& banks, bool once,
                                      std::vector<BankReading>& readings) {
    std::vector<BankObjects> where;
    for (const std::string& path : plan.banks) {
        BankReading reading = banks.Add(path, once);
        BankObjects objects;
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
