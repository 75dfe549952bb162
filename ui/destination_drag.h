// Dragging rows onto the destination list: a destination row to another
// position, or the selected source rows into the destination. The window
// holds the mouse from the start of a drag to its drop, so the drag never
// leaves the window and needs no drag-and-drop protocol of the desktop. A
// line in the destination list shows where the drop lands; a drop anywhere
// else does nothing. Each drop is one step of the history. A key pressed
// during a drag ends it without a drop, so that a drop only ever moves what
// was dragged: Esc does nothing else, any other key then does its work.
#pragma once

#include <cstdint>

#include <wx/event.h>
#include <wx/gdicmn.h>

#include "drag_key_filter.h"

class wxListEvent;
class wxWindow;

namespace ui {

class DestinationEditing;
class VirtualList;

// An event handler, so that its handlers go with it.
class DestinationDrag : public wxEvtHandler {
public:
    // `window` holds both lists.
    DestinationDrag(wxWindow& window, VirtualList& source, VirtualList& destination, DestinationEditing& editing);

private:
    void OnBeginDrag(wxListEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnRelease(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Whether the key is used up.
    bool KeyDuringDrag(wxKeyEvent& event);
    // Ends the drag with its drop at a point of the screen.
    void DropAt(const wxPoint& screenPoint);
    void End();
    // The destination row under a point of the screen: a row, NoRow below
    // the last row, or false when the point is not over the destination rows.
    bool DropRowAt(const wxPoint& screenPoint, std::int32_t& row) const;
    void ScrollTowards(const wxPoint& screenPoint);
    void ShowDropMarker(bool show, std::int32_t row = -1);

    wxWindow& window;
    VirtualList& destination;
    DestinationEditing& editing;

    enum class Drag { None, SourceRows, DestinationRow };
    Drag drag = Drag::None;
    std::int32_t draggedRow = -1;     // the destination row being dragged
    wxWindow* dropMarker = nullptr;   // the line where a drop lands, made at the first drag
    DragKeyFilter keys;               // a key ends a drag
};

}  // namespace ui
