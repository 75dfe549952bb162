#include "editing_keys.h"

#include <wx/listctrl.h>

#include "virtual_list.h"
#include "window_commands.h"

namespace ui {

EditingKeys::EditingKeys(VirtualList& sourceList, VirtualList& destinationList, WindowCommands& windowCommands)
    : source(sourceList), commands(windowCommands) {
    source.Bind(wxEVT_LIST_ITEM_ACTIVATED, &EditingKeys::OnSourceRowActivated, this);
    source.Bind(wxEVT_KEY_DOWN, &EditingKeys::OnSourceKey, this);
    destinationList.Bind(wxEVT_KEY_DOWN, &EditingKeys::OnDestinationKey, this);
}

void EditingKeys::OnSourceRowActivated(wxListEvent&) { commands.Run(Command::Copy); }

void EditingKeys::OnSourceKey(wxKeyEvent& event) {
    // The modifiers must match exactly: Ctrl+Shift+A is passed on to the list.
    if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'A') {
        source.SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);  // every row at once
        return;
    }
    event.Skip();
}

// A key handled here goes no further: Alt+Up moves the entry and its
// selection, and the list does not move its own selection as well.
void EditingKeys::OnDestinationKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Modifiers are compared as a whole, so Shift+Delete removes nothing. The numeric keypad sends
    // key codes of its own, hence the pairs below.
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_NONE && (key == WXK_DELETE || key == WXK_NUMPAD_DELETE))
        commands.Run(Command::Remove);
    else if (modifiers == wxMOD_NONE && (key == WXK_INSERT || key == WXK_NUMPAD_INSERT))
        commands.Run(Command::InsertBlank);
    else if (modifiers == wxMOD_ALT && (key == WXK_UP || key == WXK_NUMPAD_UP))
        commands.Run(Command::Up);
    else if (modifiers == wxMOD_ALT && (key == WXK_DOWN || key == WXK_NUMPAD_DOWN))
        commands.Run(Command::Down);
    else
        event.Skip();
}

}  // namespace ui
