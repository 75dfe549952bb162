// The keys of the sorter window. Each calls the handler of the button it
// stands for, so that a key and a click do exactly the same.
#include <wx/listctrl.h>

#include "velmorin_dialog.h"
#include "virtual_list.h"

void VelmorinDialog::BindKeys() {
    // Double-click or Enter on a source row.
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &VelmorinDialog::OnCopyClick, this, ID_SOURCEBOX);
    sourceList->Bind(wxEVT_KEY_DOWN, &VelmorinDialog::OnSourceKey, this);
    destinationList->Bind(wxEVT_KEY_DOWN, &VelmorinDialog::OnDestinationKey, this);
    // Seen first, whichever control has the focus.
    Bind(wxEVT_CHAR_HOOK, &VelmorinDialog::OnWindowKey, this);
}

void VelmorinDialog::OnSourceKey(wxKeyEvent& event) {
    if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'A') {
        sourceList->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);  // every row at once
        return;
    }
    event.Skip();
}

// A key handled here goes no further: Alt+Up moves the entry and its
// selection, and the list does not move its own selection as well.
void VelmorinDialog::OnDestinationKey(wxKeyEvent& event) {
    wxCommandEvent unused;
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_NONE && (key == WXK_DELETE || key == WXK_NUMPAD_DELETE))
        OnRemoveClick(unused);
    else if (modifiers == wxMOD_NONE && (key == WXK_INSERT || key == WXK_NUMPAD_INSERT))
        OnInsertBlankClick(unused);
    else if (modifiers == wxMOD_ALT && (key == WXK_UP || key == WXK_NUMPAD_UP))
        OnUpClick(unused);
    else if (modifiers == wxMOD_ALT && (key == WXK_DOWN || key == WXK_NUMPAD_DOWN))
        OnDownClick(unused);
    else
        event.Skip();
}

void VelmorinDialog::OnWindowKey(wxKeyEvent& event) {
    wxCommandEvent unused;
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_CONTROL && key == 'Z')
        OnUndo(unused);
    else if ((modifiers == wxMOD_CONTROL && key == 'Y') || (modifiers == (wxMOD_CONTROL | wxMOD_SHIFT) && key == 'Z'))
        OnRedo(unused);
    else
        event.Skip();
}
