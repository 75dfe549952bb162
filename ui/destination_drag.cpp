// Dragging rows onto the destination list: a destination row to another
// position, or the selected source rows into the destination. The window
// holds the mouse from the start of a drag to its drop, so the drag never
// leaves the window and needs no drag-and-drop protocol of the desktop. A
// line in the destination list shows where the drop lands; a drop anywhere
// else does nothing. Each drop is one step of the history. A key pressed
// during a drag ends it without a drop, so that a drop only ever moves what
// was dragged: Esc does nothing else, any other key then does its work.
#include <algorithm>

#include <wx/listctrl.h>
#include <wx/mousestate.h>
#include <wx/utils.h>
#include <wx/settings.h>

#include "destination_order.h"
#include "drag_key_filter.h"
#include "modifier_keys.h"
#include "session.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"

namespace {

constexpr int MarkerHeight = 2;

std::int32_t SelectedDestinationRow(const wxListCtrl& list) {
    return static_cast<std::int32_t>(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

}  // namespace

void VelmorinDialog::BindDragging() {
    Bind(wxEVT_LIST_BEGIN_DRAG, &VelmorinDialog::OnBeginDrag, this, ID_SOURCEBOX);
    Bind(wxEVT_LIST_BEGIN_DRAG, &VelmorinDialog::OnBeginDrag, this, ID_DESTBOX);
    Bind(wxEVT_MOTION, &VelmorinDialog::OnDragMotion, this);
    Bind(wxEVT_LEFT_UP, &VelmorinDialog::OnDrop, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &VelmorinDialog::OnDragCaptureLost, this);
    dragKeys = std::make_unique<DragKeyFilter>([this](wxKeyEvent& event) { return KeyDuringDrag(event); });
}

void VelmorinDialog::OnBeginDrag(wxListEvent& event) {
    if (drag != Drag::None) return;
    if (event.GetId() == ID_DESTBOX) {
        drag = Drag::DestinationRow;
        draggedRow = static_cast<std::int32_t>(event.GetIndex());
    } else {
        drag = Drag::SourceRows;  // the rows selected when the drop comes, as "Copy" takes them
    }
    CaptureMouse();
#if !defined(__WXMSW__)
    // On GTK a quick flick may end before the window holds the mouse: its
    // release then goes to the list pressed, and no drop would come. Asked
    // after the capture, the button is either up now or comes up here. (The
    // system's list of Windows begins a drag only while the button is down.)
    const wxMouseState mouse = wxGetMouseState();
    if (!mouse.LeftIsDown()) DropAt(mouse.GetPosition());
#endif
}

void VelmorinDialog::OnDragMotion(wxMouseEvent& event) {
    if (drag == Drag::None) {
        event.Skip();
        return;
    }
    const wxPoint point = ClientToScreen(event.GetPosition());
    std::int32_t row = NoRow;
    const bool over = DropRowAt(point, row);
    ShowDropMarker(over, row);
    if (!over) ScrollTowards(point);
}

void VelmorinDialog::OnDrop(wxMouseEvent& event) {
    if (drag == Drag::None) {
        event.Skip();
        return;
    }
    DropAt(ClientToScreen(event.GetPosition()));
}

void VelmorinDialog::DropAt(const wxPoint& screenPoint) {
    const Drag dropped = drag;
    EndDrag();
    std::int32_t row = NoRow;
    if (!DropRowAt(screenPoint, row)) return;
    const std::int32_t selected = SelectedDestinationRow(*destinationList);
    if (dropped == Drag::DestinationRow)
        ShowDestinationChange(session.DestinationOrder().Move(draggedRow, row, selected));
    else
        ShowDestinationChange(session.DestinationOrder().Insert(sourceList->SelectedRows(), row, selected));
}

void VelmorinDialog::OnDragCaptureLost(wxMouseCaptureLostEvent&) {
    drag = Drag::None;  // the mouse is no longer ours to release
    ShowDropMarker(false);
}

// Returns whether the key is used up. While the window holds the mouse,
// the toolkit on GTK gives it no first look at keys (the char hook): a key
// goes straight to the control with the focus. So the drag ends on the
// first sight of a key, and the window then gets its first look.
bool VelmorinDialog::KeyDuringDrag(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (drag == Drag::None || IsModifierKey(key)) return false;
    EndDrag();
    if (key == WXK_ESCAPE) return true;
    auto* target = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (event.GetEventType() != wxEVT_KEY_DOWN || !target) return false;
    wxKeyEvent firstLook(wxEVT_CHAR_HOOK, event);
    return target->HandleWindowEvent(firstLook) && !firstLook.IsNextEventAllowed();
}

void VelmorinDialog::EndDrag() {
    drag = Drag::None;
    if (HasCapture()) ReleaseMouse();
    ShowDropMarker(false);
}

bool VelmorinDialog::DropRowAt(const wxPoint& screenPoint, std::int32_t& row) {
    wxWindow* rows = destinationList->RowArea();  // the list's rows, below its column headings
    const wxPoint point = rows->ScreenToClient(screenPoint);
    const wxSize size = rows->GetClientSize();
    if (point.x < 0 || point.x >= size.x || point.y < 0 || point.y >= size.y) return false;
    int flags = 0;
    const long hit = destinationList->HitTest(wxPoint(0, point.y), flags);  // any column of the row
    row = hit >= 0 ? static_cast<std::int32_t>(hit) : NoRow;
    return true;
}

// Held just above or below the destination rows, the drag brings the next
// row into view, one row for each move of the mouse.
void VelmorinDialog::ScrollTowards(const wxPoint& screenPoint) {
    wxWindow* rows = destinationList->RowArea();
    const wxPoint point = rows->ScreenToClient(screenPoint);
    if (point.x < 0 || point.x >= rows->GetClientSize().x) return;
    long next = -1;
    if (point.y < 0)
        next = destinationList->GetTopItem() - 1;
    else if (point.y >= rows->GetClientSize().y)
        next = destinationList->GetTopItem() + destinationList->GetCountPerPage();
    if (next >= 0 && next < destinationList->GetItemCount()) destinationList->EnsureVisible(next);
}

// The line goes where the dragged rows will be: above the row they are
// dropped on, below it when a destination row moves down onto it, and
// below the last row when they go to the end. It lies over the rows as a
// child of the list, not of the rows' own window: that window moves its
// children when it scrolls, which the toolkit refuses for a hidden one.
void VelmorinDialog::ShowDropMarker(bool show, std::int32_t row) {
    if (!show) {
        if (dropMarker) dropMarker->Hide();
        return;
    }
    wxWindow* rows = destinationList->RowArea();
    if (!dropMarker) {
        dropMarker = new wxWindow(destinationList, wxID_ANY, wxDefaultPosition, wxSize(1, MarkerHeight), 0,
                                  wxT("drop marker"));
        dropMarker->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
        dropMarker->DisableFocusFromKeyboard();
    }
    const std::int32_t last = session.DestinationOrder().Count() - 1;
    const bool below = row == NoRow || (drag == Drag::DestinationRow && row > draggedRow);
    const std::int32_t beside = row == NoRow ? last : row;
    int y = 0;
    wxRect rect;
    if (beside >= 0 && destinationList->GetItemRect(beside, rect)) {
        rect.SetPosition(rows->ScreenToClient(destinationList->ClientToScreen(rect.GetPosition())));  // under the headings
        y = below ? rect.GetBottom() + 1 : rect.GetTop();
    }
    y = std::max(0, std::min(y - MarkerHeight / 2, rows->GetClientSize().y - MarkerHeight));
    const wxPoint origin = destinationList->ScreenToClient(rows->ClientToScreen(wxPoint(0, y)));
    dropMarker->SetSize(origin.x, origin.y, rows->GetClientSize().x, MarkerHeight);
    dropMarker->Show();
    dropMarker->Raise();
}
