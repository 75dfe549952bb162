#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "destination_order.h"
#include "source_objects.h"

namespace {

constexpr std::int32_t B = BlankSlot;
constexpr std::int32_t No = NoRow;

enum class Op { Copy, CopyAll, Up, Down, Remove, InsertBlank, SortAlpha };

struct Step {
    Op op;
    std::vector<std::int32_t> args;  // Copy: the source rows; CopyAll: the count; else the selected row
    std::vector<std::int32_t> entries;
    ListChange change;  // {insertAt, insertCount, deleteAt, rewriteFrom, rewriteTo, unmark, mark, focusList}
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

std::string Describe(const ListChange& c) {
    std::ostringstream out;
    out << "insert " << c.insertAt << "x" << c.insertCount << ", delete " << c.deleteAt << "x" << c.deleteCount
        << ", rewrite ["
        << c.rewriteFrom << "," << c.rewriteTo << "), unmark " << c.unmark << ", mark " << c.mark
        << (c.focusList ? ", focus" : ", no focus");
    return out.str();
}

// Rewriting an empty range is the same as rewriting nothing.
ListChange Normalized(ListChange change) {
    if (change.rewriteFrom >= change.rewriteTo) change.rewriteFrom = change.rewriteTo = 0;
    if (change.deleteAt == NoRow) change.deleteCount = 1;
    return change;
}

const PC3ObjectArray& Sources() {
    static const PC3ObjectArray sources = SourcesNamed({"Cello", "Bass", "BASS", "Alto", "", "Pad"});
    return sources;
}

ListChange Apply(SlotOrder& order, const Step& step) {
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
    return {};
}

const ListChange Nothing{};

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
            EXPECT_EQ(Describe(Normalized(change)), Describe(Normalized(step.change)));
        }
    }
}

TEST(SlotOrder, CellsShowSlotNumberNameAndBlank) {
    const PC3ObjectArray sources = SourcesNamed({"Grand Piano", "\xC9tude \xFF", ""});
    SlotOrder order;
    order.CopyAll(1, No);
    order.InsertBlank(No);
    order.Copy({1, 2}, No);

    struct Expected {
        const char* number;
        std::string name;
        bool blank;
    };
    const Expected rows[] = {
        {"1", "Grand Piano", false}, {"2", "----------", true}, {"3", "\xC9tude \xFF", false}, {"4", "", false}};
    for (std::int32_t row = 0; row < order.Count(); ++row) {
        const RowCells cells = order.Cells(row, sources, 1);
        EXPECT_EQ(cells.number, rows[row].number);
        EXPECT_EQ(cells.name, rows[row].name);
        EXPECT_EQ(cells.blank, rows[row].blank);
    }

    EXPECT_EQ(order.Cells(0, sources, 0).number, "0");
    EXPECT_EQ(order.Cells(3, sources, 100).number, "103");
    EXPECT_EQ(order.Cells(1, sources, -5).number, "-4");
}

}  // namespace
