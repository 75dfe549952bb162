// The filter over the source list: a "Filter" field, "Unused only",
// "Favourites only" and the count of rows shown ("37 of 6,012"), in a bar
// above the list that Ctrl+F makes and shows. Until then, and hidden with
// the field empty and both boxes off, the window is as it is without a
// filter. Esc in the field
// clears it, and hides the bar once it is clear.
#pragma once

#include <wx/event.h>

class wxBoxSizer;
class wxCheckBox;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace session {
class Session;
}  // namespace session

namespace ui {

class SourceFiles;
class VirtualList;

// An event handler, so that its handlers go with it.
class SourceFilterBar : public wxEvtHandler {
public:
    // The bar's controls, children of `window`, in `Sizer()`.
    SourceFilterBar(wxWindow& window, session::Session& session);

    wxBoxSizer* Sizer() const { return sizer; }
    // Once the list and its files exist: what a change of the filter lists.
    void Connect(VirtualList& source, SourceFiles& sourceFiles);

    // Ctrl+F: shows the bar and puts the keyboard in the field.
    void Focus();
    // The window's first look at a key: Esc in the field. Whether it took it.
    bool TakeWindowKey(const wxKeyEvent& event);
    // Filters the rows again, as after an edit while "Unused only" is on.
    void Apply();

private:
    void MakeControls();
    void ShowBar(bool shown);

    wxWindow& window;
    session::Session& session;
    VirtualList* source = nullptr;
    SourceFiles* sourceFiles = nullptr;
    wxBoxSizer* sizer = nullptr;
    wxTextCtrl* field = nullptr;
    wxCheckBox* unusedOnly = nullptr;
    wxCheckBox* favouritesOnly = nullptr;
    wxStaticText* count = nullptr;
};

}  // namespace ui
