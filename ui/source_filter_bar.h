// The filter over the source list: a "Filter" field, "Unused only",
// "Favourites only" and the count of rows shown ("37 of 6,012"), in a bar
// above the list that Ctrl+F makes and shows. Until then, and hidden with
// the field empty and both boxes off, the window is as it is without a
// filter. Esc in the field
// clears it, and hides the bar once it is clear. Each kind has its own
// filter; the bar shows that of the kind shown.
#pragma once

#include <array>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxBoxSizer;
class wxCheckBox;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace ui {

class KindSwitch;

// An event handler, so that its handlers go with it.
class SourceFilterBar : public wxEvtHandler {
public:
    // The bar's controls, children of `window`, in `Sizer()`.
    explicit SourceFilterBar(wxWindow& window);

    wxBoxSizer* Sizer() const { return sizer; }
    // Once the pages exist: whose rows a change of the filter lists. The
    // bar follows each switch of the kind shown.
    void Connect(KindSwitch& kinds);

    // Ctrl+F: shows the bar and puts the keyboard in the field.
    void Focus();
    // The window's first look at a key: Esc in the field. Whether it took it.
    bool TakeWindowKey(const wxKeyEvent& event);
    // Filters the rows again, as after an edit while "Unused only" is on.
    void Apply();

private:
    void MakeControls();
    void ShowBar(bool shown);
    // Shows the filter of the kind now shown.
    void Follow();

    wxWindow& window;
    KindSwitch* kinds = nullptr;
    std::array<wxString, 2> texts;  // each kind's field, by kind
    wxBoxSizer* sizer = nullptr;
    wxTextCtrl* field = nullptr;
    wxCheckBox* unusedOnly = nullptr;
    wxCheckBox* favouritesOnly = nullptr;
    wxStaticText* count = nullptr;
    wxSize grownBy;  // what the window grew by to show the bar
};

}  // namespace ui
