/*
 * Takes over Shift with a click or a navigation key and selects the range itself. OnPress and
 * OnKey find the target row, by HitTest or KeyTarget, and hand it to ExtendSelectionTo, which
 * rewrites the selection and moves the focus. Other gestures go on to the list and drop the
 * anchor, except a modifier key pressed alone, which leaves it standing.
 */
#include "shift_ranges.h"

#include <algorithm>

#include <wx/listctrl.h>

#include "kept_selection.h"
#include "modifier_keys.h"

namespace ui {

namespace {

// The row a navigation key leads to from `current`, as the list's own keys
// lead; -1 for any other key.
long KeyTarget(int key, long current, long count, long perPage) {
    // A page keeps one row in common: with 20 rows to a page, Page Down leads from row 5 to 24.
    // The step is at least 1, so a very low list still moves.
    const long step = std::max(1L, perPage - 1);
    switch (key) {
        case WXK_UP: return std::max(0L, current - 1);
        case WXK_DOWN: return std::min(count - 1, current + 1);
        case WXK_HOME: return 0;
        case WXK_END: return count - 1;
        case WXK_PAGEUP: return std::max(0L, current - step);
        case WXK_PAGEDOWN: return std::min(count - 1, current + step);
        default: return -1;
    }
}

}  // namespace

ShiftRanges::ShiftRanges(wxListCtrl& shownList, KeptSelection& keptSelection)
    : list(shownList), selection(keptSelection) {
    list.Bind(wxEVT_LEFT_DOWN, &ShiftRanges::OnPress, this);
    list.Bind(wxEVT_KEY_DOWN, &ShiftRanges::OnKey, this);
}

void ShiftRanges::OnPress(wxMouseEvent& event) {
    int flags = 0;
    const long row = list.HitTest(event.GetPosition(), flags);
    if (row >= 0 && event.GetModifiers() == wxMOD_SHIFT && !list.HasFlag(wxLC_SINGLE_SEL)) {
        ExtendSelectionTo(row);  // in place of the list's own
        return;
    }
    anchorRow = -1;
    event.Skip();
}

void ShiftRanges::OnKey(wxKeyEvent& event) {
    event.Skip();
    const long current = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    const long target = event.GetModifiers() == wxMOD_SHIFT && current >= 0 && !list.HasFlag(wxLC_SINGLE_SEL)
                            ? KeyTarget(event.GetKeyCode(), current, list.GetItemCount(), list.GetCountPerPage())
                            : -1;
    if (target >= 0) {
        event.Skip(false);  // in place of the list's own
        ExtendSelectionTo(target);
    } else if (!IsModifierKey(event.GetKeyCode())) {
        anchorRow = -1;
    }
}

void ShiftRanges::ExtendSelectionTo(long row) {
    const long current = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // The anchor holds only while the focus is where the last gesture left it. From row 4,
    // Shift+Down selects 4 to 5 and Shift+Up then 4 alone; had row 9 been made current in between,
    // 9 would be the new anchor.
    if (anchorRow < 0 || anchorRow >= list.GetItemCount() || current != extendedTo) anchorRow = current >= 0 ? current : row;
    selection.Forget();
    list.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    for (long selected = std::min(anchorRow, row); selected <= std::max(anchorRow, row); ++selected)
        list.SetItemState(selected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list.SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    list.EnsureVisible(row);
    extendedTo = row;
}

}  // namespace ui
