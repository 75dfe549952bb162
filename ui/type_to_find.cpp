// Type to find in either list: characters typed less than a second apart
// lead to the first row from the focused one on whose name begins with them
// (or contains them), which becomes the only selected row. This replaces the
// toolkit's own search, which matches the number column. Finding changes no
// entry, so it is no step of the history.
#include <wx/listctrl.h>
#include <wx/time.h>

#include "name_search.h"
#include "session.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"

namespace {

std::int64_t Now() { return wxGetUTCTimeMillis().GetValue(); }

// A character that can be part of a name: printable ISO-8859-1.
bool Printable(int c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF); }

}  // namespace

void VelmorinDialog::BindTypeToFind() {
    for (VirtualList* list : {sourceList, destinationList}) {
        list->Bind(wxEVT_CHAR, [this, list](wxKeyEvent& event) { OnFindKey(*list, event); });
        // What was typed in a list ends when it gives up the keyboard.
        list->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            findText.End();
            event.Skip();  // the list keeps track of its focus as well
        });
    }
}

void VelmorinDialog::OnFindKey(VirtualList& list, wxKeyEvent& event) {
    const std::int64_t now = Now();
    const int modifiers = event.GetModifiers();
    if (event.GetKeyCode() == WXK_BACK && modifiers == wxMOD_NONE) {
        if (findText.Backspace(now)) FindTypedName(list);
        return;
    }
    const int c = static_cast<int>(event.GetUnicodeKey());
    // Space starts no search: alone it stays the list's own key.
    if ((modifiers & ~wxMOD_SHIFT) != 0 || !Printable(c) || (c == ' ' && !findText.Active(now))) {
        event.Skip();
        return;
    }
    findText.Type(static_cast<char>(c), now);
    FindTypedName(list);
}

bool VelmorinDialog::EndTypeToFind() {
    const bool active = findText.Active(Now());
    findText.End();
    return active;
}

void VelmorinDialog::FindTypedName(VirtualList& list) {
    const bool source = &list == sourceList;
    const auto focused = static_cast<std::int32_t>(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    const std::int32_t row = FindRow(findText.Text(), source ? session.SourceNames() : session.DestinationNames(),
                                     static_cast<std::int32_t>(list.GetItemCount()), focused);
    if (row < 0) return;
    list.ForgetSelection();
    list.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list.EnsureVisible(row);
}
