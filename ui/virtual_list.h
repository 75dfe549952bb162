// A report list that holds no rows of its own: it asks for a cell's text and
// a row's text colour only when it shows them, so a list of any length costs
// what its visible rows cost.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include <wx/listctrl.h>

namespace ui {

class VirtualList : public wxListCtrl {
public:
    using CellText = std::function<wxString(long row, long column)>;
    using RowColour = std::function<const wxColour&(long row)>;

    // wxLC_VIRTUAL is added to `style`. Without `colour` rows take the
    // list's own text colour.
    VirtualList(wxWindow* parent, wxWindowID id, const wxSize& size, long style, const wxString& name, CellText text,
                RowColour colour = nullptr);

    // Adds `count` rows before row `at`. The selected and the focused rows
    // from `at` on move down with their contents, as in a list that holds
    // its rows; the new rows are neither selected nor focused.
    void InsertRows(long at, long count);
    // Removes `count` rows from row `at` on; the selected and the focused
    // rows below them move up with their contents.
    void DeleteRows(long at, long count);

    // The window that shows the rows, in whose coordinates HitTest works:
    // the self-drawn list's row area below its column headings, or a
    // system's own list control itself.
    wxWindow* RowArea();

    // The selected rows, ascending.
    std::vector<std::int32_t> SelectedRows();

    // From now on keeps the selected rows from the list's own events, so that
    // SelectedRows costs what the selection holds, not what the list holds.
    // A gesture the list may answer with a change it does not report (a
    // click, a Shift-click, any key: the toolkit selects and clears ranges
    // silently) makes the rows unknown; they are read again from the list
    // once it is idle, and whenever their count differs from the list's.
    void TrackSelection();
    // For code that changes a range of the selection itself.
    void ForgetSelection();

private:
#if !defined(__WXMSW__)
    // The self-drawn list starts a drag only on its third move over a row,
    // so a quick flick that leaves the rows starts none: a press on a row
    // followed by a move of the system's drag distance starts the drag here,
    // in place of the list's own.
    void OnPress(wxMouseEvent& event);
    void OnPressedMove(wxMouseEvent& event);
    void OnOwnBeginDrag(wxListEvent& event);
    long pressedRow = -1;
    wxPoint pressedAt;
    bool beginningDrag = false;

    // Shift with an arrow, Home, End or a Page key, or with a click, selects
    // the rows from an anchor to the row it leads to, which becomes current.
    // The anchor is the row current at the first of these gestures in a row.
    // The list's own anchor would be the row of an earlier click or arrow,
    // blind to a row made current since by the program (type to find).
    void OnShiftKey(wxKeyEvent& event);
    void ExtendSelectionTo(long row);
    long anchorRow = -1;   // none until a Shift gesture, and again after any other gesture
    long extendedTo = -1;  // the row the last Shift gesture made current
#endif
    wxString OnGetItemText(long row, long column) const override;
    wxItemAttr* OnGetItemAttr(long row) const override;

    std::vector<std::int32_t> ReadSelection() const;
    void OnRowSelected(wxListEvent& event);
    void OnRowDeselected(wxListEvent& event);
    void OnGesture(wxEvent& event);

    CellText text;
    RowColour colour;
    mutable wxItemAttr rowAttr;  // handed out for one row at a time

    bool tracking = false;
    bool known = false;               // whether trackedRows holds the list's selection
    bool readPending = false;
    std::set<std::int32_t> trackedRows;  // while tracked and known
};

}  // namespace ui
