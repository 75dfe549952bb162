/*
 * Edits the list of destination slots and tells the list control how to follow. Edits such as
 * Insert, Move and Remove settle the rows and the selection; InsertRows, DeleteRows, MoveRow and
 * ReplaceAll then change the entries, and tell the watcher which entries come in or go out. Each
 * edit that alters the list hands Record a Step with the selection before and after. The returned
 * ListChange names the rows to delete, insert, rewrite, mark and unmark, so that the control need
 * not be filled anew.
 */
#include "destination_order.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "name_sort.h"

namespace order {

// Only a text to show: Cells also sets a flag for a blank, so an object that bears this name can
// be told apart.
const char* const BlankSlotText = "----------";

namespace {

// Where row `row` of the list control is once the change's rows are deleted
// and inserted, which carry the rows' states along; NoRow for a deleted row.
std::int32_t RowAfter(const ListChange& change, std::int32_t row) {
    if (row == NoRow) return NoRow;
    // With 3 rows deleted at 2, rows 2 to 4 are gone and row 6 becomes 3.
    if (change.deleteAt != NoRow && row >= change.deleteAt) {
        if (row < change.deleteAt + change.deleteCount) return NoRow;
        row -= change.deleteCount;
    }
    // Deletion is counted first, so insertAt is a row of the list as it is after deleting. With 2
    // rows inserted at 3, row 3 becomes 5 and row 2 stays.
    if (change.insertCount > 0 && row >= change.insertAt) row += change.insertCount;
    return row;
}

// The range is half open: `to` is the first row not rewritten.
ListChange Rewrite(std::int32_t from, std::int32_t to) {
    ListChange change;
    change.rewriteFrom = from;
    change.rewriteTo = to;
    return change;
}

// `count` new rows at `at`, in a list of `total` rows.
ListChange InsertedRows(std::int32_t at, std::int32_t count, std::int32_t total) {
    // `total` is the count after inserting: 2 rows put at 3 in a list of 5 rewrite rows 3 to 6.
    ListChange change = Rewrite(at, total);  // the new rows and the rows below, renumbered
    change.insertAt = at;
    change.insertCount = count;
    return change;
}

}  // namespace

// Call this once the change's deletions and insertions are filled in, since they decide where the
// old selection now sits. With row 1 selected and 2 rows inserted at 1, the selected state has
// moved to row 3, so 3 is unmarked and 1 marked. A deleted row took its state along and needs no
// unmarking.
void SlotOrder::Reselect(ListChange& change, std::int32_t selected, std::int32_t target) {
    const std::int32_t moved = RowAfter(change, selected);
    if (moved != NoRow && moved != target) change.unmark = moved;
    change.mark = target;
}

// For listed entries step.count must equal their number, because the watcher and the change go by
// the count. `at` may be Count(), which appends.
ListChange SlotOrder::InsertRows(std::int32_t at, const Step& step) {
    const auto first = entries.begin() + at;
    switch (step.fill) {
        case Step::Fill::Listed: entries.insert(first, step.entries.begin(), step.entries.end()); break;
        case Step::Fill::Blank: entries.insert(first, static_cast<std::size_t>(step.count), BlankSlot); break;
        case Step::Fill::EverySource: {
            // Zeros make the room, then iota numbers them: a count of 3 gives source rows 0, 1, 2.
            // The iterator returned by insert is used because `first` is no longer valid.
            const auto inserted = entries.insert(first, static_cast<std::size_t>(step.count), 0);
            std::iota(inserted, inserted + step.count, 0);
            break;
        }
    }
    if (watcher) watcher->EntriesIn(entries.data() + at, static_cast<std::size_t>(step.count));
    return InsertedRows(at, step.count, Count());
}

// Puts in a single entry without a Step; the watcher reads it from the parameter.
ListChange SlotOrder::InsertEntry(std::int32_t at, std::int32_t entry) {
    entries.insert(entries.begin() + at, entry);
    if (watcher) watcher->EntriesIn(&entry, 1);
    return InsertedRows(at, 1, Count());
}

ListChange SlotOrder::DeleteRows(std::int32_t at, std::int32_t count) {
    // The watcher is told before the erase, while the entries can still be read.
    if (watcher) watcher->EntriesOut(entries.data() + at, static_cast<std::size_t>(count));
    entries.erase(entries.begin() + at, entries.begin() + at + count);
    ListChange change = Rewrite(at, Count());  // the rows below renumber lower
    change.deleteAt = at;
    change.deleteCount = count;
    return change;
}

// `to` is the row where the entry ends up. In A B C D, moving 0 to 2 gives B C A D, and moving 2
// to 0 gives C A B D. Only the rows between the two change, and the watcher is not told because no
// entry comes or goes.
ListChange SlotOrder::MoveRow(std::int32_t from, std::int32_t to) {
    const auto begin = entries.begin();
    if (from < to) {
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
    return Rewrite(std::min(from, to), std::max(from, to) + 1);
}

// On return `others` holds the former entries, which ReplaceStep keeps in its Step. The watcher
// hears of the new entries before the old ones go, so an entry in both lists is not reported gone
// first.
ListChange SlotOrder::ReplaceAll(std::vector<std::int32_t>& others) {
    if (watcher) watcher->EntriesIn(others.data(), others.size());
    entries.swap(others);
    if (watcher) watcher->EntriesOut(others.data(), others.size());
    // Rows added at the end or taken from it, then every row rewritten.
    ListChange change = Rewrite(0, Count());
    const std::int32_t before = static_cast<std::int32_t>(others.size());
    // Going from 3 rows to 5 inserts 2 at row 3; going from 5 to 3 deletes 2 at row 3.
    if (Count() > before) {
        change.insertAt = before;
        change.insertCount = Count() - before;
    } else if (Count() < before) {
        change.deleteAt = Count();
        change.deleteCount = before - Count();
    }
    return change;
}

ListChange SlotOrder::InsertStep(Step step, std::int32_t at, std::int32_t selectedBefore,
                                 std::int32_t selectedAfter) {
    // Nothing to insert gives an empty change and records no Step.
    if (step.count <= 0) return {};
    step.kind = Step::Kind::Inserted;
    step.row = at;
    step.selectedBefore = selectedBefore;
    step.selectedAfter = selectedAfter;
    const ListChange change = InsertRows(at, step);
    // Comes last, because the Step is moved away and InsertRows still has to read it.
    Record(std::move(step));
    return change;
}

ListChange SlotOrder::Copy(const std::vector<std::int32_t>& selectedSourceRows, std::int32_t selected) {
    const std::int32_t current = Selection(selected);
    Step step;
    step.count = static_cast<std::int32_t>(selectedSourceRows.size());
    step.entries = selectedSourceRows;
    return InsertStep(std::move(step), Count(), current, current);  // the selection stays
}

// The Step holds just the number of sources, not a list of them; InsertRows works out the rows.
ListChange SlotOrder::CopyAll(std::int32_t sourceCount, std::int32_t selected) {
    const std::int32_t current = Selection(selected);
    Step step;
    step.fill = Step::Fill::EverySource;
    step.count = sourceCount;
    return InsertStep(std::move(step), Count(), current, current);
}

ListChange SlotOrder::Insert(const std::vector<std::int32_t>& sourceRows, std::int32_t at, std::int32_t selected) {
    // Returns before the selection and focus are touched, which InsertStep alone would not ensure.
    if (sourceRows.empty()) return {};
    const std::int32_t current = Selection(selected);
    // A row that does not exist means the end of the list.
    const std::int32_t row = Exists(at) ? at : Count();
    Step step;
    step.count = static_cast<std::int32_t>(sourceRows.size());
    step.entries = sourceRows;
    ListChange change = InsertStep(std::move(step), row, current, row);
    Reselect(change, current, row);
    change.focusList = true;
    return change;
}

ListChange SlotOrder::Move(std::int32_t from, std::int32_t to, std::int32_t selected) {
    if (!Exists(from)) return {};
    const std::int32_t current = Selection(selected);
    if (!Exists(to)) to = Count() - 1;
    const auto begin = entries.begin();
    const std::int32_t moved = entries[static_cast<std::size_t>(from)];
    // Looks at the whole span between the two rows: among entries 7 7 7, moving 0 to 2 alters
    // nothing, so no Step is recorded and only the selection moves.
    const bool same = std::all_of(begin + std::min(from, to), begin + std::max(from, to) + 1,
                                  [moved](std::int32_t entry) { return entry == moved; });
    ListChange change;
    if (!same) {  // onto itself, or among equal entries, the entries stay as they were
        Step step;
        step.kind = Step::Kind::Moved;
        step.row = from;
        step.to = to;
        step.selectedBefore = current;
        step.selectedAfter = to;
        Record(std::move(step));
        change = MoveRow(from, to);
    }
    // The change has no deleted or inserted rows, so the old selection is still at `current` and
    // is unmarked unless it is the target.
    Reselect(change, current, to);
    change.focusList = true;
    return change;
}

ListChange SlotOrder::Up(std::int32_t selected) { return MoveToNeighbour(selected, selected - 1); }

ListChange SlotOrder::Down(std::int32_t selected) { return MoveToNeighbour(selected, selected + 1); }

// Shared by Up and Down. Without a selected row nothing happens at all, not even a change of
// focus.
ListChange SlotOrder::MoveToNeighbour(std::int32_t selected, std::int32_t neighbour) {
    if (!Exists(selected)) return {};
    if (Exists(neighbour)) return Move(selected, neighbour, selected);
    ListChange change;
    Reselect(change, selected, NoRow);  // on the first or last row the list is left without a selection
    change.focusList = true;
    return change;
}

ListChange SlotOrder::Remove(std::int32_t selected) {
    if (!Exists(selected)) return {};
    Step step;
    step.kind = Step::Kind::Removed;
    step.row = selected;
    // Saved before DeleteRows, which erases it.
    step.entry = entries[static_cast<std::size_t>(selected)];
    ListChange change = DeleteRows(selected, 1);
    // Asked after the deletion: removing row 2 of 5 selects row 2 again, while removing row 4 of 5
    // leaves no selection.
    const std::int32_t next = Exists(selected) ? selected : NoRow;  // the entry that moved up
    step.selectedBefore = selected;
    step.selectedAfter = next;
    Record(std::move(step));
    Reselect(change, selected, next);
    change.focusList = true;
    return change;
}

ListChange SlotOrder::InsertBlank(std::int32_t selected) {
    const std::int32_t current = Selection(selected);
    // The blank goes in above the selected row, or at the end when there is none.
    const std::int32_t row = current != NoRow ? current : Count();
    Step step;
    step.fill = Step::Fill::Blank;
    step.count = 1;
    ListChange change = InsertStep(std::move(step), row, current, row);
    Reselect(change, current, row);  // the selection moved down with its row, and moves to the blank
    change.focusList = true;
    return change;
}

ListChange SlotOrder::SortAlpha(std::int32_t selected, const pc3::PC3ObjectArray& sources,
                                const MissingName& missingName) {
    const std::int32_t current = Selection(selected);
    // Sorts a copy, so that ReplaceStep can compare it with the entries and record nothing when
    // they were in order already.
    std::vector<std::int32_t> sorted = entries;
    SortEntriesByName(sorted, sources, missingName);
    return ReplaceStep(std::move(sorted), current);
}

ListChange SlotOrder::ReplaceEntries(std::vector<std::int32_t> replacement, std::int32_t selected) {
    return ReplaceStep(std::move(replacement), Selection(selected));
}

// Equal lists still give a rewrite of all rows and a cleared selection, but no Step and no word to
// the watcher. If the list shrinks from 5 rows to 3 with row 4 selected, that row is deleted, so
// Reselect has nothing to unmark.
ListChange SlotOrder::ReplaceStep(std::vector<std::int32_t> replacement, std::int32_t current) {
    ListChange change = Rewrite(0, Count());
    if (replacement != entries) {
        change = ReplaceAll(replacement);  // which now holds the entries replaced
        Step step;
        step.kind = Step::Kind::Replaced;
        step.entries = std::move(replacement);
        step.selectedBefore = current;
        step.selectedAfter = NoRow;
        Record(std::move(step));
    }
    Reselect(change, current, NoRow);
    return change;
}

// `row` must exist, as it is used as an index unchecked. With a first slot number of 1, row 0
// shows as 1.
RowCells SlotOrder::Cells(std::int32_t row, const pc3::PC3ObjectArray& sources, std::int32_t firstSlotNumber,
                          const MissingName& missingName) const {
    RowCells cells;
    // Wider than 32 bits, so that no slot number can overflow.
    cells.number = std::to_string(static_cast<long long>(row) + firstSlotNumber);
    const std::int32_t entry = entries[static_cast<std::size_t>(row)];
    // Blank and missing entries are sorted out first because only the remaining ones are used as
    // an index into `sources`.
    cells.blank = entry == BlankSlot;
    cells.missing = IsMissingSlot(entry);
    if (cells.blank)
        cells.name = BlankSlotText;
    else if (cells.missing)
        cells.name = missingName(MissingReference(entry));
    else
        cells.name = sources[static_cast<std::size_t>(entry)].name;
    return cells;
}

}  // namespace order
