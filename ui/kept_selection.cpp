#include "kept_selection.h"

#include <numeric>

#include <wx/listctrl.h>

namespace ui {

KeptSelection::KeptSelection(wxListCtrl& shownList, wxWindow& clickedRows) : list(shownList), rowArea(clickedRows) {}

void KeptSelection::Track() {
    if (tracking) return;
    tracking = true;
    list.Bind(wxEVT_LIST_ITEM_SELECTED, &KeptSelection::OnRowSelected, this);
    list.Bind(wxEVT_LIST_ITEM_DESELECTED, &KeptSelection::OnRowDeselected, this);
    list.Bind(wxEVT_KEY_DOWN, &KeptSelection::OnGesture, this);
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                                   wxEVT_MIDDLE_DOWN})
        rowArea.Bind(type, &KeptSelection::OnGesture, this);
    if (list.GetSelectedItemCount() == 0)
        known = true;  // nothing selected yet: every selection from now on is seen
    else
        Forget();
}

std::vector<std::int32_t> KeptSelection::Rows() {
    if (tracking && known && rows.size() == static_cast<std::size_t>(list.GetSelectedItemCount()))
        return {rows.begin(), rows.end()};
    std::vector<std::int32_t> read = ReadFromList();
    if (tracking) {
        rows = std::set<std::int32_t>(read.begin(), read.end());
        known = true;
    }
    return read;
}

void KeptSelection::Forget() {
    known = false;
    rows.clear();
    if (readPending || !tracking) return;
    readPending = true;
    CallAfter([this] {
        readPending = false;
        if (!known) Rows();
    });
}

// The toolkit finds each selected row by a search from the previous one, so
// a list selected whole (Ctrl+A) is taken without a search, and the search
// stops at the last selected row.
std::vector<std::int32_t> KeptSelection::ReadFromList() const {
    const auto count = static_cast<std::size_t>(list.GetSelectedItemCount());
    std::vector<std::int32_t> read(count);
    if (count == static_cast<std::size_t>(list.GetItemCount())) {
        std::iota(read.begin(), read.end(), 0);
        return read;
    }
    long row = -1;
    for (std::int32_t& selected : read) {
        row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        selected = static_cast<std::int32_t>(row);
    }
    return read;
}

void KeptSelection::OnRowSelected(wxListEvent& event) {
    if (known) rows.insert(static_cast<std::int32_t>(event.GetIndex()));
    event.Skip();
}

void KeptSelection::OnRowDeselected(wxListEvent& event) {
    if (known) rows.erase(static_cast<std::int32_t>(event.GetIndex()));
    event.Skip();
}

// A click with Ctrl alone turns one row over and says so; anything else may
// change ranges silently.
void KeptSelection::OnGesture(wxEvent& event) {
    const auto* mouse = dynamic_cast<const wxMouseEvent*>(&event);
    const bool ctrlClick = mouse && mouse->GetModifiers() == wxMOD_CONTROL &&
                           (event.GetEventType() == wxEVT_LEFT_DOWN || event.GetEventType() == wxEVT_LEFT_UP);
    if (!ctrlClick) Forget();
    event.Skip();
}

}  // namespace ui
