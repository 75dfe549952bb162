// Undo and Redo of the destination order: what each gives back, what the
// list control is told, which operations are no step, and random sequences
// of every operation checked against a model kept step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "destination_order.h"
#include "list_change_text.h"
#include "name_sort.h"
#include "source_objects.h"

using namespace order;
using namespace pc3;

namespace {

constexpr std::int32_t B = BlankSlot;
constexpr std::int32_t No = NoRow;

// Built on the first call and then shared by the tests, which can only read it. Rows 1 and 2 are
// equal after folding, and row 4 has an empty name.
const PC3ObjectArray& Sources() {
    static const PC3ObjectArray sources = SourcesNamed({"Cello", "Bass", "BASS", "Alto", "", "Pad"});
    return sources;
}

using Operation = std::function<ListChange(SlotOrder&)>;

// Each case starts from the entries 1, 3, 0, 2 (Bass, Alto, Cello, BASS),
// runs one operation, lets the user select `later`, then undoes it and redoes
// it from the selection the Undo left.
TEST(OrderHistory, UndoAndRedoGiveBackEntriesAndSelection) {
    struct Case {
        const char* name;
        Operation operation;
        std::vector<std::int32_t> after;  // the entries the operation makes
        // Passed to Undo as the current selection, which shows that Undo goes back to the row
        // selected before the operation and not to this one.
        std::int32_t later;               // the row the user selects afterwards, or No
        ListChange undo;  // {insertAt, insertCount, deleteAt, rewriteFrom, rewriteTo, unmark, mark, focusList}
        ListChange redo;
    };
    const std::vector<std::int32_t> start = {1, 3, 0, 2};
    // The braced lists below don't set deleteCount, so an Undo that takes away several rows gets
    // its count here.
    const auto deleting = [](ListChange change, std::int32_t count) {
        change.deleteCount = count;
        return change;
    };
    // Unmark and mark count rows after the insert or delete. In the middle-row case the user
    // selects row 2, Undo puts a row back at 1, and the row to unmark is therefore 3. Redo deletes
    // the marked row 1 itself, so nothing is left to unmark. The rewrite runs to the end of the
    // list there, because the rows below have shifted.
    const Case cases[] = {
        {"copy", [](SlotOrder& o) { return o.Copy({4, 5}, 1); }, {1, 3, 0, 2, 4, 5}, 3,
         deleting({No, 0, 4, 4, 4, 3, 1, true}, 2), {4, 2, No, 4, 6, No, 1, true}},
        {"copy all", [](SlotOrder& o) { return o.CopyAll(3, No); }, {1, 3, 0, 2, 0, 1, 2}, 0,
         deleting({No, 0, 4, 4, 4, 0, No, true}, 3), {4, 3, No, 4, 7, No, No, true}},
        {"up", [](SlotOrder& o) { return o.Up(2); }, {1, 0, 3, 2}, 1, {No, 0, No, 1, 3, 1, 2, true},
         {No, 0, No, 1, 3, 2, 1, true}},
        {"down", [](SlotOrder& o) { return o.Down(0); }, {3, 1, 0, 2}, No, {No, 0, No, 0, 2, No, 0, true},
         {No, 0, No, 0, 2, 0, 1, true}},
        {"remove the last row", [](SlotOrder& o) { return o.Remove(3); }, {1, 3, 0}, No,
         {3, 1, No, 3, 4, No, 3, true}, {No, 0, 3, 3, 3, No, No, true}},
        {"remove a middle row, then select below it", [](SlotOrder& o) { return o.Remove(1); }, {1, 0, 2}, 2,
         {1, 1, No, 1, 4, 3, 1, true}, {No, 0, 1, 1, 3, No, 1, true}},
        {"insert blank", [](SlotOrder& o) { return o.InsertBlank(0); }, {B, 1, 3, 0, 2}, 4,
         {No, 0, 0, 0, 4, 3, 0, true}, {0, 1, No, 0, 5, 1, 0, true}},
        {"insert blank at the end", [](SlotOrder& o) { return o.InsertBlank(No); }, {1, 3, 0, 2, B}, 4,
         {No, 0, 4, 4, 4, No, No, true}, {4, 1, No, 4, 5, No, 4, true}},
        {"sort alpha", [](SlotOrder& o) { return o.SortAlpha(2, Sources()); }, {3, 1, 2, 0}, No,
         {No, 0, No, 0, 4, No, 2, true}, {No, 0, No, 0, 4, 2, No, true}},
        {"move to the end", [](SlotOrder& o) { return o.Move(0, No, 0); }, {3, 0, 2, 1}, 3,
         {No, 0, No, 0, 4, 3, 0, true}, {No, 0, No, 0, 4, 0, 3, true}},
        {"insert at a row", [](SlotOrder& o) { return o.Insert({5, 5}, 2, 3); }, {1, 3, 5, 5, 0, 2}, No,
         deleting({No, 0, 2, 2, 4, No, 3, true}, 2), {2, 2, No, 2, 6, 5, 2, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotOrder order;
        // This Copy is a step of its own, so the single Undo below must stop at the start entries
        // and not empty the list.
        order.Copy(start, No);
        c.operation(order);
        ASSERT_EQ(order.Entries(), c.after);

        const ListChange undo = order.Undo(c.later);
        EXPECT_EQ(order.Entries(), start);
        EXPECT_EQ(Describe(undo), Describe(c.undo));
        EXPECT_TRUE(order.CanRedo());

        // The row marked by Undo is now the selected one, so it is what the window would pass to
        // Redo. For "insert at a row" that is row 3, which two rows inserted at 2 push down to 5,
        // the row Redo unmarks.
        const ListChange redo = order.Redo(undo.mark);
        EXPECT_EQ(order.Entries(), c.after);
        EXPECT_EQ(Describe(redo), Describe(c.redo));
        EXPECT_FALSE(order.CanRedo());
    }
}

TEST(OrderHistory, NothingToUndoOrRedo) {
    SlotOrder order;
    EXPECT_FALSE(order.CanUndo());
    EXPECT_FALSE(order.CanRedo());
    // A default ListChange asks the list control for nothing, which is the expected answer when
    // there is no step to take.
    EXPECT_EQ(Describe(order.Undo(No)), Describe({}));
    EXPECT_EQ(Describe(order.Redo(No)), Describe({}));

    order.CopyAll(2, No);
    EXPECT_TRUE(order.CanUndo());
    EXPECT_FALSE(order.CanRedo());
    // A step exists here but hasn't been undone, so Redo must leave the entries alone.
    EXPECT_EQ(Describe(order.Redo(0)), Describe({}));
    EXPECT_EQ(order.Entries(), (std::vector<std::int32_t>{0, 1}));

    order.Undo(No);
    EXPECT_FALSE(order.CanUndo());
    EXPECT_TRUE(order.CanRedo());
    EXPECT_EQ(Describe(order.Undo(No)), Describe({}));
    EXPECT_TRUE(order.Entries().empty());
}

// Operations that leave the entries as they were are no step: a later Undo
// takes back the step before them, and they keep what could be redone.
TEST(OrderHistory, OperationsThatChangeNoEntryAreNoStep) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> start;
        Operation operation;
    };
    const std::vector<std::int32_t> four = {0, 1, 2, 3};
    const Case cases[] = {
        {"up on the first row", four, [](SlotOrder& o) { return o.Up(0); }},
        {"up with nothing selected", four, [](SlotOrder& o) { return o.Up(No); }},
        {"down on the last row", four, [](SlotOrder& o) { return o.Down(3); }},
        {"down with nothing selected", four, [](SlotOrder& o) { return o.Down(No); }},
        {"up onto an equal entry", {1, 1, 2}, [](SlotOrder& o) { return o.Up(1); }},
        {"down onto a blank from a blank", {B, B, 2}, [](SlotOrder& o) { return o.Down(0); }},
        {"remove with nothing selected", four, [](SlotOrder& o) { return o.Remove(No); }},
        {"remove with a row past the end", four, [](SlotOrder& o) { return o.Remove(4); }},
        {"sort alpha on a sorted list", {3, 1, 2, 0, B}, [](SlotOrder& o) { return o.SortAlpha(1, Sources()); }},
        {"sort alpha on only blanks", {B, B}, [](SlotOrder& o) { return o.SortAlpha(No, Sources()); }},
        {"move onto itself", four, [](SlotOrder& o) { return o.Move(2, 2, 2); }},
        {"move among equal entries", {B, B, B, 0}, [](SlotOrder& o) { return o.Move(2, 0, 2); }},
        {"move of no row", four, [](SlotOrder& o) { return o.Move(No, 0, No); }},
        {"copy with no source row", four, [](SlotOrder& o) { return o.Copy({}, 1); }},
        {"copy all of no source", four, [](SlotOrder& o) { return o.CopyAll(0, 1); }},
        {"insert of no source row", four, [](SlotOrder& o) { return o.Insert({}, 1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotOrder order;
        order.Copy(c.start, No);
        order.InsertBlank(No);
        // Leaves exactly one step to undo, the Copy, and one to redo, the blank. An operation
        // wrongly recorded as a step would drop the redo, and the Undo below would take back that
        // step instead of the Copy.
        order.Undo(No);  // something to redo
        c.operation(order);
        EXPECT_EQ(order.Entries(), c.start);
        EXPECT_TRUE(order.CanRedo());
        order.Undo(No);  // takes back the Copy
        EXPECT_TRUE(order.Entries().empty());
        EXPECT_FALSE(order.CanUndo());
    }
}

TEST(OrderHistory, ANewStepAfterUndoDropsTheRedo) {
    SlotOrder order;
    // The list goes from 0, 1, 2 to 1, 2 and then to 1, 2, blank. Two Undos bring back 0, 1, 2
    // with two steps to redo, and Down then replaces both of them.
    order.CopyAll(3, No);
    order.Remove(0);
    order.InsertBlank(No);
    order.Undo(No);
    order.Undo(No);
    EXPECT_TRUE(order.CanRedo());
    order.Down(0);
    EXPECT_EQ(order.Entries(), (std::vector<std::int32_t>{1, 0, 2}));
    EXPECT_FALSE(order.CanRedo());
    EXPECT_EQ(Describe(order.Redo(1)), Describe({}));
    // Two Undos empty the list, one for Down and one for CopyAll, so the dropped steps are gone
    // from the undo side too.
    order.Undo(1);
    order.Undo(0);
    EXPECT_TRUE(order.Entries().empty());
    EXPECT_FALSE(order.CanUndo());
}

// The list control as the window keeps it: the cells each row shows and its
// selected and focused states, changed only by what a ListChange says.
class ListMirror {
public:
    // The order must already hold the new entries, as the cells are read from it. Rows go out and
    // in before the rewrite and the marks, whose row numbers refer to the finished list.
    void Show(const ListChange& change, const SlotOrder& order) {
        if (change.deleteAt != NoRow)
            rows.erase(rows.begin() + change.deleteAt, rows.begin() + change.deleteAt + change.deleteCount);
        // With nothing to insert, insertAt is NoRow; raising it to 0 keeps the iterator valid, and
        // a count of 0 then adds no rows.
        rows.insert(rows.begin() + std::max(change.insertAt, 0), static_cast<std::size_t>(change.insertCount), Row{});
        for (std::int32_t row = change.rewriteFrom; row < change.rewriteTo; ++row)
            At(row).cells = order.Cells(row, Sources(), 1);
        // Unmarking comes first, so that a row named by both unmark and mark ends up selected.
        if (change.unmark != NoRow) At(change.unmark).selected = At(change.unmark).focused = false;
        if (change.mark != NoRow) At(change.mark).selected = At(change.mark).focused = true;
    }

    // A click on a row, or beside the rows.
    void Select(std::int32_t selected) {
        for (Row& row : rows) row.selected = row.focused = false;
        if (selected != NoRow) At(selected).selected = At(selected).focused = true;
    }

    // Returns the topmost selected row. A second one would go unnoticed here, which is why
    // ExpectShows counts them.
    std::int32_t Selected() const {
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row].selected) return static_cast<std::int32_t>(row);
        return NoRow;
    }

    // Every row shows what the order says, and at most one row is selected.
    void ExpectShows(const SlotOrder& order) const {
        // The loop indexes rows by the order's count, so it must not run when the sizes differ.
        // The ASSERT leaves just this function; the caller has to look for the failure itself.
        ASSERT_EQ(rows.size(), order.Entries().size());
        int selected = 0;
        for (std::int32_t row = 0; row < order.Count(); ++row) {
            const RowCells expected = order.Cells(row, Sources(), 1);
            const RowCells& shown = rows[static_cast<std::size_t>(row)].cells;
            // Number, name and colour are joined into one string so that a mismatch prints all
            // three.
            EXPECT_EQ(shown.number + "|" + std::string(shown.name) + (shown.blank ? "|grey" : "|black"),
                      expected.number + "|" + std::string(expected.name) + (expected.blank ? "|grey" : "|black"))
                << "row " << row;
            selected += rows[static_cast<std::size_t>(row)].selected ? 1 : 0;
        }
        EXPECT_LE(selected, 1);
    }

private:
    struct Row {
        // A new row that the change forgets to rewrite keeps its question marks and fails
        // ExpectShows.
        RowCells cells{"?", "?", false};  // a new row's cells until it is rewritten
        bool selected = false;
        bool focused = false;
    };

    // Throws when a change names a row the list doesn't have, including a negative one, which
    // becomes a huge index in the cast.
    Row& At(std::int32_t row) { return rows.at(static_cast<std::size_t>(row)); }

    std::vector<Row> rows;
};

// The order, as plain vector edits, with the row selected after each operation.
struct Model {
    std::vector<std::int32_t> entries;
    std::int32_t selected = NoRow;
};

// Holds full copies from both sides of an operation. Undo restores `before` and Redo restores
// `after`, each with its own selection, whatever was selected in between.
struct ModelStep {
    Model before, after;
};

TEST(OrderHistory, RandomSequencesMatchAModelKeptStepByStep) {
    // The order must match the weights given to discrete_distribution below, since the drawn index
    // is cast to Kind. Kinds has no weight and is never drawn.
    enum Kind { Copy, CopyAll, Insert, Up, Down, Move, Remove, InsertBlank, SortAlpha, Select, Undo, Redo, Kinds };
    const std::int32_t sourceCount = static_cast<std::int32_t>(Sources().GetCount());

    for (const std::uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&random](std::int32_t low, std::int32_t high) {  // [low, high]
            return std::uniform_int_distribution<std::int32_t>(low, high)(random);
        };
        // May give no rows at all, or the same row more than once.
        const auto sourceRows = [&](std::int32_t most) {
            std::vector<std::int32_t> rows(static_cast<std::size_t>(pick(0, most)));
            for (std::int32_t& row : rows) row = pick(0, sourceCount - 1);
            return rows;
        };

        SlotOrder order;
        ListMirror list;
        std::vector<ModelStep> steps;
        // Splits `steps` in two: those before this index can be undone, those from it on can be
        // redone.
        std::size_t done = 0;

        for (int round = 0; round < 1500; ++round) {
            // The selection comes from the mirrored list, so a wrong mark in one round would also
            // feed the next operation.
            Model model{order.Entries(), list.Selected()};
            const Model before = model;
            const std::int32_t n = order.Count();
            const std::int32_t sel = model.selected;
            std::vector<std::int32_t>& e = model.entries;
            // Lists of up to about 40 rows, and runs of Undo long enough for Redo to find steps.
            const double grow = n < 40 ? 1 : 0;
            // From 40 rows on, the four growing operations get weight 0. CopyAll at 39 rows can
            // still reach 45.
            std::discrete_distribution<int> kinds({grow, grow, grow, 2, 2, 2, 2, grow, 1, 2, 5, 4});
            const auto kind = static_cast<Kind>(kinds(random));
            SCOPED_TRACE("round " + std::to_string(round) + ", operation " + std::to_string(kind));
            ListChange change;

            switch (kind) {
                case Copy: {
                    const std::vector<std::int32_t> rows = sourceRows(3);
                    change = order.Copy(rows, sel);
                    e.insert(e.end(), rows.begin(), rows.end());
                    break;
                }
                case CopyAll: {
                    const std::int32_t count = pick(0, 1) * sourceCount;
                    change = order.CopyAll(count, sel);
                    for (std::int32_t s = 0; s < count; ++s) e.push_back(s);
                    break;
                }
                case Insert: {
                    const std::vector<std::int32_t> rows = sourceRows(3);
                    // Reaches one past either side of the valid positions 0 to n, and anything
                    // that isn't an existing row means the end.
                    const std::int32_t at = pick(-1, n + 1);
                    change = order.Insert(rows, at, sel);
                    const std::int32_t row = at >= 0 && at < n ? at : n;
                    e.insert(e.begin() + row, rows.begin(), rows.end());
                    if (!rows.empty()) model.selected = row;
                    break;
                }
                case Up:
                    change = order.Up(sel);
                    if (sel > 0) std::swap(e[static_cast<std::size_t>(sel)], e[static_cast<std::size_t>(sel - 1)]);
                    // On the first row this gives -1, which is NoRow: the selection is lost
                    // although no entry moves.
                    if (sel != NoRow) model.selected = sel - 1;  // none above the first row
                    break;
                case Down:
                    change = order.Down(sel);
                    if (sel != NoRow && sel + 1 < n)
                        std::swap(e[static_cast<std::size_t>(sel)], e[static_cast<std::size_t>(sel + 1)]);
                    if (sel != NoRow) model.selected = sel + 1 < n ? sel + 1 : NoRow;
                    break;
                case Move: {
                    const std::int32_t from = pick(-1, n), to = pick(-1, n + 1);
                    change = order.Move(from, to, sel);
                    if (from >= 0 && from < n) {
                        // The list keeps its length, so the end is row n - 1 and not n.
                        const std::int32_t target = to >= 0 && to < n ? to : n - 1;
                        const std::int32_t entry = e[static_cast<std::size_t>(from)];
                        e.erase(e.begin() + from);
                        // The target counts rows after the erase. Moving row 0 to 2 in 0, 1, 2, 3
                        // leaves 1, 2, 3 and then gives 1, 2, 0, 3.
                        e.insert(e.begin() + target, entry);
                        model.selected = target;
                    }
                    break;
                }
                case Remove:
                    change = order.Remove(sel);
                    if (sel != NoRow) {
                        e.erase(e.begin() + sel);
                        // The selection stays at the same row number, now showing the next entry;
                        // removing the last row leaves none selected.
                        model.selected = sel < n - 1 ? sel : NoRow;
                    }
                    break;
                case InsertBlank: {
                    change = order.InsertBlank(sel);
                    const std::int32_t row = sel != NoRow ? sel : n;
                    e.insert(e.begin() + row, BlankSlot);
                    model.selected = row;
                    break;
                }
                case SortAlpha:
                    change = order.SortAlpha(sel, Sources());
                    // Uses the same sort as the order does, so this checks the history and the
                    // list changes, not the sorting.
                    SortEntriesByName(e, Sources());
                    model.selected = NoRow;
                    break;
                case Select:
                    // An empty list makes the range -1 to -1, which is NoRow. The change stays at
                    // its default, so Show has nothing to do in this round.
                    model.selected = pick(-1, n - 1);
                    list.Select(model.selected);
                    break;
                case Undo:
                    EXPECT_EQ(order.CanUndo(), done > 0);
                    change = order.Undo(sel);
                    if (done > 0) {
                        // `done` is lowered first, as the step to take back is the one just before
                        // it. Redo mirrors this by reading the step and then raising it.
                        model = steps[--done].before;
                        EXPECT_TRUE(change.focusList);
                    }
                    break;
                case Redo:
                    EXPECT_EQ(order.CanRedo(), done < steps.size());
                    change = order.Redo(sel);
                    if (done < steps.size()) {
                        model = steps[done++].after;
                        EXPECT_TRUE(change.focusList);
                    }
                    break;
                case Kinds: break;
            }
            // Changed entries make a step, a changed selection alone doesn't. Up on the first row
            // clears the selection, for example, but adds nothing to undo and keeps the redo.
            if (kind != Undo && kind != Redo && model.entries != before.entries) {
                steps.resize(done);  // a new step drops what could be redone
                steps.push_back({before, model});
                ++done;
            }

            // Runs after the operation, because the mirror reads the cells from the order as it is
            // now.
            list.Show(change, order);
            ASSERT_EQ(order.Entries(), model.entries);
            EXPECT_EQ(list.Selected(), model.selected);
            list.ExpectShows(order);
            ASSERT_EQ(order.CanUndo(), done > 0);
            ASSERT_EQ(order.CanRedo(), done < steps.size());
            // Failed EXPECTs, and an ASSERT inside ExpectShows, don't end this loop. Stopping here
            // keeps the first bad round from being buried under later ones that start from a wrong
            // state.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
