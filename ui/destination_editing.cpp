// The seven buttons that compose the destination list. DestinationOrder does
// the editing; these handlers pass it the selection and mirror every change
// into the destination list control.
#include <wx/listctrl.h>

#include "destination_order.h"
#include "program_state.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"

namespace {

constexpr long BothStates = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

std::int32_t FirstSelected(const wxListCtrl& list, long after = -1) {
    return static_cast<std::int32_t>(list.GetNextItem(after, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

}  // namespace

void VelmorinDialog::OnCopyClick(wxCommandEvent&) {
    std::vector<std::int32_t> selected;  // ascending, whatever order the user picked them in
    for (std::int32_t row = FirstSelected(*sourceList); row != NoRow; row = FirstSelected(*sourceList, row))
        selected.push_back(row);
    ShowDestinationChange(DestinationOrder.Copy(selected));
}

void VelmorinDialog::OnCopyAllClick(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.CopyAll(static_cast<std::int32_t>(SourceObjects.GetCount())));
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
    ShowDestinationChange(DestinationOrder.Append(sourceIndex));
}

// The list reads its rows from DestinationOrder as it draws them: a row to
// rewrite is only repainted, and only where it is visible.
void VelmorinDialog::RefreshDestinationRow(std::int32_t row) {
    if (row < 0 || row >= DestinationOrder.Count()) return;
    destinationList->RefreshItem(row);
}

void VelmorinDialog::SwapDestinationRows(std::int32_t a, std::int32_t b) {
    DestinationOrder.Swap(a, b);
    RefreshDestinationRow(a);
    RefreshDestinationRow(b);
}

void VelmorinDialog::ShowDestinationChange(const ListChange& change) {
    // Deleting a row of a virtual list moves the selection and focus of the
    // rows below it, as inserting rows does.
    if (change.deleteAt != NoRow) destinationList->DeleteItem(change.deleteAt);
    if (change.insertCount > 0) destinationList->InsertRows(change.insertAt, change.insertCount);
    if (change.rewriteFrom < change.rewriteTo) destinationList->RefreshItems(change.rewriteFrom, change.rewriteTo - 1);
    if (change.unmark != NoRow) destinationList->SetItemState(change.unmark, 0, BothStates);
    if (change.mark != NoRow) destinationList->SetItemState(change.mark, BothStates, BothStates);
    if (change.focusList) destinationList->SetFocus();
}
