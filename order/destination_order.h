// The order being composed in the destination list, the editing behind its
// buttons, and the history that undoes and redoes that editing. Plain C++:
// the window mirrors each ListChange into its list control, and the export
// and the command line read Entries().
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "pc3_object.h"
#include "slot.h"

namespace order {

constexpr std::int32_t NoRow = -1;

// What the list control must do, in this order, to show the entries again
// after an operation. A default ListChange changes nothing.
struct ListChange {
    std::int32_t insertAt = NoRow;  // insert insertCount empty rows from here
    std::int32_t insertCount = 0;
    std::int32_t deleteAt = NoRow;  // delete deleteCount rows from here
    std::int32_t rewriteFrom = 0;   // rewrite both cells and the colour of
    std::int32_t rewriteTo = 0;     //   the rows [rewriteFrom, rewriteTo)
    std::int32_t unmark = NoRow;    // clear selected and focused on this row
    std::int32_t mark = NoRow;      // set selected and focused on this row
    bool focusList = false;         // give the list the keyboard focus
    std::int32_t deleteCount = 1;   // more than one only when an undo takes back many rows
};

// What one row shows.
struct RowCells {
    std::string number;     // the slot number: row + first slot number
    std::string_view name;  // the object's name, or BlankSlotText; valid while the sources live
    bool blank = false;     // shown in light grey, otherwise black
    bool missing = false;   // a missing slot: the name is the one of the object meant
};

extern const char* const BlankSlotText;  // "----------"

// Told of every entry that comes into the order and every entry that leaves
// it, blanks included, by whatever step, Undo and Redo too; a move keeps the
// same entries and tells nothing. A step that replaces every entry at once (a
// sort, ReplaceEntries, their Undo and Redo) tells the new entries in before
// the old ones out, so that a count of the entries kept never passes zero.
class EntryWatcher {
public:
    virtual void EntriesIn(const std::int32_t* first, std::size_t count) = 0;
    virtual void EntriesOut(const std::int32_t* first, std::size_t count) = 0;

    virtual ~EntryWatcher() = default;
};

// One entry per destination row: an index into the source objects,
// BlankSlot, or a missing slot (slot.h), which every step carries like an
// object. An argument `selected` is the list's selected row, or NoRow; a
// row outside the entries counts as no selection.
//
// Every operation that changes the entries is one step of the history: Undo
// gives back the entries and the selected row as they were before the step,
// Redo what the step made. An operation that leaves the entries as they were
// is no step, and a step after an Undo drops what could be redone.
class SlotOrder {
public:
    const std::vector<std::int32_t>& Entries() const { return entries; }
    std::int32_t Count() const { return static_cast<std::int32_t>(entries.size()); }

    // One watcher or none; it sees only the changes made after it is set.
    void SetWatcher(EntryWatcher* entryWatcher) { watcher = entryWatcher; }

    // Appends the selected source rows, in the order given (ascending).
    ListChange Copy(const std::vector<std::int32_t>& selectedSourceRows, std::int32_t selected);
    // Appends every source object, in source order.
    ListChange CopyAll(std::int32_t sourceCount, std::int32_t selected);
    // Inserts the source rows, in the order given, before row `at`, or at the
    // end when `at` is no row; the first of them is selected.
    ListChange Insert(const std::vector<std::int32_t>& sourceRows, std::int32_t at, std::int32_t selected);

    ListChange Up(std::int32_t selected);
    ListChange Down(std::int32_t selected);
    // Moves the entry of row `from` to row `to`, or to the last row when `to`
    // is no row; the rows between close up, and the moved row is selected.
    ListChange Move(std::int32_t from, std::int32_t to, std::int32_t selected);
    ListChange Remove(std::int32_t selected);
    // Inserts a blank before the selected row, or at the end without one.
    ListChange InsertBlank(std::int32_t selected);
    // Named entries in name order, missing slots by the names they stand
    // for, blanks last; the selection is cleared.
    ListChange SortAlpha(std::int32_t selected, const pc3::PC3ObjectArray& sources, const MissingName& missingName = {});
    // Puts `replacement` in place of every entry, as one step (opening a
    // plan); the selection is cleared. Entries equal to the current ones
    // make no step.
    ListChange ReplaceEntries(std::vector<std::int32_t> replacement, std::int32_t selected);

    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < history.size(); }
    // Both give the list the keyboard focus; without a step they do nothing.
    ListChange Undo(std::int32_t selected);
    ListChange Redo(std::int32_t selected);
    // The step in effect last, by a number no other step of this order has
    // or will have (later steps have larger ones); 0 before any.
    std::uint64_t LastStep() const { return done > 0 ? history[done - 1].id : 0; }

    // What row `row` shows when row 0 carries the slot number
    // `firstSlotNumber`; the row must exist.
    RowCells Cells(std::int32_t row, const pc3::PC3ObjectArray& sources, std::int32_t firstSlotNumber,
                   const MissingName& missingName = {}) const;

private:
    // One step of the history: for a small change its inverse, for a large
    // one the entries it inserted or the entries it replaced.
    struct Step {
        enum class Kind : std::uint8_t { Inserted, Removed, Moved, Replaced };
        enum class Fill : std::uint8_t { Listed, Blank, EverySource };  // what inserted rows hold
        Kind kind = Kind::Inserted;
        Fill fill = Fill::Listed;
        std::int32_t row = 0;     // the first row inserted, the row removed or moved from
        std::int32_t count = 0;   // Inserted: the rows inserted
        std::int32_t to = 0;      // Moved: the row moved to
        std::int32_t entry = 0;   // Removed: the entry removed
        std::vector<std::int32_t> entries;  // Inserted, Listed: the entries; Replaced: the other version
        std::int32_t selectedBefore = NoRow;
        std::int32_t selectedAfter = NoRow;
        std::uint64_t id = 0;
    };

    bool Exists(std::int32_t row) const { return row >= 0 && row < Count(); }
    std::int32_t Selection(std::int32_t selected) const { return Exists(selected) ? selected : NoRow; }

    // The entries changes; each returns what the list must do, selection aside.
    ListChange InsertRows(std::int32_t at, const Step& step);
    ListChange InsertEntry(std::int32_t at, std::int32_t entry);
    ListChange DeleteRows(std::int32_t at, std::int32_t count);
    ListChange MoveRow(std::int32_t from, std::int32_t to);
    // Up and Down: the selected row moved to the row next to it, if there is one.
    ListChange MoveToNeighbour(std::int32_t selected, std::int32_t neighbour);
    // Swaps the entries with `others`.
    ListChange ReplaceAll(std::vector<std::int32_t>& others);
    // Replaces the entries as one step, if they differ.
    ListChange ReplaceStep(std::vector<std::int32_t> replacement, std::int32_t current);

    // Inserts the step's rows at `at` and records it, if it has any rows.
    ListChange InsertStep(Step step, std::int32_t at, std::int32_t selectedBefore, std::int32_t selectedAfter);
    void Record(Step step);
    // Moves the list's selection from `selected`, the row selected before
    // the change, to `target`.
    static void Reselect(ListChange& change, std::int32_t selected, std::int32_t target);

    std::vector<std::int32_t> entries;
    std::deque<Step> history;
    std::size_t done = 0;  // the steps of history in effect; the rest can be redone
    std::uint64_t lastId = 0;
    EntryWatcher* watcher = nullptr;
};

}  // namespace order
