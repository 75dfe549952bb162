/*
 * Checks the order of destination slots without a window, by comparing both the entries after each
 * operation and the ListChange it returns, which says what a list showing them has to update.
 * Entries are source row indexes or blanks. In the operation sequences one SlotOrder lives through
 * all steps, so each expected result builds on the one before. Move and Insert cases instead start
 * from a fresh order filled by one Copy, and finish with an Undo that shows whether the operation
 * was recorded. The last test turns entries into the number, name and blank flag of a row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "destination_order.h"
#include "list_change_text.h"
#include "source_objects.h"

using namespace order;
using namespace pc3;

namespace {

// These short names keep the tables readable. B is an entry with no source row behind it, while No
// means that there is no such row, both in arguments and in the row fields of a ListChange.
constexpr std::int32_t B = BlankSlot;
constexpr std::int32_t No = NoRow;

enum class Op { Copy, CopyAll, Up, Down, Remove, InsertBlank, SortAlpha };

// One operation with its full expected outcome: entries is the whole list afterwards, not only the
// part that changed.
struct Step {
    Op op;
    std::vector<std::int32_t> args;  // Copy: the source rows; CopyAll: the count; else the selected row
    std::vector<std::int32_t> entries;
    ListChange change;  // {insertAt, insertCount, deleteAt, rewriteFrom, rewriteTo, unmark, mark, focusList}
};

// The steps share one SlotOrder, so adding, removing or reordering a step changes what the later
// ones must expect.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Entries in the sequences index these names, so their order here matters: 1 and 2 are Bass and
// BASS, which sort as equal, and 4 is the empty name, which sorts before Alto.
const PC3ObjectArray& Sources() {
    static const PC3ObjectArray sources = SourcesNamed({"Cello", "Bass", "BASS", "Alto", "", "Pad"});
    return sources;
}

ListChange Apply(SlotOrder& order, const Step& step) {
    // Copy may be given no rows at all, as in the empty list sequence, so the first argument is
    // read only when there is one.
    const std::int32_t arg = step.args.empty() ? No : step.args[0];
    switch (step.op) {
        case Op::Copy: return order.Copy(step.args, No);
        case Op::CopyAll: return order.CopyAll(arg, No);
        case Op::Up: return order.Up(arg);
        case Op::Down: return order.Down(arg);
        case Op::Remove: return order.Remove(arg);
        case Op::InsertBlank: return order.InsertBlank(arg);
        case Op::SortAlpha: return order.SortAlpha(arg, Sources());
    }
    // Each Op returns inside the switch; this serves only a value outside the enumeration.
    return {};
}

// Expected when there is nothing to act on. It differs from Up on row 0, which leaves the entries
// alone but still unmarks row 0 and gives the list the focus.
const ListChange Nothing{};

// The rewrite range excludes its end. Inserting a blank at selected row 1 of three entries adds
// one row at 1 and rewrites rows 1 to 3, because their slot numbers shift. The old selection has
// by then moved to row 2, so 2 is unmarked and 1 marked. Removing row 1 of four deletes it,
// rewrites rows 1 and 2 and marks row 1 again, now holding the next entry. Sorting rewrites the
// whole list and leaves the selected row number unchanged, whatever entry ends up there.
const Sequence sequences[] = {
    {"empty list",
     {{Op::Up, {No}, {}, Nothing},
      {Op::Down, {No}, {}, Nothing},
      {Op::Remove, {No}, {}, Nothing},
      {Op::SortAlpha, {No}, {}, Nothing},
      {Op::Copy, {}, {}, Nothing},
      {Op::InsertBlank, {No}, {B}, {0, 1, No, 0, 1, No, 0, true}}}},
    {"copy appends the selected rows in ascending order",
     {{Op::Copy, {0, 3, 5}, {0, 3, 5}, {0, 3, No, 0, 3, No, No, false}},
      {Op::Copy, {1}, {0, 3, 5, 1}, {3, 1, No, 3, 4, No, No, false}}}},
    {"copy all twice",
     {{Op::CopyAll, {6}, {0, 1, 2, 3, 4, 5}, {0, 6, No, 0, 6, No, No, false}},
      {Op::CopyAll, {6}, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}, {6, 6, No, 6, 12, No, No, false}},
      {Op::CopyAll, {0}, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}, Nothing}}},
    {"up and down",
     {{Op::CopyAll, {3}, {0, 1, 2}, {0, 3, No, 0, 3, No, No, false}},
      {Op::Up, {0}, {0, 1, 2}, {No, 0, No, 0, 0, 0, No, true}},
      {Op::Up, {No}, {0, 1, 2}, Nothing},
      {Op::Down, {2}, {0, 1, 2}, {No, 0, No, 0, 0, 2, No, true}},
      {Op::Down, {0}, {1, 0, 2}, {No, 0, No, 0, 2, 0, 1, true}},
      {Op::Down, {1}, {1, 2, 0}, {No, 0, No, 1, 3, 1, 2, true}},
      {Op::Down, {2}, {1, 2, 0}, {No, 0, No, 0, 0, 2, No, true}},
      {Op::Up, {2}, {1, 0, 2}, {No, 0, No, 1, 3, 2, 1, true}},
      {Op::Down, {No}, {1, 0, 2}, Nothing}}},
    {"remove",
     {{Op::CopyAll, {4}, {0, 1, 2, 3}, {0, 4, No, 0, 4, No, No, false}},
      {Op::Remove, {1}, {0, 2, 3}, {No, 0, 1, 1, 3, No, 1, true}},
      {Op::Remove, {1}, {0, 3}, {No, 0, 1, 1, 2, No, 1, true}},
      {Op::Remove, {1}, {0}, {No, 0, 1, 0, 0, No, No, true}},
      {Op::Remove, {No}, {0}, Nothing},
      {Op::Remove, {0}, {}, {No, 0, 0, 0, 0, No, No, true}}}},
    {"insert blank",
     {{Op::CopyAll, {3}, {0, 1, 2}, {0, 3, No, 0, 3, No, No, false}},
      {Op::InsertBlank, {1}, {0, B, 1, 2}, {1, 1, No, 1, 4, 2, 1, true}},
      {Op::InsertBlank, {1}, {0, B, B, 1, 2}, {1, 1, No, 1, 5, 2, 1, true}},
      {Op::InsertBlank, {No}, {0, B, B, 1, 2, B}, {5, 1, No, 5, 6, No, 5, true}},
      {Op::InsertBlank, {0}, {B, 0, B, B, 1, 2, B}, {0, 1, No, 0, 7, 1, 0, true}}}},
    {"sort alpha",
     {{Op::InsertBlank, {No}, {B}, {0, 1, No, 0, 1, No, 0, true}},
      {Op::Copy, {0}, {B, 0}, {1, 1, No, 1, 2, No, No, false}},
      {Op::InsertBlank, {No}, {B, 0, B}, {2, 1, No, 2, 3, No, 2, true}},
      {Op::Copy, {3}, {B, 0, B, 3}, {3, 1, No, 3, 4, No, No, false}},
      {Op::SortAlpha, {1}, {3, 0, B, B}, {No, 0, No, 0, 4, 1, No, false}},  // Alto, Cello, blanks
      {Op::Copy, {1, 2, 4}, {3, 0, B, B, 1, 2, 4}, {4, 3, No, 4, 7, No, No, false}},
      {Op::SortAlpha, {No}, {4, 3, 1, 2, 0, B, B}, {No, 0, No, 0, 7, No, No, false}}}},
    {"sort alpha does not keep the order of equal names",
     {{Op::Copy, {1, 2, 3}, {1, 2, 3}, {0, 3, No, 0, 3, No, No, false}},  // Bass, BASS, Alto
      {Op::SortAlpha, {No}, {3, 2, 1}, {No, 0, No, 0, 3, No, No, false}}}},  // Alto, BASS, Bass
    {"sort alpha on only blanks",
     {{Op::InsertBlank, {No}, {B}, {0, 1, No, 0, 1, No, 0, true}},
      {Op::InsertBlank, {No}, {B, B}, {1, 1, No, 1, 2, No, 1, true}},
      {Op::SortAlpha, {0}, {B, B}, {No, 0, No, 0, 2, 0, No, false}}}},
    {"sort alpha on one row",
     {{Op::Copy, {5}, {5}, {0, 1, No, 0, 1, No, No, false}},
      {Op::SortAlpha, {0}, {5}, {No, 0, No, 0, 1, 0, No, false}}}},
};

TEST(SlotOrder, OperationSequences) {
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        SlotOrder order;
        int stepNumber = 0;
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE("step " + std::to_string(++stepNumber));
            const ListChange change = Apply(order, step);
            EXPECT_EQ(order.Entries(), step.entries);
            // Comparing the descriptions covers the change as text, so a mismatch shows both sides
            // in readable form.
            EXPECT_EQ(Describe(change), Describe(step.change));
        }
    }
}

// [first, last): as entries, the values say where each row came from.
std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> values;
    for (std::int32_t value = first; value < last; ++value) values.push_back(value);
    return values;
}

// Builds long expected lists from pieces. Moving row 10 of 10000 to row 9990 gives 10 untouched
// values, 9980 shifted ones, the value 10 and the last 9, so 10 ends at index 9990.
std::vector<std::int32_t> Join(std::initializer_list<std::vector<std::int32_t>> parts) {
    std::vector<std::int32_t> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Whether the operation was a step of its own: Undo then gives back the
// entries before it, otherwise it takes back the Copy that made them.
void ExpectRecorded(SlotOrder& order, const std::vector<std::int32_t>& start, bool recorded) {
    // This changes the order, so entries must be compared before the call. The start was made by a
    // single Copy, which is the step undone when the operation added none.
    order.Undo(No);
    EXPECT_EQ(order.Entries(), recorded ? start : std::vector<std::int32_t>{});
}

// The target is the row where the entry ends up, not the one it goes before. Moving 1 to 4 in 0 to
// 5 gives 0, 2, 3, 4, 1, 5, and only rows 1 to 4 are rewritten. A target of No or past the end
// means the last row.
TEST(SlotOrder, MoveEndsOnTheTargetRow) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> start;
        // The selected row need not be the one moved. It is unmarked unless the moved entry ends
        // on it: moving 3 onto itself with 0 selected unmarks 0 and marks 3, while with 3 selected
        // nothing is unmarked.
        std::int32_t from, to, selected;
        std::vector<std::int32_t> entries;
        ListChange change;  // {insertAt, insertCount, deleteAt, rewriteFrom, rewriteTo, unmark, mark, focusList}
        // False when the entries come out the same, even if the selection moves, as when one blank
        // moves among equal blanks.
        bool recorded;
    };
    const std::vector<std::int32_t> six = Range(0, 6);
    // The case names count rows from 1, the arguments from 0: row 2 onto row 5 is from 1 to 4.
    const Case cases[] = {
        {"down: row 2 onto row 5, rows 3-5 move up", six, 1, 4, 1, {0, 2, 3, 4, 1, 5}, {No, 0, No, 1, 5, 1, 4, true}, true},
        {"up: row 5 onto row 2, rows 2-4 move down", six, 4, 1, 4, {0, 4, 1, 2, 3, 5}, {No, 0, No, 1, 5, 4, 1, true}, true},
        {"onto the next row", six, 2, 3, 2, {0, 1, 3, 2, 4, 5}, {No, 0, No, 2, 4, 2, 3, true}, true},
        {"first to last, nothing selected", six, 0, 5, No, {1, 2, 3, 4, 5, 0}, {No, 0, No, 0, 6, No, 5, true}, true},
        {"last to first, another row selected", six, 5, 0, 2, {5, 0, 1, 2, 3, 4}, {No, 0, No, 0, 6, 2, 0, true}, true},
        {"below the end", six, 1, No, 1, {0, 2, 3, 4, 5, 1}, {No, 0, No, 1, 6, 1, 5, true}, true},
        {"just past the last row", six, 1, 6, 1, {0, 2, 3, 4, 5, 1}, {No, 0, No, 1, 6, 1, 5, true}, true},
        {"far past the last row", six, 1, 1000, 1, {0, 2, 3, 4, 5, 1}, {No, 0, No, 1, 6, 1, 5, true}, true},
        {"onto itself", six, 3, 3, 3, six, {No, 0, No, 0, 0, No, 3, true}, false},
        {"onto itself, another row selected", six, 3, 3, 0, six, {No, 0, No, 0, 0, 0, 3, true}, false},
        {"the last row below the end", six, 5, No, 5, six, {No, 0, No, 0, 0, No, 5, true}, false},
        {"the only row", {4}, 0, No, No, {4}, {No, 0, No, 0, 0, No, 0, true}, false},
        {"with blanks", {B, 0, B, 1}, 0, 2, 0, {0, B, B, 1}, {No, 0, No, 0, 3, 0, 2, true}, true},
        {"among equal entries", {B, B, B, 1}, 0, 2, 0, {B, B, B, 1}, {No, 0, No, 0, 0, 0, 2, true}, false},
        {"a row that does not exist", six, 6, 0, 2, six, {}, false},
        {"no row", six, No, 0, 2, six, {}, false},
        {"one row down across many", Range(0, 10000), 10, 9990, 10,
         Join({Range(0, 10), Range(11, 9991), {10}, Range(9991, 10000)}), {No, 0, No, 10, 9991, 10, 9990, true}, true},
        {"one row up across many", Range(0, 10000), 9990, 10, No,
         Join({Range(0, 10), {9990}, Range(10, 9990), Range(9991, 10000)}), {No, 0, No, 10, 9991, No, 10, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotOrder order;
        // Copy appends the values as given, blanks included, so it can set up any starting list
        // here and also leaves one step in the history.
        order.Copy(c.start, No);
        const ListChange change = order.Move(c.from, c.to, c.selected);
        EXPECT_EQ(order.Entries(), c.entries);
        EXPECT_EQ(Describe(change), Describe(c.change));
        ExpectRecorded(order, c.start, c.recorded);
    }
}

// Unlike Move, the target here is the row the new entries go before. Inserting 5, 3, 4 at row 1 of
// 0, 1, 2 gives 0, 5, 3, 4, 1, 2. The selected row 1 has moved down by three, so 4 is unmarked and
// 1, the first new row, is marked.
TEST(SlotOrder, InsertPutsSourceRowsBeforeTheTargetRow) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> start;
        std::vector<std::int32_t> sources;
        // A row of No or past the end appends. A selected row above the insertion keeps its
        // number; one at or below it grows by the number of sources.
        std::int32_t at, selected;
        std::vector<std::int32_t> entries;
        ListChange change;  // {insertAt, insertCount, deleteAt, rewriteFrom, rewriteTo, unmark, mark, focusList}
    };
    const std::vector<std::int32_t> three = {0, 1, 2};
    const Case cases[] = {
        {"before the first row", three, {3, 4}, 0, No, {3, 4, 0, 1, 2}, {0, 2, No, 0, 5, No, 0, true}},
        {"in the order given, the selected row moves down", three, {5, 3, 4}, 1, 1, {0, 5, 3, 4, 1, 2},
         {1, 3, No, 1, 6, 4, 1, true}},
        {"a selected row above stays", three, {5}, 2, 0, {0, 1, 5, 2}, {2, 1, No, 2, 4, 0, 2, true}},
        {"at the end", three, {3, 4}, 3, 2, {0, 1, 2, 3, 4}, {3, 2, No, 3, 5, 2, 3, true}},
        {"below the end", three, {3}, No, No, {0, 1, 2, 3}, {3, 1, No, 3, 4, No, 3, true}},
        {"far past the end", three, {3}, 1000, No, {0, 1, 2, 3}, {3, 1, No, 3, 4, No, 3, true}},
        {"into an empty list", {}, {2}, 0, No, {2}, {0, 1, No, 0, 1, No, 0, true}},
        {"the same source row twice, between blanks", {B, 0, B}, {1, 1}, 2, No, {B, 0, 1, 1, B},
         {2, 2, No, 2, 5, No, 2, true}},
        {"nothing to insert", three, {}, 1, 1, three, {}},
        {"many rows", Range(0, 1000), Range(5000, 8000), 500, 999, Join({Range(0, 500), Range(5000, 8000), Range(500, 1000)}),
         {500, 3000, No, 500, 4000, 3999, 500, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotOrder order;
        order.Copy(c.start, No);
        const ListChange change = order.Insert(c.sources, c.at, c.selected);
        EXPECT_EQ(order.Entries(), c.entries);
        EXPECT_EQ(Describe(change), Describe(c.change));
        // Inserting no sources must not add a step, so the Undo then empties the list by taking
        // back the Copy.
        ExpectRecorded(order, c.start, !c.sources.empty());
    }
}

TEST(SlotOrder, CellsShowSlotNumberNameAndBlank) {
    const PC3ObjectArray sources = SourcesNamed({"Grand Piano", "\xC9tude \xFF", ""});
    SlotOrder order;
    order.CopyAll(1, No);
    order.InsertBlank(No);
    // Coming after the blank, these sources 1 and 2 land in rows 2 and 3, so looking up a name by
    // row instead of by entry would show the wrong one.
    order.Copy({1, 2}, No);

    struct Expected {
        const char* number;
        std::string name;
        // Tells a blank slot from a source whose name is empty: the last row has no text but is
        // not blank.
        bool blank;
    };
    const Expected rows[] = {
        {"1", "Grand Piano", false}, {"2", "----------", true}, {"3", "\xC9tude \xFF", false}, {"4", "", false}};
    // The expected table has four rows, one for each entry made above, and must grow with them
    // because the loop runs to the order's own count.
    for (std::int32_t row = 0; row < order.Count(); ++row) {
        const RowCells cells = order.Cells(row, sources, 1);
        EXPECT_EQ(cells.number, rows[row].number);
        EXPECT_EQ(cells.name, rows[row].name);
        EXPECT_EQ(cells.blank, rows[row].blank);
    }

    // The last argument is the number shown for row 0, and each row adds its index: 100 gives 103
    // for row 3, and -5 gives -4 for row 1.
    EXPECT_EQ(order.Cells(0, sources, 0).number, "0");
    EXPECT_EQ(order.Cells(3, sources, 100).number, "103");
    EXPECT_EQ(order.Cells(1, sources, -5).number, "-4");
}

}  // namespace
