// The rows of plans whose objects were not found, kept whole so that nothing
// a plan knew is lost: a missing slot in the destination (order::MissingSlot)
// stands for one of them, shows its name and bank, exports as a blank and is
// saved in a plan as the row it was. A bank found later finds them again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fingerprint.h"
#include "slot.h"

namespace session {

class MissingRows {
public:
    // A bank that missing rows name.
    struct Bank {
        std::string path;                   // as the plan names it
        std::string shownName;              // as the plan's banks are shown, for a bank not read
        std::optional<std::size_t> source;  // its index among the source banks, when it was read
        // Not read: how many source banks were listed when its plan was
        // opened, so that a plan saved keeps its line in its place.
        std::size_t before = 0;
    };
    struct Row {
        std::size_t bank = 0;  // index into the banks here
        std::size_t position = 0;
        plan::Fingerprint fingerprint;
        std::string name;
    };

    std::size_t AddBank(Bank bank);
    // The entry that stands for `row` from now on.
    std::int32_t Add(Row row);

    // `entry` must be a missing slot made here.
    const Row& RowOf(std::int32_t entry) const { return rows_[order::MissingReference(entry)]; }
    const Bank& BankOf(std::int32_t entry) const { return banks_[RowOf(entry).bank]; }
    const Bank& operator[](std::size_t bank) const { return banks_[bank]; }
    std::size_t BankCount() const { return banks_.size(); }
    // The names of the rows, as the order shows and sorts them.
    order::MissingName Names() const;

private:
    std::vector<Bank> banks_;
    std::vector<Row> rows_;  // by reference; never removed, so that Undo can bring an entry back
};

}  // namespace session
