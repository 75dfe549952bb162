// One kind of object in the sorter window: its source list, its destination
// list and everything that works on them, over that kind's session. The
// window holds a page for each kind and shows one at a time; a hidden page
// keeps its rows, selection, keyboard row, scroll position and marks.
#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

namespace session {
class Session;
}  // namespace session
class wxButton;
class wxWindow;

namespace ui {

class DestinationDrag;
class DestinationEditing;
class DestinationMarks;
class KeyboardPlace;
class ListAccessible;
class SourceListing;
class TypeToFind;
class VirtualList;

class KindPage {
public:
    // `window` holds both lists, whose columns are in place, and `buttons`;
    // the lists are read by the names of the labels above them.
    KindPage(wxWindow& window, session::Session& session, VirtualList& source, VirtualList& destination,
             const std::vector<wxButton*>& buttons, const wxString& sourceName, const wxString& destinationName);
    ~KindPage();
    KindPage(const KindPage&) = delete;
    KindPage& operator=(const KindPage&) = delete;

    session::Session& Session() const { return session; }
    VirtualList& Source() const { return source; }
    VirtualList& Destination() const { return destination; }
    KeyboardPlace& Keyboard() const { return *keyboardPlace; }
    DestinationEditing& Editing() const { return *editing; }
    DestinationMarks& Marks() const { return *marks; }
    SourceListing& Listing() const { return *listing; }
    TypeToFind& Finding() const { return *typeToFind; }

    // Shows or hides both lists.
    void Show(bool shown);

private:
    session::Session& session;
    VirtualList& source;
    VirtualList& destination;
    // Each uses only those above it.
    std::unique_ptr<KeyboardPlace> keyboardPlace;
    std::unique_ptr<DestinationMarks> marks;
    std::unique_ptr<DestinationEditing> editing;
    std::unique_ptr<SourceListing> listing;
    std::unique_ptr<DestinationDrag> dragging;
    std::unique_ptr<TypeToFind> typeToFind;
    std::unique_ptr<ListAccessible> sourceReading;
    std::unique_ptr<ListAccessible> destinationReading;
};

}  // namespace ui
