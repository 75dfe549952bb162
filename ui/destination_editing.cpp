// The seven buttons that compose the destination list, and Undo and Redo.
// DestinationOrder does the editing; these handlers pass it the selection and
// mirror every change into the destination list control.
#include <wx/listctrl.h>

#include "column_widths.h"
#include "destination_order.h"
#include "session.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"

namespace {

constexpr long BothStates = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

std::int32_t FirstSelected(const wxListCtrl& list, long after = -1) {
    return static_cast<std::int32_t>(list.GetNextItem(after, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

}  // namespace

void VelmorinDialog::OnCopyClick(wxCommandEvent&) {
    ShowDestinationChange(session.DestinationOrder().Copy(sourceList->SelectedRows(), FirstSelected(*destinationList)));
}

void VelmorinDialog::OnCopyAllClick(wxCommandEvent&) {
    ShowDestinationChange(session.DestinationOrder().CopyAll(static_cast<std::int32_t>(session.SourceObjects().GetCount()),
                                                   FirstSelected(*destinationList)));
}

void VelmorinDialog::OnUpClick(wxCommandEvent&) {
    ShowDestinationChange(session.DestinationOrder().Up(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnDownClick(wxCommandEvent&) {
    ShowDestinationChange(session.DestinationOrder().Down(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnRemoveClick(wxCommandEvent&) {
    ShowDestinationChange(session.DestinationOrder().Remove(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnInsertBlankClick(wxCommandEvent&) {
    ShowDestinationChange(session.DestinationOrder().InsertBlank(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnSortAlphaClick(wxCommandEvent&) {
    ListChange change = session.DestinationOrder().SortAlpha(FirstSelected(*destinationList), session.SourceObjects());
    change.focusList = true;  // the keyboard stays in the list that was sorted
    ShowDestinationChange(change);
}

void VelmorinDialog::OnUndo(wxCommandEvent&) {
    ShowDestinationChange(session.DestinationOrder().Undo(FirstSelected(*destinationList)));
}

void VelmorinDialog::OnRedo(wxCommandEvent&) {
    ShowDestinationChange(session.DestinationOrder().Redo(FirstSelected(*destinationList)));
}

void VelmorinDialog::ShowDestinationChange(const ListChange& change) {
    // A virtual list keeps selection and focus by row: deleting and inserting
    // rows moves those of the rows below, as in a list that holds its rows.
    if (change.deleteAt != NoRow) destinationList->DeleteRows(change.deleteAt, change.deleteCount);
    if (change.insertCount > 0) destinationList->InsertRows(change.insertAt, change.insertCount);
    if (change.rewriteFrom < change.rewriteTo) destinationList->RefreshItems(change.rewriteFrom, change.rewriteTo - 1);
    if (change.unmark != NoRow) destinationList->SetItemState(change.unmark, 0, BothStates);
    if (change.mark != NoRow) destinationList->SetItemState(change.mark, BothStates, BothStates);
    destinationColumns->FitNumbers(session.FirstSlotNumber(), static_cast<long long>(session.FirstSlotNumber()) + session.DestinationOrder().Count() - 1);
    KeepPlace(change);
    if (session.TakeUsedChanged()) sourceList->Refresh();  // the visible rows take their colours again
}
