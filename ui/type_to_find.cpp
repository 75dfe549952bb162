#include "type_to_find.h"

#include <wx/listctrl.h>
#include <wx/time.h>

#include "session.h"
#include "virtual_list.h"

namespace {

std::int64_t Now() { return wxGetUTCTimeMillis().GetValue(); }

// A character that can be part of a name: printable ISO-8859-1.
bool Printable(int c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF); }

}  // namespace

TypeToFind::TypeToFind(const Session& shown, VirtualList& sourceList, VirtualList& destinationList)
    : session(shown), source(sourceList), destination(destinationList) {
    source.Bind(wxEVT_CHAR, &TypeToFind::OnSourceKey, this);
    destination.Bind(wxEVT_CHAR, &TypeToFind::OnDestinationKey, this);
    for (VirtualList* list : {&source, &destination}) list->Bind(wxEVT_KILL_FOCUS, &TypeToFind::OnFocusLost, this);
}

// What was typed in a list ends when it gives up the keyboard.
void TypeToFind::OnFocusLost(wxFocusEvent& event) {
    text.End();
    event.Skip();  // the list keeps track of its focus as well
}

void TypeToFind::OnKey(VirtualList& list, wxKeyEvent& event) {
    const std::int64_t now = Now();
    const int modifiers = event.GetModifiers();
    if (event.GetKeyCode() == WXK_BACK && modifiers == wxMOD_NONE) {
        if (text.Backspace(now)) Find(list);
        return;
    }
    const int c = static_cast<int>(event.GetUnicodeKey());
    // Space starts no search: alone it stays the list's own key.
    if ((modifiers & ~wxMOD_SHIFT) != 0 || !Printable(c) || (c == ' ' && !text.Active(now))) {
        event.Skip();
        return;
    }
    text.Type(static_cast<char>(c), now);
    Find(list);
}

bool TypeToFind::TakeWindowKey(const wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE || event.GetModifiers() != wxMOD_NONE) return false;
    const bool active = text.Active(Now());
    text.End();
    return active;
}

void TypeToFind::Find(VirtualList& list) {
    const auto focused = static_cast<std::int32_t>(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    const std::int32_t row =
        order::FindRow(text.Text(), &list == &source ? session.SourceNames() : session.DestinationNames(),
                       static_cast<std::int32_t>(list.GetItemCount()), focused);
    if (row < 0) return;
    list.ForgetSelection();
    list.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list.EnsureVisible(row);
}
