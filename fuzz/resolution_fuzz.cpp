// Finding a plan's rows again, on any plan and small banks (the input's form
// is in resolution_input.h). Every row is checked against the rules of
// docs/plan-format.md applied by the plainest scan of its bank:
//   same     the object at the recorded position has the fingerprint;
//   moved    otherwise the first object of the bank with the fingerprint;
//   changed  otherwise the object at the recorded position if it has the
//            name, else the first with the name;
//   missing  otherwise, or the bank cannot be read: a blank slot;
//   blank    a blank line: a blank slot.
// And the entries and "any lost" are those of the rows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fingerprint.h"
#include "fuzz_check.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "plan_file.h"
#include "plan_resolution.h"
#include "resolution_input.h"

namespace {

struct Expected {
    plan::RowStatus status;
    std::int32_t entry;
};

Expected ByTheRules(const plan::PlanRow& row, const plan::BankObjects& bank, const pc3::PC3ObjectArray& objects) {
    if (row.blank) return {plan::RowStatus::Blank, order::BlankSlot};
    if (!bank.readable) return {plan::RowStatus::Missing, order::BlankSlot};
    const auto at = [&](std::size_t position) { return static_cast<std::int32_t>(bank.first + position); };
    const auto objectAt = [&](std::size_t position) -> const pc3::PC3Object& { return objects[bank.first + position]; };
    if (row.position < bank.count && plan::FingerprintOf(objectAt(row.position)) == row.fingerprint)
        return {plan::RowStatus::Same, at(row.position)};
    for (std::size_t position = 0; position < bank.count; ++position)
        if (plan::FingerprintOf(objectAt(position)) == row.fingerprint) return {plan::RowStatus::Moved, at(position)};
    if (row.position < bank.count && objectAt(row.position).name == row.name)
        return {plan::RowStatus::Changed, at(row.position)};
    for (std::size_t position = 0; position < bank.count; ++position)
        if (objectAt(position).name == row.name) return {plan::RowStatus::Changed, at(position)};
    return {plan::RowStatus::Missing, order::BlankSlot};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const resolution_input::Input input = resolution_input::Parse(data, size);
    const platform::Expected<plan::Plan> plan = plan::PlanFromText(input.planText, "/plans/gig.vplan");
    if (!plan) return 0;

    const bank_builder::Bytes file = resolution_input::BankOfAll(input.banks);
    pc3::PC3ObjectArray objects(std::size_t{1} << 16);
    const pc3::PC3ReadReport report = pc3::ReadPC3Bytes(file.data(), file.size(), pc3::ProgramObjectType, objects);
    FUZZ_CHECK(!report.failure && report.problems.empty());

    // One entry per plan bank: those made from the input, then unreadable ones.
    std::vector<plan::BankObjects> banks(plan->banks.size());
    std::size_t first = 0;
    for (std::size_t i = 0; i < banks.size() && i < input.banks.size(); ++i) {
        banks[i].readable = (input.unreadable >> i & 1u) == 0;
        banks[i].first = first;
        banks[i].count = input.banks[i].size();
        first += input.banks[i].size();
    }
    FUZZ_CHECK(first <= objects.GetCount());

    const plan::Resolution resolution = plan::ResolvePlan(*plan, banks, objects);
    FUZZ_CHECK(resolution.rows.size() == plan->rows.size());
    const std::vector<std::int32_t> entries = resolution.Entries();
    FUZZ_CHECK(entries.size() == plan->rows.size());
    bool lost = false;
    for (std::size_t i = 0; i < plan->rows.size(); ++i) {
        const plan::PlanRow& row = plan->rows[i];
        const Expected expected = ByTheRules(row, row.blank ? plan::BankObjects{} : banks[row.bank], objects);
        FUZZ_CHECK(resolution.rows[i].status == expected.status);
        FUZZ_CHECK(resolution.rows[i].entry == expected.entry);
        FUZZ_CHECK(entries[i] == expected.entry);
        lost = lost || expected.status == plan::RowStatus::Changed || expected.status == plan::RowStatus::Missing;
    }
    FUZZ_CHECK(resolution.AnyLost() == lost);
    return 0;
}
