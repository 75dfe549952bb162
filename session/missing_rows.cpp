/*
 * Appends banks and rows to two lists and hands out references made from their indexes, which stay
 * valid because nothing is removed.
 */
#include "missing_rows.h"

#include <utility>

namespace session {

std::size_t MissingRows::AddBank(Bank bank) {
    banks_.push_back(std::move(bank));
    return banks_.size() - 1;
}

std::int32_t MissingRows::Add(Row row) {
    rows_.push_back(std::move(row));
    return order::MissingSlot(rows_.size() - 1);
}

order::MissingName MissingRows::Names() const {
    // The function keeps `this`, so it must not outlive these rows; a later Add may invalidate the
    // views it returned.
    return [this](std::size_t reference) -> std::string_view { return rows_[reference].name; };
}

}  // namespace session
