// The seven buttons that compose the destination list, and Undo and Redo.
// DestinationOrder does the editing; these handlers pass it the selection and
// mirror every change into the destination list control.
#include <wx/listctrl.h>

#include "column_widths.h"
#include "destination_order.h"
#include "program_state.h"
#include "source_banks.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"

namespace {

constexpr long BothStates = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

std::int32_t FirstSelected(const wxListCtrl& list, long after = -1) {
    return static_cast<std::int32_t>(list.GetNextItem(after, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

}  // namespace

void VelmorinDialog::OnCopyClick(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.Copy(sourceList->SelectedRows(), FirstSelected(*destinationList)));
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
    ListChange change = DestinationOrder.SortAlpha(FirstSelected(*destinationList), SourceObjects);
    change.focusList = true;  // the keyboard stays in the list that was sorted
    ShowDestinationChange(change);
}

void VelmorinDialog::OnUndo(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.Undo(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnRedo(wxCommandEvent&) {
    ShowDestinationChange(DestinationOrder.Redo(FirstSelected(*destinationList)));
}

void VelmorinDialog::ShowDestinationChange(const ListChange& change) {
    // A virtual list keeps selection and focus by row: deleting and inserting
    // rows moves those of the rows below, as in a list that holds its rows.
    if (change.deleteAt != NoRow) destinationList->DeleteRows(change.deleteAt, change.deleteCount);
    if (change.insertCount > 0) destinationList->InsertRows(change.insertAt, change.insertCount);
    if (change.rewriteFrom < change.rewriteTo) destinationList->RefreshItems(change.rewriteFrom, change.rewriteTo - 1);
    if (change.unmark != NoRow) destinationList->SetItemState(change.unmark, 0, BothStates);
    if (change.mark != NoRow) destinationList->SetItemState(change.mark, BothStates, BothStates);
    destinationColumns->FitNumbers(FirstSlotNumber, static_cast<long long>(FirstSlotNumber) + DestinationOrder.Count() - 1);
    KeepPlace(change);
    if (SourceFiles.TakeUsedChanged()) sourceList->Refresh();  // the visible rows take their colours again
}
