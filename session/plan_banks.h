// Between a plan and the source banks: the plan of a destination, and a
// plan's banks read into the sources with its rows found again in them. The
// window's session and the command line both go through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "failure.h"
#include "missing_rows.h"
#include "object_kind.h"
#include "plan_file.h"
#include "plan_resolution.h"
#include "source_banks.h"

namespace session {

// The plan of the destination `entries` over `banks`: their kind, every
// bank in order, and each row's bank, position, fingerprint and name. A
// missing slot is written as the row it stands for, and a bank that was not
// read keeps its line, in its place, while a row names it.
plan::Plan PlanOfEntries(const SourceBanks& banks, const MissingRows& missing, const std::vector<std::int32_t>& entries);

// A plan's banks in the sources and its rows found again there.
struct PlanRows {
    // How each of the plan's banks was read, in the plan's order: Added, or
    // ListedAlready for a bank that was listed (used as it is), or a bank
    // that could not be read (its rows are missing).
    std::vector<BankReading> readings;
    // Each row's status and entry; a missing row's entry is a missing slot
    // of the MissingRows given.
    plan::Resolution resolution;
};

// Adds each bank of `plan` to `banks` (a file listed already is used as it
// is) and finds each row's object again among them; each missing row is
// kept in `missing`.
PlanRows FindPlanRows(const plan::Plan& plan, SourceBanks& banks, MissingRows& missing);

// Finds each row of `plan` again among `banks`, into which the plan's banks
// were just read, in the plan's order, as `readings` tell; each missing row
// is kept in `missing`.
plan::Resolution ResolvePlanRows(const plan::Plan& plan, const SourceBanks& banks,
                                 const std::vector<BankReading>& readings, MissingRows& missing);

// The missing slots of bank `bank` of `missing` (a bank that was not read)
// found again in the file at `path`, by the plan's rules.
struct LocatedRows {
    BankReading reading;  // how the file was read; nothing was found unless it was Added or ListedAlready
    // One row per entry: blank but for the rows looked for, which the
    // resolution tells of (ResolutionMessage words them).
    plan::Plan plan;
    plan::Resolution resolution;
    std::vector<std::int32_t> entries;  // the entries with those rows in place: found, or missing from the file
};
// With `keepPainting` the file is read aside.
LocatedRows FindRowsInBank(std::size_t bank, const std::string& path, const std::vector<std::int32_t>& entries,
                           SourceBanks& banks, MissingRows& missing, const KeepPainting& keepPainting = {});

// One kind of a plan read on its own, with banks of its own: what the
// command line prints and exports.
struct PlanReading {
    plan::Plan plan;  // of one kind
    std::unique_ptr<SourceBanks> banks;  // of the plan's kind
    std::vector<std::string> bankNames;  // each plan bank's shown name
    MissingRows missing;
    PlanRows rows;
};

// Where a plan's bank is now: its index among the plan's banks (from 0) and
// the file to read in place of the path the plan gives.
using BankLocation = std::pair<std::size_t, std::string>;

// The banks of `plan` read (each of `located` from its own file in place of
// the path the plan gives) and its rows found again: one reading per kind
// the plan holds, Programs first, the same banks in each. A bank that
// cannot be read is no failure: its rows are missing. Every location must
// name one of the plan's banks.
std::vector<PlanReading> ReadPlanBanks(plan::Plan plan, const std::vector<BankLocation>& located);

}  // namespace session
