// A report list that holds no rows of its own: it asks for a cell's text and
// a row's text colour only when it shows them, so a list of any length costs
// what its visible rows cost.
#pragma once

#include <functional>
#include <utility>

#include <wx/listctrl.h>

#include "kept_selection.h"
#include "list_columns.h"
#if !defined(__WXMSW__)
#include "shift_ranges.h"
#endif

namespace ui {

class VirtualList : public wxListCtrl {
public:
    using CellText = std::function<wxString(long row, Column column)>;
    using RowColour = std::function<const wxColour&(long row)>;
    using RowEmphasis = std::function<bool(long row)>;

    // wxLC_VIRTUAL is added to `style`. The list opens with the columns "#"
    // and "Name" at their opening widths. Without `colour` rows take the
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

    // Shows `column` in its place among the shown columns, `width` pixels
    // wide; hides it again.
    void ShowColumn(Column column, int width);
    void HideColumn(Column column);
    bool Shows(Column column) const { return columns.Has(column); }
    // Where a shown column stands, for the toolkit's calls that take a place.
    long ColumnIndex(Column column) const { return columns.IndexOf(column); }
    Column ColumnAt(long index) const { return columns.At(index); }

    // The window that shows the rows, in whose coordinates HitTest works:
    // the self-drawn list's row area below its column headings, or a
    // system's own list control itself.
    wxWindow* RowArea();

    KeptSelection& Selection() { return selection; }

    // Selects the row that has the focus rectangle when no row is selected,
    // as a click on it would, so that the row the user sees as current, the
    // row the keys act on and the row a screen reader reads are one.
    void SelectCurrentRow();

    // The rows `emphasis` picks are drawn in bold, in the colour they take;
    // a list with rows of its own colour only.
    void EmphasiseRows(RowEmphasis emphasis) { emphasised = std::move(emphasis); }

private:
    wxString OnGetItemText(long row, long column) const override;
    wxItemAttr* OnGetItemAttr(long row) const override;
    // Ctrl+A selects every row of a list that allows several.
    void OnSelectAllKey(wxKeyEvent& event);
    // A list that takes the keyboard selects its current row.
    void OnKeyboardComesIn(wxFocusEvent& event);
    // A cell whose text the column cuts shows it whole in a tooltip.
    void OnPointerMove(wxMouseEvent& event);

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
#endif

    CellText text;
    RowColour colour;
    RowEmphasis emphasised;
    mutable wxItemAttr rowAttr;  // handed out for one row at a time
    ShownColumns columns;
    KeptSelection selection;
#if !defined(__WXMSW__)
    // Made before the list binds its own handlers, so that those see a press
    // and a key first.
    ShiftRanges shiftRanges{*this, selection};
#endif
};

}  // namespace ui
