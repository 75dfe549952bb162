// A plan: the work of building a bank written down, to pick up again later.
// It holds the mode, the source banks and, for each destination row in
// order, a blank slot or the object that row held: its bank, its position in
// that bank, its fingerprint and its name. docs/plan-format.md describes the
// text; this is its one reader and writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "file_system.h"
#include "fingerprint.h"
#include "object_kind.h"

namespace plan {

// The first line of a plan of one kind, and of a plan of both kinds.
extern const char* const PlanFirstLine;           // "velmorin-plan 1"
extern const char* const PlanBothKindsFirstLine;  // "velmorin-plan 2"
// Whether `path` names a plan: it ends in ".vplan" (PlanExtension of
// path_names.h) in any letter case.
bool IsPlanPath(const std::string& path);

struct PlanRow {
    bool blank = true;           // an empty numbered slot; the rest is unused then
    std::size_t bank = 0;        // index into Plan::banks
    std::size_t position = 0;    // index among that bank's objects of the plan's kind, in file order
    Fingerprint fingerprint;
    std::string name;            // the stored name bytes
};

struct Plan {
    pc3::ObjectKind kind = pc3::ObjectKind::Programs;  // of `rows`: Programs in a plan of both kinds
    std::vector<std::string> banks;  // paths as the file layer takes them
    std::vector<PlanRow> rows;       // one per destination row, in order
    // A plan of both kinds (version 2) holds the Setups' rows here, on the
    // same banks; a plan of one kind (version 1) holds none.
    std::optional<std::vector<PlanRow>> setupRows;

    bool HoldsBothKinds() const { return setupRows.has_value(); }
    // The kinds whose rows it holds, Programs first.
    std::vector<pc3::ObjectKind> Kinds() const;
    // The plan of one kind it holds: its banks and that kind's rows; a kind it
    // does not hold gives no rows.
    Plan OfKind(pc3::ObjectKind wanted) const;
};

// A plan of both kinds over one list of banks (the Programs' banks, then
// those of the Setups' not among them), or of one kind when the other has no
// rows (as one kind's plan was always written): `programs` and `setups` are
// plans of those kinds. With neither holding rows, the plan is of `shown`.
Plan JoinedPlan(Plan programs, Plan setups, pc3::ObjectKind shown);

// The plan as text (version 1 for a plan of one kind, version 2 for both). Bank paths under the folder of `planPath` are written
// relative to it, others absolute.
std::string PlanText(const Plan& plan, const std::string& planPath);

// Reads the text of a plan kept at `planPath`; relative bank paths are taken
// from that plan's folder. A plan that cannot be read gives a failure (step
// Reading, code 0) whose reason names the line and what is wrong with it:
// "line 3: a bank number past the list of banks (2)".
[[nodiscard]] platform::Expected<Plan> PlanFromText(std::string_view text, const std::string& planPath);

// The largest plan read: 64 MiB, some hundred times a plan of ten thousand
// rows. A larger file, or a pipe or device that goes on past it, is refused
// (step Reading, code 0) rather than read into memory without end.
constexpr std::uint64_t LargestPlan = std::uint64_t{64} << 20;

// Reads the file at `planPath`, then as PlanFromText. `kinds` says whether
// a pipe, FIFO or device may be read (file_system.h).
[[nodiscard]] platform::Expected<Plan> ReadPlanFile(
    const std::string& planPath, platform::files::FileKinds kinds = platform::files::FileKinds::Any);

// The path a plan records for the bank read from `path`: the file the
// system read, every link and ".." resolved (ResolvedPath), or `path` as it
// is when the system cannot tell (a pipe, a file gone since).
std::string RecordedBankPath(const std::string& path);

// Writes the plan to `planPath` all at once, as an export replaces its
// target: the old file stays whole until the new one is complete. Banks in
// the plan's folder, as the system resolves it, are written relative to it.
[[nodiscard]] platform::MaybeFailure WritePlanFile(const Plan& plan, const std::string& planPath);

}  // namespace plan
