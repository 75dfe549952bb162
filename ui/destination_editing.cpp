// The seven buttons that compose the destination list. DestinationOrder does
// the editing; these handlers pass it the selection and mirror every change
// into the destination list control.
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/listctrl.h>

#include "destination_order.h"
#include "program_state.h"
#include "velmorin_dialog.h"

namespace {

constexpr long BothStates = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

std::int32_t FirstSelected(const wxListCtrl& list, long after = -1) {
    return static_cast<std::int32_t>(list.GetNextItem(after, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// Setting a cell makes the toolkit measure its text, about 10 microseconds a
// cell, while reading one is nearly free; so a cell or colour that already
// shows what it must is left alone. Rows that moved along with an inserted
// or deleted row keep their names and colours, and a sort keeps every number.
void ShowText(wxListCtrl& list, long row, int column, const wxString& text) {
    if (list.GetItemText(row, column) != text) list.SetItem(row, column, text, -1);
}

void ShowColour(wxListCtrl& list, long row, const wxColour& colour) {
    if (list.GetItemTextColour(row) != colour) list.SetItemTextColour(row, colour);
}

}  // namespace

void VelmorinDialog::OnCopyClick(wxCommandEvent&) {
    std::vector<std::int32_t> selected;  // ascending, whatever order the user picked them in
    for (std::int32_t row = FirstSelected(*sourceList); row != NoRow; row = FirstSelected(*sourceList, row))
        selected.push_back(row);
    ShowDestinationChange(DestinationOrder.Copy(selected, FirstSelected(*destinationList)));
}

void VelmorinDialog::OnCopyAllClick(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.CopyAll(static_cast<std::int32_t>(SourceObjects.GetCount()),
                                                   FirstSelected(*destinationList)));
}

void VelmorinDialog::OnUpClick(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.Up(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnDownClick(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.Down(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnRemoveClick(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.Remove(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnInsertBlankClick(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.InsertBlank(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnSortAlphaClick(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.SortAlpha(FirstSelected(*destinationList), SourceObjects));
}

void VelmorinDialog::AppendToDestination(std::int32_t sourceIndex) {
    ShowDestinationChange(DestinationOrder.Copy({sourceIndex}, FirstSelected(*destinationList)));
}

void VelmorinDialog::RefreshDestinationRow(std::int32_t row) {
    if (row < 0 || row >= DestinationOrder.Count()) return;
    const RowCells cells = DestinationOrder.Cells(row, SourceObjects, FirstSlotNumber);
    ShowText(*destinationList, row, 0, wxString::FromAscii(cells.number.c_str()));
    ShowText(*destinationList, row, 1, wxString::From8BitData(cells.name.data(), cells.name.size()));
    ShowColour(*destinationList, row, cells.blank ? wxTheColourDatabase->Find(wxT("LIGHT GREY")) : *wxBLACK);
}

void VelmorinDialog::SwapDestinationRows(std::int32_t a, std::int32_t b) {
    DestinationOrder.Swap(a, b, FirstSelected(*destinationList));  // only these two rows change
    RefreshDestinationRow(a);
    RefreshDestinationRow(b);
}

void VelmorinDialog::ShowDestinationChange(const ListChange& change) {
    // From the last row up, so that no row is moved only to be deleted next.
    if (change.deleteAt != NoRow)
        for (std::int32_t row = change.deleteAt + change.deleteCount - 1; row >= change.deleteAt; --row)
            destinationList->DeleteItem(row);
    for (std::int32_t i = 0; i < change.insertCount; ++i) destinationList->InsertItem(change.insertAt + i, wxString());
    for (std::int32_t row = change.rewriteFrom; row < change.rewriteTo; ++row) RefreshDestinationRow(row);
    if (change.unmark != NoRow) destinationList->SetItemState(change.unmark, 0, BothStates);
    if (change.mark != NoRow) destinationList->SetItemState(change.mark, BothStates, BothStates);
    if (change.focusList) destinationList->SetFocus();
}
