// Shift ranges in the self-drawn list: Shift with an arrow, Home, End or a
// Page key, or with a click, selects the rows from an anchor to the row it
// leads to, which becomes current. The anchor is the row current at the
// first of these gestures in a row. The list's own anchor would be the row
// of an earlier click or arrow, blind to a row made current since by the
// program (type to find).
#pragma once

#include <wx/event.h>

class wxListCtrl;

namespace ui {

class KeptSelection;

// An event handler, so that its handlers go with it.
class ShiftRanges : public wxEvtHandler {
public:
    ShiftRanges(wxListCtrl& list, KeptSelection& selection);

private:
    // The list hands its rows' mouse events to itself first, in the rows'
    // coordinates, which HitTest takes.
    void OnPress(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void ExtendSelectionTo(long row);

    wxListCtrl& list;
    KeptSelection& selection;
    long anchorRow = -1;   // none until a Shift gesture, and again after any other gesture
    long extendedTo = -1;  // the row the last Shift gesture made current
};

}  // namespace ui
