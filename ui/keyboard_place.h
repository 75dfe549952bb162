// Where the keyboard and the view are after each change of the destination:
// the keyboard stays in the list acted on, with a current row that arrow
// keys move on from, and the row concerned is scrolled into view. A button
// pressed with Space or Enter keeps the keyboard, so it can be pressed again.
#pragma once

#include <vector>

#include <wx/event.h>

class VirtualList;
class wxButton;
class wxWindow;
namespace order {
struct ListChange;
}  // namespace order

// An event handler, so that its handlers go with it.
class KeyboardPlace : public wxEvtHandler {
public:
    // The tab order: the source list, the destination list, then `buttons`
    // as they are laid out; the keyboard starts in the source list.
    KeyboardPlace(VirtualList& source, VirtualList& destination, const std::vector<wxButton*>& buttons);

    // Every key of the window, before anything acts on it.
    void NoteKey(const wxKeyEvent& event);
    // Once `change` is shown in the destination list.
    void Keep(const order::ListChange& change);

private:
    void OnButtonPress(wxMouseEvent& event);

    VirtualList& source;
    VirtualList& destination;
    wxWindow* buttonPressedByKey = nullptr;  // the button last pressed with Space or Enter, until a click
};
