// The selected rows of a list kept from its own events, so that taking them
// costs what the selection holds: the toolkit's own way of finding them
// searches every row of a virtual list.
#include "virtual_list.h"

namespace ui {

void VirtualList::TrackSelection() {
    if (tracking) return;
    tracking = true;
    Bind(wxEVT_LIST_ITEM_SELECTED, &VirtualList::OnRowSelected, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &VirtualList::OnRowDeselected, this);
    Bind(wxEVT_KEY_DOWN, &VirtualList::OnGesture, this);
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                                   wxEVT_MIDDLE_DOWN})
        RowArea()->Bind(type, &VirtualList::OnGesture, this);
    if (GetSelectedItemCount() == 0)
        known = true;  // nothing selected yet: every selection from now on is seen
    else
        ForgetSelection();
}

std::vector<std::int32_t> VirtualList::SelectedRows() {
    if (tracking && known && trackedRows.size() == static_cast<std::size_t>(GetSelectedItemCount()))
        return {trackedRows.begin(), trackedRows.end()};
    std::vector<std::int32_t> rows = ReadSelection();
    if (tracking) {
        trackedRows = std::set<std::int32_t>(rows.begin(), rows.end());
        known = true;
    }
    return rows;
}

void VirtualList::ForgetSelection() {
    known = false;
    trackedRows.clear();
    if (readPending || !tracking) return;
    readPending = true;
    CallAfter([this] {
        readPending = false;
        if (!known) SelectedRows();
    });
}

void VirtualList::OnRowSelected(wxListEvent& event) {
    if (known) trackedRows.insert(static_cast<std::int32_t>(event.GetIndex()));
    event.Skip();
}

void VirtualList::OnRowDeselected(wxListEvent& event) {
    if (known) trackedRows.erase(static_cast<std::int32_t>(event.GetIndex()));
    event.Skip();
}

// A click with Ctrl alone turns one row over and says so; anything else may
// change ranges silently.
void VirtualList::OnGesture(wxEvent& event) {
    const auto* mouse = dynamic_cast<const wxMouseEvent*>(&event);
    const bool ctrlClick = mouse && mouse->GetModifiers() == wxMOD_CONTROL &&
                           (event.GetEventType() == wxEVT_LEFT_DOWN || event.GetEventType() == wxEVT_LEFT_UP);
    if (!ctrlClick) ForgetSelection();
    event.Skip();
}

}  // namespace ui
