#include "source_filter_bar.h"

#include <algorithm>
#include <string>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "accessible_name.h"
#include "kind_page.h"
#include "kind_switch.h"
#include "session.h"
#include "source_listing.h"
#include "virtual_list.h"

namespace ui {

namespace {

// The field's text as the bytes names are: a character of ISO-8859-1 as
// its byte; any other as a zero byte, which no name or tag holds, so that
// its word finds nothing.
std::string FilterBytes(const wxString& text) {
    std::string bytes;
    bytes.reserve(text.length());
    for (const wxUniChar c : text) bytes += c.GetValue() <= 0xFF ? static_cast<char>(c.GetValue()) : '\0';
    return bytes;
}

}  // namespace

SourceFilterBar::SourceFilterBar(wxWindow& holder) : window(holder) {
    sizer = new wxBoxSizer(wxVERTICAL);
}

// Made at the first Ctrl+F, so that until then the window holds no control
// it did not always hold, for the eye or for a screen reader.
void SourceFilterBar::MakeControls() {
    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new wxStaticText(&window, wxID_ANY, wxT("Filter:"));
    field = new wxTextCtrl(&window, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                           wxT("Filter"));
    SetAccessibleName(*field, wxT("Filter"));
    count = new wxStaticText(&window, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxT("FilterCount"));
    fieldRow->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    fieldRow->Add(field, 1, wxALIGN_CENTER_VERTICAL);
    fieldRow->Add(count, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    auto* boxRow = new wxBoxSizer(wxHORIZONTAL);
    unusedOnly = new wxCheckBox(&window, wxID_ANY, wxT("Unused only"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, wxT("UnusedOnly"));
    favouritesOnly = new wxCheckBox(&window, wxID_ANY, wxT("Favourites only"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, wxT("FavouritesOnly"));
    boxRow->Add(unusedOnly, 0, wxRIGHT, 8);
    boxRow->Add(favouritesOnly, 0);
    sizer->Add(fieldRow, 0, wxEXPAND | wxBOTTOM, 2);
    sizer->Add(boxRow, 0, wxBOTTOM, 4);

    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Apply(); });
    for (wxCheckBox* box : {unusedOnly, favouritesOnly}) box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Apply(); });
}

void SourceFilterBar::Connect(KindSwitch& kindSwitch) {
    kinds = &kindSwitch;
    kinds->WhenShown([this] { Follow(); });
}

void SourceFilterBar::Follow() {
    if (field == nullptr) return;
    const session::SourceFilter& filter = kinds->ShownPage().Session().Filter();
    field->ChangeValue(texts[static_cast<std::size_t>(kinds->Shown())]);  // no text event: nothing to filter again
    unusedOnly->SetValue(filter.UnusedOnly());
    favouritesOnly->SetValue(filter.FavouritesOnly());
    count->SetLabel(filter.Empty() ? wxString() : wxString(kinds->ShownPage().Session().ShownCountText()));
    sizer->Layout();
}

void SourceFilterBar::ShowBar(bool shown) {
    // Controls are made shown: the first showing lays them out all the same.
    const bool made = field == nullptr;
    if (made) MakeControls();
    if (!made && sizer->AreAnyItemsShown() == shown) return;
    sizer->ShowItems(shown);
    // The window grows by what the bar needs while it shows, so that nothing
    // below it is squeezed, and gives that back once it hides.
    const wxSize size = window.GetSize();
    window.GetSizer()->SetSizeHints(&window);
    const wxSize minimum = window.GetMinSize();
    const wxSize wanted = shown ? wxSize(std::max(size.x, minimum.x), std::max(size.y, minimum.y)) : size - grownBy;
    grownBy = shown ? wanted - size : wxSize();
    window.SetSize(std::max(wanted.x, minimum.x), std::max(wanted.y, minimum.y));
    window.Layout();
    window.Refresh();  // the controls moved: Windows repaints those it moved alone
}

void SourceFilterBar::Focus() {
    ShowBar(true);
    field->SetFocus();
    field->SelectAll();
}

bool SourceFilterBar::TakeWindowKey(const wxKeyEvent& event) {
    if (field == nullptr || event.GetKeyCode() != WXK_ESCAPE || event.GetModifiers() != wxMOD_NONE ||
        window.FindFocus() != field)
        return false;
    if (!field->IsEmpty()) {
        field->Clear();  // its text event filters again
        return true;
    }
    if (!unusedOnly->IsChecked() && !favouritesOnly->IsChecked()) {
        ShowBar(false);
        kinds->ShownPage().Source().SetFocus();
    }
    return true;
}

void SourceFilterBar::Apply() {
    if (kinds == nullptr || field == nullptr) return;
    const KindPage& page = kinds->ShownPage();
    session::Session& session = page.Session();
    VirtualList& source = page.Source();
    texts[static_cast<std::size_t>(kinds->Shown())] = field->GetValue();
    session.SetFilter(session::SourceFilter(FilterBytes(field->GetValue()), unusedOnly->IsChecked(),
                                            favouritesOnly->IsChecked()));
    // Rows stand for other objects now: no selection carries over.
    source.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    source.Selection().Forget();
    page.Listing().ShowFiltered();
    count->SetLabel(session.Filter().Empty() ? wxString() : wxString(session.ShownCountText()));
    sizer->Layout();
}

}  // namespace ui
