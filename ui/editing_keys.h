// The keys of the sorter window's lists that stand for its editing buttons:
// each gives the button's command. Enter or a double-click on a source row
// copies, Ctrl+A selects every source row; in the destination list Delete
// removes, Insert inserts a blank, Alt+Up and Alt+Down move. The keys that
// act wherever the keyboard is are the window's commands' own.
#pragma once

#include <wx/event.h>

class wxListEvent;

namespace ui {

class VirtualList;
class WindowCommands;

// An event handler, so that its handlers go with it.
class EditingKeys : public wxEvtHandler {
public:
    EditingKeys(VirtualList& source, VirtualList& destination, WindowCommands& commands);

private:
    void OnSourceRowActivated(wxListEvent& event);
    void OnSourceKey(wxKeyEvent& event);
    void OnDestinationKey(wxKeyEvent& event);

    VirtualList& source;
    WindowCommands& commands;
};

}  // namespace ui
