// Undo and Redo of the destination order's steps. Each step is taken back or
// made again from what it recorded, so that a small step costs no copy of the
// entries; the selection goes back to the row it was on before or after it.
#include <cstddef>
#include <utility>

#include "destination_order.h"

namespace order {

void SlotOrder::Record(Step step) {
    history.erase(history.begin() + static_cast<std::ptrdiff_t>(done), history.end());  // no more redo
    step.id = ++lastId;
    history.push_back(std::move(step));
    done = history.size();
}

ListChange SlotOrder::Undo(std::int32_t selected) {
    if (!CanUndo()) return {};
    const std::int32_t current = Selection(selected);
    Step& step = history[--done];
    ListChange change;
    switch (step.kind) {
        case Step::Kind::Inserted: change = DeleteRows(step.row, step.count); break;
        case Step::Kind::Removed: change = InsertEntry(step.row, step.entry); break;
        case Step::Kind::Moved: change = MoveRow(step.to, step.row); break;
        case Step::Kind::Replaced: change = ReplaceAll(step.entries); break;  // the step now holds its own result
    }
    Reselect(change, current, step.selectedBefore);
    change.focusList = true;
    return change;
}

ListChange SlotOrder::Redo(std::int32_t selected) {
    if (!CanRedo()) return {};
    const std::int32_t current = Selection(selected);
    Step& step = history[done++];
    ListChange change;
    switch (step.kind) {
        case Step::Kind::Inserted: change = InsertRows(step.row, step); break;
        case Step::Kind::Removed: change = DeleteRows(step.row, 1); break;
        case Step::Kind::Moved: change = MoveRow(step.row, step.to); break;
        case Step::Kind::Replaced: change = ReplaceAll(step.entries); break;  // the step now holds what it replaced
    }
    Reselect(change, current, step.selectedAfter);
    change.focusList = true;
    return change;
}

}  // namespace order
