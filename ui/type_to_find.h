// Type to find in either list: characters typed less than a second apart
// lead to the first row from the focused one on whose name begins with them
// (or contains them), which becomes the only selected row. This replaces the
// toolkit's own search, which matches the number column. Finding changes no
// entry, so it is no step of the history.
#pragma once

#include <wx/event.h>

#include "name_search.h"

class Session;
class VirtualList;

// An event handler, so that its handlers go with it (a list loses the
// keyboard as the window closes).
class TypeToFind : public wxEvtHandler {
public:
    TypeToFind(const Session& session, VirtualList& source, VirtualList& destination);

    // The window's first look at a key: Esc ends a search being typed, and
    // does nothing else then. Whether it took the key.
    bool TakeWindowKey(const wxKeyEvent& event);

private:
    void OnSourceKey(wxKeyEvent& event) { OnKey(source, event); }
    void OnDestinationKey(wxKeyEvent& event) { OnKey(destination, event); }
    void OnKey(VirtualList& list, wxKeyEvent& event);
    void OnFocusLost(wxFocusEvent& event);
    void Find(VirtualList& list);

    const Session& session;
    VirtualList& source;
    VirtualList& destination;
    order::SearchText text;  // typed into the list that has the keyboard
};
