#include "destination_drag.h"

#include <algorithm>

#include <wx/listctrl.h>
#include <wx/settings.h>

#include "destination_editing.h"
#include "destination_order.h"
#include "modifier_keys.h"
#include "virtual_list.h"

namespace {

constexpr int MarkerHeight = 2;

}  // namespace

DestinationDrag::DestinationDrag(wxWindow& holder, VirtualList& source, VirtualList& destinationList,
                                 DestinationEditing& destinationEditing)
    : window(holder),
      destination(destinationList),
      editing(destinationEditing),
      keys([this](wxKeyEvent& event) { return KeyDuringDrag(event); }) {
    // Bound on the window, so the lists' own handlers see the start first.
    window.Bind(wxEVT_LIST_BEGIN_DRAG, &DestinationDrag::OnBeginDrag, this, source.GetId());
    window.Bind(wxEVT_LIST_BEGIN_DRAG, &DestinationDrag::OnBeginDrag, this, destination.GetId());
    window.Bind(wxEVT_MOTION, &DestinationDrag::OnMotion, this);
    window.Bind(wxEVT_LEFT_UP, &DestinationDrag::OnRelease, this);
    // A quick flick may end before the window holds the mouse: its release
    // then goes to the list pressed.
    for (VirtualList* list : {&source, &destination})
        list->RowArea()->Bind(wxEVT_LEFT_UP, &DestinationDrag::OnRelease, this);
    window.Bind(wxEVT_MOUSE_CAPTURE_LOST, &DestinationDrag::OnCaptureLost, this);
}

void DestinationDrag::OnBeginDrag(wxListEvent& event) {
    if (drag != Drag::None) return;
    if (event.GetId() == destination.GetId()) {
        drag = Drag::DestinationRow;
        draggedRow = static_cast<std::int32_t>(event.GetIndex());
    } else {
        drag = Drag::SourceRows;  // the rows selected when the drop comes, as "Copy" takes them
    }
    window.CaptureMouse();
}

void DestinationDrag::OnMotion(wxMouseEvent& event) {
    if (drag == Drag::None) {
        event.Skip();
        return;
    }
    const wxPoint point = window.ClientToScreen(event.GetPosition());
    std::int32_t row = order::NoRow;
    const bool over = DropRowAt(point, row);
    ShowDropMarker(over, row);
    if (!over) ScrollTowards(point);
}

void DestinationDrag::OnRelease(wxMouseEvent& event) {
    if (drag == Drag::None) {
        event.Skip();
        return;
    }
    DropAt(static_cast<wxWindow*>(event.GetEventObject())->ClientToScreen(event.GetPosition()));
}

void DestinationDrag::DropAt(const wxPoint& screenPoint) {
    const Drag dropped = drag;
    End();
    std::int32_t row = order::NoRow;
    if (!DropRowAt(screenPoint, row)) return;
    if (dropped == Drag::DestinationRow)
        editing.MoveRow(draggedRow, row);
    else
        editing.DropSourceRows(row);
}

void DestinationDrag::OnCaptureLost(wxMouseCaptureLostEvent&) {
    drag = Drag::None;  // the mouse is no longer ours to release
    ShowDropMarker(false);
}

// While the window holds the mouse,
// the toolkit on GTK gives it no first look at keys (the char hook): a key
// goes straight to the control with the focus. So the drag ends on the
// first sight of a key, and the window then gets its first look.
bool DestinationDrag::KeyDuringDrag(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (drag == Drag::None || IsModifierKey(key)) return false;
    End();
    if (key == WXK_ESCAPE) return true;
    auto* target = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (event.GetEventType() != wxEVT_KEY_DOWN || !target) return false;
    wxKeyEvent firstLook(wxEVT_CHAR_HOOK, event);
    return target->HandleWindowEvent(firstLook) && !firstLook.IsNextEventAllowed();
}

void DestinationDrag::End() {
    drag = Drag::None;
    if (window.HasCapture()) window.ReleaseMouse();
    ShowDropMarker(false);
}

bool DestinationDrag::DropRowAt(const wxPoint& screenPoint, std::int32_t& row) const {
    wxWindow* rows = destination.RowArea();  // the list's rows, below its column headings
    const wxPoint point = rows->ScreenToClient(screenPoint);
    const wxSize size = rows->GetClientSize();
    if (point.x < 0 || point.x >= size.x || point.y < 0 || point.y >= size.y) return false;
    int flags = 0;
    const long hit = destination.HitTest(wxPoint(0, point.y), flags);  // any column of the row
    row = hit >= 0 ? static_cast<std::int32_t>(hit) : order::NoRow;
    return true;
}

// Held just above or below the destination rows, the drag brings the next
// row into view, one row for each move of the mouse.
void DestinationDrag::ScrollTowards(const wxPoint& screenPoint) {
    wxWindow* rows = destination.RowArea();
    const wxPoint point = rows->ScreenToClient(screenPoint);
    if (point.x < 0 || point.x >= rows->GetClientSize().x) return;
    long next = -1;
    if (point.y < 0)
        next = destination.GetTopItem() - 1;
    else if (point.y >= rows->GetClientSize().y)
        next = destination.GetTopItem() + destination.GetCountPerPage();
    if (next >= 0 && next < destination.GetItemCount()) destination.EnsureVisible(next);
}

// The line goes where the dragged rows will be: above the row they are
// dropped on, below it when a destination row moves down onto it, and
// below the last row when they go to the end. It lies over the rows as a
// child of the list, not of the rows' own window: that window moves its
// children when it scrolls, which the toolkit refuses for a hidden one.
void DestinationDrag::ShowDropMarker(bool show, std::int32_t row) {
    if (!show) {
        if (dropMarker) dropMarker->Hide();
        return;
    }
    wxWindow* rows = destination.RowArea();
    if (!dropMarker) {
        dropMarker = new wxWindow(&destination, wxID_ANY, wxDefaultPosition, wxSize(1, MarkerHeight), 0,
                                  wxT("drop marker"));
        dropMarker->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
        dropMarker->DisableFocusFromKeyboard();
    }
    const auto last = static_cast<std::int32_t>(destination.GetItemCount() - 1);
    const bool below = row == order::NoRow || (drag == Drag::DestinationRow && row > draggedRow);
    const std::int32_t beside = row == order::NoRow ? last : row;
    int y = 0;
    wxRect rect;
    if (beside >= 0 && destination.GetItemRect(beside, rect)) {
        rect.SetPosition(rows->ScreenToClient(destination.ClientToScreen(rect.GetPosition())));  // under the headings
        y = below ? rect.GetBottom() + 1 : rect.GetTop();
    }
    y = std::max(0, std::min(y - MarkerHeight / 2, rows->GetClientSize().y - MarkerHeight));
    const wxPoint origin = destination.ScreenToClient(rows->ClientToScreen(wxPoint(0, y)));
    dropMarker->SetSize(origin.x, origin.y, rows->GetClientSize().x, MarkerHeight);
    dropMarker->Show();
    dropMarker->Raise();
}
