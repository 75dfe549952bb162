/*
 * Turns a destination into a plan, and a plan's rows back into destination entries. PlanOfEntries
 * lays out one line per bank, then points each row at its bank's line. The other way round, the
 * banks are read, their objects are grouped, plan::ResolvePlan looks for each row's object, and
 * KeepMissing gives the rows not found a slot in MissingRows. FindPlanRows does this for a whole
 * plan, FindRowsInBank for the rows of one unread bank, and ReadPlanBanks once per kind. Plan
 * banks, readings and object ranges are matched by index, so their order must stay the same
 * throughout.
 */
#include "plan_banks.h"

#include <functional>
#include <optional>

#include "bank_names.h"

namespace session {

namespace {

// A bank that was listed already counts too, as its objects are among the sources. The code below
// tests this before it uses `reading.bank` as an index.
bool Readable(const BankReading& reading) {
    return reading.outcome == BankReading::Outcome::Added || reading.outcome == BankReading::Outcome::ListedAlready;
}

// A bank that could not be read still yields a value, with its range left as made, so the ranges
// keep one place per plan bank.
plan::BankObjects ObjectsOf(const SourceBanks& banks, const BankReading& reading) {
    plan::BankObjects objects;
    if (Readable(reading)) {
        objects.readable = true;
        objects.first = banks[reading.bank].firstObject;
        objects.count = banks[reading.bank].objectCount;
    }
    return objects;
}

// Gives each missing row of the resolution an entry of its own in `missing`,
// with one bank there per plan bank that has missing rows (`bankOf` says
// which).
void KeepMissing(const plan::Plan& plan, plan::Resolution& resolution,
                 const std::function<MissingRows::Bank(std::size_t planBank)>& bankOf, MissingRows& missing) {
    // Empty until the bank's first missing row, so a bank with none adds nothing to `missing`.
    // With missing rows in plan banks 0, 2 and 2, `bankOf` is called twice and the last two rows
    // share a bank.
    std::vector<std::optional<std::size_t>> kept(plan.banks.size());
    for (std::size_t row = 0; row < resolution.rows.size(); ++row) {
        if (resolution.rows[row].status != plan::RowStatus::Missing) continue;
        const plan::PlanRow& planned = plan.rows[row];
        if (!kept[planned.bank]) kept[planned.bank] = missing.AddBank(bankOf(planned.bank));
        resolution.rows[row].entry = missing.Add({*kept[planned.bank], planned.position, planned.fingerprint, planned.name});
    }
}

}  // namespace

plan::Plan PlanOfEntries(const SourceBanks& banks, const MissingRows& missing, const std::vector<std::int32_t>& entries) {
    plan::Plan plan;
    plan.kind = banks.Kind();
    std::vector<bool> named(missing.BankCount(), false);  // the banks not read that a row names
    for (const std::int32_t entry : entries)
        if (order::IsMissingSlot(entry) && !missing.BankOf(entry).source) named[missing.RowOf(entry).bank] = true;
    // The plan line of each bank. An unread bank that no row names gets no line, and its value
    // here is not used.
    std::vector<std::size_t> unreadLine(missing.BankCount());
    std::vector<std::size_t> sourceLine(banks.Count());
    // Adds the named unread banks that belong just before source bank `before`. With source banks
    // A and B and an unread X whose `before` is 1, the lines become A, X, B: `sourceLine` is 0 and
    // 2, `unreadLine` of X is 1.
    const auto addUnread = [&](std::size_t before) {
        for (std::size_t bank = 0; bank < named.size(); ++bank) {
            if (!named[bank] || missing[bank].before != before) continue;
            unreadLine[bank] = plan.banks.size();
            plan.banks.push_back(missing[bank].path);
        }
    };
    for (std::size_t bank = 0; bank < banks.Count(); ++bank) {
        addUnread(bank);
        sourceLine[bank] = plan.banks.size();
        plan.banks.push_back(plan::RecordedBankPath(banks[bank].path));
    }
    // An unread bank that follows every source bank has the bank count as its `before`, which the
    // loop does not reach.
    addUnread(banks.Count());

    plan.rows.reserve(entries.size());
    for (const std::int32_t entry : entries) {
        plan::PlanRow row;
        if (order::IsMissingSlot(entry)) {
            const MissingRows::Row& kept = missing.RowOf(entry);
            const MissingRows::Bank& bank = missing[kept.bank];
            row.blank = false;
            // A row whose bank was read but whose object was not found there goes under the source
            // bank's own line, so that bank is not written twice.
            row.bank = bank.source ? sourceLine[*bank.source] : unreadLine[kept.bank];
            row.position = kept.position;
            row.fingerprint = kept.fingerprint;
            row.name = kept.name;
        } else if (entry != order::BlankSlot) {
            const auto object = static_cast<std::size_t>(entry);
            const pc3::PC3Object& source = banks.Objects()[object];
            const std::size_t bank = banks.BankOf(object);
            row.blank = false;
            row.bank = sourceLine[bank];
            // Counted from the bank's first object: object 130 of a bank starting at 128 has
            // position 2.
            row.position = object - banks[bank].firstObject;
            row.fingerprint = plan::FingerprintOf(source);
            row.name = std::string(source.name);
        }
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

// The banks must all be added before the rows are resolved, since the resolution works on the
// complete object list. Failed readings are kept as well, to hold their bank's index.
PlanRows FindPlanRows(const plan::Plan& plan, SourceBanks& banks, MissingRows& missing) {
    PlanRows rows;
    // A path from a plan is never a pipe or a device to wait for.
    for (const std::string& path : plan.banks)
        rows.readings.push_back(banks.Add(path, true, platform::files::FileKinds::RegularOnly));
    rows.resolution = ResolvePlanRows(plan, banks, rows.readings, missing);
    return rows;
}

plan::Resolution ResolvePlanRows(const plan::Plan& plan, const SourceBanks& banks,
                                 const std::vector<BankReading>& readings, MissingRows& missing) {
    std::vector<plan::BankObjects> where;
    // Per plan bank, the source banks listed once it was read: those listed
    // before the plan's, and each of its banks that was added up to it.
    std::size_t listed = banks.Count();
    // Takes the added banks off the count again, to start from what was listed before the plan.
    // With one bank listed earlier and a plan of A (added), X (unreadable) and B (added), the
    // count goes from 3 back to 1, and `listedBefore` becomes 2, 2, 3. X then gets `before` 2,
    // which puts its line between A and B.
    for (const BankReading& reading : readings)
        if (reading.outcome == BankReading::Outcome::Added) --listed;
    std::vector<std::size_t> listedBefore;
    for (const BankReading& reading : readings) {
        where.push_back(ObjectsOf(banks, reading));
        if (reading.outcome == BankReading::Outcome::Added) ++listed;
        listedBefore.push_back(listed);
    }
    (void)banks.Groups();  // the used counts need the new objects grouped before any entry names them
    plan::Resolution resolution = plan::ResolvePlan(plan, where, banks.Objects());
    std::vector<std::string> shownNames;
    KeepMissing(plan, resolution, [&](std::size_t planBank) {
        MissingRows::Bank bank;
        bank.path = plan.banks[planBank];
        if (where[planBank].readable) {
            bank.source = readings[planBank].bank;
        } else {
            // Made from all the plan's paths at once, and not before the first unreadable bank
            // with missing rows needs them.
            if (shownNames.empty()) shownNames = ShownBankNames(plan.banks);
            bank.shownName = shownNames[planBank];
            bank.before = listedBefore[planBank];
        }
        return bank;
    }, missing);
    return resolution;
}

// `bank` is an index into `missing`, but the small plan built here has one bank only, so its rows
// all name bank 0. Rows still not found go under a new bank in `missing` whose `source` is set,
// and so no longer count as rows of an unread bank.
LocatedRows FindRowsInBank(std::size_t bank, const std::string& path, const std::vector<std::int32_t>& entries,
                           SourceBanks& banks, MissingRows& missing, const KeepPainting& keepPainting) {
    LocatedRows located;
    located.reading = banks.Add(path, true, platform::files::FileKinds::RegularOnly, keepPainting);
    // `entries` is still empty here, so a caller must check the reading before it puts them in a
    // destination.
    if (!Readable(located.reading)) return located;
    (void)banks.Groups();
    located.plan.kind = banks.Kind();
    located.plan.banks = {path};
    // One row per entry keeps the row numbers of plan, resolution and destination equal; the rows
    // not looked for stay blank.
    located.plan.rows.resize(entries.size());
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (!order::IsMissingSlot(entries[row]) || missing.RowOf(entries[row]).bank != bank) continue;
        const MissingRows::Row& kept = missing.RowOf(entries[row]);
        located.plan.rows[row] = {false, 0, kept.position, kept.fingerprint, kept.name};
    }
    located.resolution = plan::ResolvePlan(located.plan, {ObjectsOf(banks, located.reading)}, banks.Objects());
    KeepMissing(located.plan, located.resolution, [&](std::size_t) {
        MissingRows::Bank found;
        found.path = path;
        found.source = located.reading.bank;
        return found;
    }, missing);
    // Starting from a copy leaves the rows that were not looked for as they were, blank slots and
    // other banks' missing slots included.
    located.entries = entries;
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (!located.plan.rows[row].blank) located.entries[row] = located.resolution.rows[row].entry;
    return located;
}

std::vector<PlanReading> ReadPlanBanks(plan::Plan plan, const std::vector<BankLocation>& located) {
    // `plan` is this function's own copy. The paths are replaced before it is split by kind, so
    // each kind reads the file at its new place.
    for (const auto& [bank, file] : located) plan.banks[bank] = file;
    std::vector<PlanReading> readings;
    for (const pc3::ObjectKind kind : plan.Kinds()) {
        PlanReading reading;
        reading.plan = plan.OfKind(kind);
        reading.banks = std::make_unique<SourceBanks>(kind);
        reading.bankNames = ShownBankNames(reading.plan.banks);
        reading.rows = FindPlanRows(reading.plan, *reading.banks, reading.missing);
        readings.push_back(std::move(reading));
    }
    return readings;
}

}  // namespace session
