/*
 * Wires up the helpers that work on one kind's two lists, which the caller owns, and shows or
 * hides those lists as a pair.
 */
#include "kind_page.h"

#include "destination_drag.h"
#include "destination_editing.h"
#include "destination_marks.h"
#include "keyboard_place.h"
#include "list_accessible.h"
#include "list_rows.h"
#include "session.h"
#include "source_listing.h"
#include "type_to_find.h"
#include "virtual_list.h"

namespace ui {

KindPage::KindPage(wxWindow& window, session::Session& shown, VirtualList& sourceList, VirtualList& destinationList,
                   const std::vector<wxButton*>& buttons, const wxString& sourceName, const wxString& destinationName)
    : session(shown), source(sourceList), destination(destinationList) {
    // This also moves the focus to this page's source list; KindSwitch later sets it for the page
    // actually shown.
    keyboardPlace = std::make_unique<KeyboardPlace>(source, destination, buttons);
    marks = std::make_unique<DestinationMarks>(session, destination);
    editing = std::make_unique<DestinationEditing>(session, source, destination, *keyboardPlace, *marks);
    listing = std::make_unique<SourceListing>(session, source, destination);
    dragging = std::make_unique<DestinationDrag>(window, source, destination, *editing);
    typeToFind = std::make_unique<TypeToFind>(session, source, destination);
    // wx runs the handler bound last first; the tracker skips each event on, so earlier handlers
    // still get it.
    source.Selection().Track();  // after the list's own keys, so it sees each key before they act
    sourceReading = std::make_unique<ListAccessible>(source, sourceName, SourceSpokenRows(session));
    destinationReading = std::make_unique<ListAccessible>(destination, destinationName, DestinationSpokenRows(session));
}

// Defaulted here because deleting the helpers needs their complete types, which the header only
// forward-declares.
KindPage::~KindPage() = default;

void KindPage::Show(bool shown) {
    source.Show(shown);
    destination.Show(shown);
}

}  // namespace ui
