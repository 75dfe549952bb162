#include "destination_editing.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>

#include "destination_marks.h"
#include "destination_order.h"
#include "keyboard_place.h"
#include "list_rows.h"
#include "session.h"
#include "virtual_list.h"

namespace ui {

namespace {

// Selection and focus are set and cleared together, so the keyboard continues from the selected
// row.
constexpr long BothStates = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

}  // namespace

DestinationEditing::DestinationEditing(session::Session& shown, VirtualList& sourceList, VirtualList& destinationList,
                                       KeyboardPlace& place, DestinationMarks& destinationMarks)
    : session(shown),
      source(sourceList),
      destination(destinationList),
      keyboardPlace(place),
      marks(destinationMarks),
      columns(destinationList) {}

std::int32_t DestinationEditing::SelectedRow() const {
    // Starting at -1 makes the search include row 0. Without a selected row the control returns
    // -1, which is NoRow, so the result needs no translation.
    return static_cast<std::int32_t>(destination.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void DestinationEditing::Copy() { Show(session.Copy(source.Selection().Rows(), SelectedRow())); }

void DestinationEditing::CopyAll() { Show(session.CopyAll(SelectedRow())); }

void DestinationEditing::Up() { Show(session.Up(SelectedRow())); }

void DestinationEditing::Down() { Show(session.Down(SelectedRow())); }

void DestinationEditing::Remove() { Show(session.Remove(SelectedRow())); }

void DestinationEditing::InsertBlank() { Show(session.InsertBlank(SelectedRow())); }

void DestinationEditing::SortAlpha() {
    order::ListChange change = session.SortAlpha(SelectedRow());
    change.focusList = true;  // the keyboard stays in the list that was sorted
    Show(change);
}

void DestinationEditing::Undo() { Show(session.Undo(SelectedRow())); }

void DestinationEditing::Redo() { Show(session.Redo(SelectedRow())); }

void DestinationEditing::PlaceAtOwnNumbers() {
    const session::Placement placement = session.PlaceAtOwnNumbers(source.Selection().Rows(), SelectedRow());
    Show(placement.change);
    const std::string message = session.PlacementMessage(placement);
    if (message.empty()) return;
    // Names are bytes, shown one character per byte as the lists show them;
    // told once a menu that gave the command is gone.
    destination.CallAfter([parent = wxGetTopLevelParent(&destination), text = ByteText(message.data(), message.size())] {
        wxMessageBox(text, wxT("Message"), wxOK, parent);
    });
}

void DestinationEditing::DropSourceRows(std::int32_t at) {
    Show(session.Insert(source.Selection().Rows(), at, SelectedRow()));
}

void DestinationEditing::MoveRow(std::int32_t from, std::int32_t to) {
    Show(session.Move(from, to, SelectedRow()));
}

void DestinationEditing::Show(const order::ListChange& change) {
    // A virtual list keeps selection and focus by row: deleting and inserting
    // rows moves those of the rows below, as in a list that holds its rows.
    if (change.deleteAt != order::NoRow) destination.DeleteRows(change.deleteAt, change.deleteCount);
    if (change.insertCount > 0) destination.InsertRows(change.insertAt, change.insertCount);
    if (change.rewriteFrom < change.rewriteTo) destination.RefreshItems(change.rewriteFrom, change.rewriteTo - 1);
    if (change.unmark != order::NoRow) destination.SetItemState(change.unmark, 0, BothStates);
    if (change.mark != order::NoRow) destination.SetItemState(change.mark, BothStates, BothStates);
    const long long first = session.FirstSlotNumber();
    columns.FitNumbers(first, first + session.DestinationOrder().Count() - 1);
    keyboardPlace.Keep(change);
    destination.SelectCurrentRow();
    marks.Update();
    if (session.TakeUsedChanged()) source.Refresh();  // the visible rows take their colours again
}

}  // namespace ui
