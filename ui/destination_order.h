// The order being composed in the destination list, and the editing behind
// its seven buttons. Plain C++: the window mirrors each ListChange into its
// list control, and the export and the command line read Entries().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc3_object.h"

constexpr std::int32_t NoRow = -1;

// What the list control must do, in this order, to show the entries again
// after an operation. A default ListChange changes nothing.
struct ListChange {
    std::int32_t insertAt = NoRow;  // insert insertCount empty rows from here
    std::int32_t insertCount = 0;
    std::int32_t deleteAt = NoRow;  // delete this row
    std::int32_t rewriteFrom = 0;   // rewrite both cells and the colour of
    std::int32_t rewriteTo = 0;     //   the rows [rewriteFrom, rewriteTo)
    std::int32_t unmark = NoRow;    // clear selected and focused on this row
    std::int32_t mark = NoRow;      // set selected and focused on this row
    bool focusList = false;         // give the list the keyboard focus
};

// What one row shows.
struct RowCells {
    std::string number;     // the slot number: row + first slot number
    std::string_view name;  // the object's name, or BlankSlotText; valid while the sources live
    bool blank = false;     // shown in light grey, otherwise black
};

extern const char* const BlankSlotText;  // "----------"

// One entry per destination row: an index into the source objects or
// BlankSlot. An argument `selected` is the selected row, or NoRow; a row
// outside the entries counts as no selection.
class SlotOrder {
public:
    const std::vector<std::int32_t>& Entries() const { return entries; }
    std::int32_t Count() const { return static_cast<std::int32_t>(entries.size()); }

    // Appends one entry; `source` is an index into the source objects.
    ListChange Append(std::int32_t source);
    // Appends the selected source rows, in the order given (ascending).
    ListChange Copy(const std::vector<std::int32_t>& selectedSourceRows);
    // Appends every source object, in source order.
    ListChange CopyAll(std::int32_t sourceCount);
    // Exchanges two entries; both must exist, otherwise nothing happens.
    void Swap(std::int32_t a, std::int32_t b);

    ListChange Up(std::int32_t selected);
    ListChange Down(std::int32_t selected);
    ListChange Remove(std::int32_t selected);
    // Inserts a blank before the selected row, or at the end without one.
    ListChange InsertBlank(std::int32_t selected);
    // Named entries in name order, blanks last; the selection is cleared.
    ListChange SortAlpha(std::int32_t selected, const PC3ObjectArray& sources);

    // What row `row` shows when row 0 carries the slot number
    // `firstSlotNumber`; the row must exist.
    RowCells Cells(std::int32_t row, const PC3ObjectArray& sources, std::int32_t firstSlotNumber) const;

private:
    bool Exists(std::int32_t row) const { return row >= 0 && row < Count(); }
    ListChange Appended(std::int32_t firstNewRow) const;

    std::vector<std::int32_t> entries;
};
