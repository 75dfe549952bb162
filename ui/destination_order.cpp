/*
 * Edits a vector of source indices and blanks, and describes each edit as a ListChange for a list
 * control to repeat, without touching a control itself. Deletion rows are counted before the edit,
 * rewritten and marked rows after it. Source objects are only read, for sorting and for the text
 * of a row.
 */
#include "destination_order.h"

#include <utility>

#include "name_sort.h"

const char* const BlankSlotText = "----------";

// Called once the new entries are in place, as Count() must be the new size. Two entries added to
// three give insertAt 3, insertCount 2 and the rewrite range [3, 5). If nothing was added, the
// default change leaves the control alone.
ListChange SlotOrder::Appended(std::int32_t firstNewRow) const {
    ListChange change;
    if (firstNewRow == Count()) return change;
    change.insertAt = firstNewRow;
    change.insertCount = Count() - firstNewRow;
    change.rewriteFrom = firstNewRow;
    change.rewriteTo = Count();
    return change;
}

ListChange SlotOrder::Append(std::int32_t source) {
    const std::int32_t firstNewRow = Count();
    entries.push_back(source);
    return Appended(firstNewRow);
}

ListChange SlotOrder::Copy(const std::vector<std::int32_t>& selectedSourceRows) {
    const std::int32_t firstNewRow = Count();
    entries.insert(entries.end(), selectedSourceRows.begin(), selectedSourceRows.end());
    return Appended(firstNewRow);
}

ListChange SlotOrder::CopyAll(std::int32_t sourceCount) {
    const std::int32_t firstNewRow = Count();
    // A negative count reserves nothing extra; cast directly to size_t it would become a huge
    // size.
    entries.reserve(entries.size() + static_cast<std::size_t>(sourceCount > 0 ? sourceCount : 0));
    for (std::int32_t source = 0; source < sourceCount; ++source) entries.push_back(source);
    return Appended(firstNewRow);
}

void SlotOrder::Swap(std::int32_t a, std::int32_t b) {
    if (!Exists(a) || !Exists(b)) return;
    std::swap(entries[static_cast<std::size_t>(a)], entries[static_cast<std::size_t>(b)]);
}

ListChange SlotOrder::Up(std::int32_t selected) {
    ListChange change;
    if (!Exists(selected)) return change;
    // Row 3 trades places with row 2: rows [2, 4) are rewritten and the selection goes from 3 to
    // 2.
    if (selected > 0) {
        Swap(selected, selected - 1);
        change.rewriteFrom = selected - 1;
        change.rewriteTo = selected + 1;
        change.mark = selected - 1;
    }
    change.unmark = selected;  // on the first row the list is left without a selection
    change.focusList = true;
    return change;
}

ListChange SlotOrder::Down(std::int32_t selected) {
    ListChange change;
    if (!Exists(selected)) return change;
    // In a list of five, row 3 trades places with row 4: rows [3, 5) are rewritten and row 4 is
    // marked.
    if (selected + 1 < Count()) {
        Swap(selected, selected + 1);
        change.rewriteFrom = selected;
        change.rewriteTo = selected + 2;
        change.mark = selected + 1;
    }
    change.unmark = selected;  // on the last row the list is left without a selection
    change.focusList = true;
    return change;
}

ListChange SlotOrder::Remove(std::int32_t selected) {
    ListChange change;
    if (!Exists(selected)) return change;
    entries.erase(entries.begin() + selected);
    // Removing row 1 of four rewrites [1, 3) and marks row 1 again. Removing the last, row 3,
    // leaves the empty range [3, 3) and no selection.
    change.deleteAt = selected;
    change.rewriteFrom = selected;  // the rows below renumber one lower
    change.rewriteTo = Count();
    if (selected < Count()) change.mark = selected;  // the entry that moved up
    change.focusList = true;
    return change;
}

ListChange SlotOrder::InsertBlank(std::int32_t selected) {
    const bool hadSelection = Exists(selected);
    // Without a selection the blank goes to the end, which also works for an empty list.
    const std::int32_t row = hadSelection ? selected : Count();
    entries.insert(entries.begin() + row, BlankSlot);
    ListChange change;
    change.insertAt = row;
    change.insertCount = 1;
    change.rewriteFrom = row;  // the new blank and the rows below, renumbered
    change.rewriteTo = Count();
    // With row 2 selected, the blank takes row 2 and the old entry becomes row 3, so 3 is cleared
    // and 2 marked.
    if (hadSelection) change.unmark = row + 1;  // the selection moved down with its row
    change.mark = row;
    change.focusList = true;
    return change;
}

ListChange SlotOrder::SortAlpha(std::int32_t selected, const PC3ObjectArray& sources) {
    ListChange change;
    if (Exists(selected)) change.unmark = selected;
    SortEntriesByName(entries, sources);
    // Sorting can move any entry, so every row is rewritten.
    change.rewriteFrom = 0;
    change.rewriteTo = Count();
    return change;
}

RowCells SlotOrder::Cells(std::int32_t row, const PC3ObjectArray& sources, std::int32_t firstSlotNumber) const {
    RowCells cells;
    // Wider than 32 bits, so that no slot number can overflow.
    cells.number = std::to_string(static_cast<long long>(row) + firstSlotNumber);
    const std::int32_t entry = entries[static_cast<std::size_t>(row)];
    // A blank is no index into the sources, so it is recognised before the name is looked up.
    cells.blank = entry == BlankSlot;
    if (cells.blank)
        cells.name = BlankSlotText;
    else
        cells.name = sources[static_cast<std::size_t>(entry)].name;
    return cells;
}
