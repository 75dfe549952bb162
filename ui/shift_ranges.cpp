// Shift ranges in the self-drawn list: Shift with a key or a click selects
// from the row that was current when the first Shift gesture came, whatever
// made that row current.
#include <algorithm>

#include "modifier_keys.h"
#include "virtual_list.h"

namespace ui {

#if !defined(__WXMSW__)

namespace {

// The row a navigation key leads to from `current`, as the list's own keys
// lead; -1 for any other key.
long KeyTarget(int key, long current, long count, long perPage) {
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

void VirtualList::OnShiftKey(wxKeyEvent& event) {
    event.Skip();
    const long current = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    const long target = event.GetModifiers() == wxMOD_SHIFT && current >= 0 && !HasFlag(wxLC_SINGLE_SEL)
                            ? KeyTarget(event.GetKeyCode(), current, GetItemCount(), GetCountPerPage())
                            : -1;
    if (target >= 0) {
        event.Skip(false);  // in place of the list's own
        ExtendSelectionTo(target);
    } else if (!IsModifierKey(event.GetKeyCode())) {
        anchorRow = -1;
    }
}

void VirtualList::ExtendSelectionTo(long row) {
    const long current = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (anchorRow < 0 || anchorRow >= GetItemCount() || current != extendedTo) anchorRow = current >= 0 ? current : row;
    ForgetSelection();
    SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    for (long selected = std::min(anchorRow, row); selected <= std::max(anchorRow, row); ++selected)
        SetItemState(selected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
    extendedTo = row;
}

#endif

}  // namespace ui
