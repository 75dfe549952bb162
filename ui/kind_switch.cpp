#include "kind_switch.h"

#include <algorithm>

#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "kind_page.h"
#include "virtual_list.h"
#include "workspace.h"

namespace ui {

namespace {

constexpr std::array<pc3::ObjectKind, 2> Kinds = {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups};

// Whether the keyboard is in `list` or in the rows it draws itself.
bool HasKeyboard(wxWindow& list) {
    for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == &list) return true;
    return false;
}

}  // namespace

KindSwitch::KindSwitch(wxDialog& holder, session::Workspace& shownKinds, const std::array<KindPage*, 2>& kindPages,
                       const std::array<wxRadioButton*, 2>& kindChoices)
    : window(holder), workspace(shownKinds), pages(kindPages), choices(kindChoices), shown(shownKinds.Shown()) {
    for (wxRadioButton* choice : choices) choice->Bind(wxEVT_RADIOBUTTON, &KindSwitch::OnChoice, this);
    for (const pc3::ObjectKind kind : Kinds) Page(kind).Show(kind == Shown());
    if (wxSizer* sizer = window.GetSizer()) sizer->SetSizeHints(&window);  // the window fits the page shown
    Name(Shown());
    ShownPage().Source().SetFocus();  // where the keyboard starts
}

void KindSwitch::Show(pc3::ObjectKind kind) {
    KindPage& before = ShownPage();
    KindPage& after = Page(kind);
    const bool inSource = HasKeyboard(before.Source());
    const bool inDestination = HasKeyboard(before.Destination());

    workspace.Show(kind);
    shown = kind;
    Name(kind);
    if (&before != &after) {
        // Shown before hidden, so that the keyboard never falls outside the
        // lists on the way.
        after.Show(true);
        if (inSource) after.Source().SetFocus();
        if (inDestination) after.Destination().SetFocus();
        before.Show(false);
    }
    if (followShown) followShown();
    // The window keeps its size, unless the page shown needs more.
    if (wxSizer* sizer = window.GetSizer()) {
        const wxSize size = window.GetSize();
        sizer->SetSizeHints(&window);
        const wxSize least = window.GetMinSize();
        window.SetSize(std::max(size.x, least.x), std::max(size.y, least.y));
        window.Layout();
    }
}

void KindSwitch::Name(pc3::ObjectKind kind) {
    choices[static_cast<std::size_t>(kind)]->SetValue(true);
    window.SetTitle(wxT("Quorvan's Velmorin - ") + wxString(pc3::SingularKindName(kind)) + wxT(" Mode"));
}

void KindSwitch::OnChoice(wxCommandEvent& event) {
    for (const pc3::ObjectKind kind : Kinds)
        if (event.GetEventObject() == choices[static_cast<std::size_t>(kind)]) Show(kind);
}

}  // namespace ui
