#include "keyboard_place.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listctrl.h>

#include "destination_order.h"
#include "virtual_list.h"

namespace ui {

namespace {

long RowWith(const wxListCtrl& list, long state) { return list.GetNextItem(-1, wxLIST_NEXT_ALL, state); }

// The first row a change inserted, removed or rewrote, as a row of the list
// afterwards; -1 when it changed no row or the list is empty.
long ChangedRow(const order::ListChange& change, long count) {
    long row = -1;
    if (change.insertCount > 0)
        row = change.insertAt;
    else if (change.deleteAt != order::NoRow)
        row = change.deleteAt;
    else if (change.rewriteFrom < change.rewriteTo)
        row = change.rewriteFrom;
    return row < 0 || count == 0 ? -1 : std::min(row, count - 1);
}

// The row to show after a change: the row it selected when that is one of
// the rows it rewrote (a row moved, a blank or a dropped row inserted, a row
// put back), else the first row it changed (rows appended at the end too);
// without either, the selected row, or else the current one.
long RowConcerned(const order::ListChange& change, long count, long selected, long current) {
    if (change.mark != order::NoRow && change.mark >= change.rewriteFrom && change.mark < change.rewriteTo)
        return change.mark;
    const long changed = ChangedRow(change, count);
    return changed != -1 ? changed : selected != -1 ? selected : current;
}

// Scrolls only when the row is not wholly in view already.
void ScrollIntoView(wxListCtrl& list, long row) {
    if (row < 0 || row >= list.GetItemCount()) return;
    const long top = list.GetTopItem();
    if (row < top || row >= top + list.GetCountPerPage()) list.EnsureVisible(row);
}

}  // namespace

KeyboardPlace::KeyboardPlace(VirtualList& sourceList, VirtualList& destinationList, const std::vector<wxButton*>& buttons)
    : source(sourceList), destination(destinationList) {
    destination.MoveAfterInTabOrder(&source);
    source.SetFocus();
    for (wxButton* button : buttons) button->Bind(wxEVT_LEFT_DOWN, &KeyboardPlace::OnButtonPress, this);
}

void KeyboardPlace::OnButtonPress(wxMouseEvent& event) {
    buttonPressedByKey = nullptr;
    event.Skip();
}

void KeyboardPlace::NoteKey(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    wxWindow* focus = wxWindow::FindFocus();
    const bool press = key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    buttonPressedByKey = press && dynamic_cast<wxButton*>(focus) ? focus : nullptr;
}

void KeyboardPlace::Keep(const order::ListChange& change) {
    const bool nothing = change.insertCount == 0 && change.deleteAt == order::NoRow &&
                         change.rewriteFrom >= change.rewriteTo && change.unmark == order::NoRow &&
                         change.mark == order::NoRow && !change.focusList;
    if (nothing) return;  // an operation that found nothing to do moves nothing
    const long count = destination.GetItemCount();
    const long selected = RowWith(destination, wxLIST_STATE_SELECTED);
    const long changed = ChangedRow(change, count);
    if (change.focusList && count > 0 && selected == -1 && RowWith(destination, wxLIST_STATE_FOCUSED) == -1) {
        // The row where the selection was, or else the row that changed.
        long current = change.unmark != order::NoRow ? change.unmark : changed;
        current = std::clamp(current, 0L, count - 1);
        destination.SetItemState(current, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    }
    ScrollIntoView(destination, RowConcerned(change, count, selected, RowWith(destination, wxLIST_STATE_FOCUSED)));

    if (buttonPressedByKey && wxWindow::FindFocus() == buttonPressedByKey) return;
    if (!destination.IsShown()) return;  // a kind not shown leaves the keyboard where it is
    wxWindow* list = change.focusList ? &destination : &source;
    list->SetFocus();
}

}  // namespace ui
