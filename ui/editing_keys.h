// The keys of the sorter window that stand for its editing buttons: each
// does exactly what its button does. Enter or a double-click on a source
// row copies, Ctrl+A selects every source row; in the destination list
// Delete removes, Insert inserts a blank, Alt+Up and Alt+Down move; Ctrl+Z
// undoes and Ctrl+Y or Ctrl+Shift+Z redoes, wherever the keyboard is.
#pragma once

#include <wx/event.h>

class DestinationEditing;
class VirtualList;
class wxListEvent;

// An event handler, so that its handlers go with it.
class EditingKeys : public wxEvtHandler {
public:
    EditingKeys(VirtualList& source, VirtualList& destination, DestinationEditing& editing);

    // The window's first look at a key: Undo and Redo. Whether it took the key.
    bool TakeWindowKey(const wxKeyEvent& event);

private:
    void OnSourceRowActivated(wxListEvent& event);
    void OnSourceKey(wxKeyEvent& event);
    void OnDestinationKey(wxKeyEvent& event);

    VirtualList& source;
    DestinationEditing& editing;
};
