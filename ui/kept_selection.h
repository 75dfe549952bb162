// The selected rows of a list, kept from its own events, so that taking them
// costs what the selection holds: the toolkit finds a virtual list's
// selected rows by searching every row.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include <wx/event.h>

class wxListCtrl;
class wxListEvent;
class wxWindow;

namespace ui {

// An event handler, so that its handlers go with it.
class KeptSelection : public wxEvtHandler {
public:
    // `rowArea` is the window that takes the clicks on `list`'s rows.
    KeptSelection(wxListCtrl& list, wxWindow& rowArea);

    // From now on keeps the rows from the list's own events. A gesture the
    // list may answer with a change it does not report (a click, a
    // Shift-click, any key: the toolkit selects and clears ranges silently)
    // makes the rows unknown; they are read again from the list once it is
    // idle, and whenever their count differs from the list's.
    void Track();
    // The selected rows, ascending.
    std::vector<std::int32_t> Rows();
    // For code that changes a range of the selection itself.
    void Forget();

private:
    std::vector<std::int32_t> ReadFromList() const;
    void OnRowSelected(wxListEvent& event);
    void OnRowDeselected(wxListEvent& event);
    void OnGesture(wxEvent& event);

    wxListCtrl& list;
    wxWindow& rowArea;
    bool tracking = false;
    bool known = false;  // whether `rows` holds the list's selection
    bool readPending = false;
    std::set<std::int32_t> rows;  // while tracked and known
};

}  // namespace ui
