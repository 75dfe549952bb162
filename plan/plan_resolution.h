// Finding a plan's objects again in its banks as they are now. Each row is
//   same     the fingerprint matches at the recorded position;
//   moved    found by fingerprint elsewhere in its bank (of several equal
//            objects, the first);
//   changed  not found by fingerprint, but by name in its bank (the object
//            at the recorded position if it has the name, else the first);
//   missing  neither, or its bank cannot be read: no object (the session
//            keeps the row as a missing slot), so the numbers of the rows
//            after it stay;
//   blank    a blank slot in the plan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc3_object.h"
#include "slot.h"
#include "plan_file.h"

namespace plan {

enum class RowStatus { Same, Moved, Changed, Missing, Blank };

// "same", "moved", "changed", "missing", "blank".
const char* StatusWord(RowStatus status);

// Where one of the plan's banks is among the source objects now.
struct BankObjects {
    bool readable = false;  // false: every row of the bank is missing
    std::size_t first = 0;  // its first object's index in the source objects
    std::size_t count = 0;
};

struct ResolvedRow {
    RowStatus status = RowStatus::Blank;
    // The source object the row takes, or BlankSlot (FindPlanRows makes a
    // missing row's a missing slot).
    std::int32_t entry = order::BlankSlot;
};

struct Resolution {
    std::vector<ResolvedRow> rows;  // one per plan row, in order

    // Whether any row is changed or missing.
    bool AnyLost() const;
    // The destination entries the rows give.
    std::vector<std::int32_t> Entries() const;
};

// `banks` holds one BankObjects per plan bank, in the plan's order.
Resolution ResolvePlan(const Plan& plan, const std::vector<BankObjects>& banks, const pc3::PC3ObjectArray& objects);
}  // namespace plan
