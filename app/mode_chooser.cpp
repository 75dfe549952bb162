#include "mode_chooser.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

const long ModeChooser::ID_STATICTEXT1 = wxNewId();
const long ModeChooser::ID_BUTTON_P = wxNewId();
const long ModeChooser::ID_BUTTON_S = wxNewId();

ModeChooser::ModeChooser(wxWindow* parent, wxWindowID id) {
    Create(parent, id, _("Quorvan's Velmorin"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, wxT("id"));
    // Set on the dialog, so the buttons created afterwards take it over.
    SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxT("Trebuchet MS"),
                   wxFONTENCODING_DEFAULT));

    // Only the flags that take effect: the toolkit ignores alignment along a
    // box's own direction and lets alignment override wxEXPAND.
    auto* top = new wxBoxSizer(wxVERTICAL);
    promptLabel = new wxStaticText(this, ID_STATICTEXT1, _("Please choose operating mode"), wxDefaultPosition,
                                   wxDefaultSize, 0, wxT("ID_STATICTEXT1"));
    promptLabel->SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                                wxT("Trebuchet MS"), wxFONTENCODING_DEFAULT));
    top->Add(promptLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    programsButton = new wxButton(this, ID_BUTTON_P, _("Programs"), wxDefaultPosition, wxSize(120, 40), 0,
                                  wxDefaultValidator, wxT("ID_BUTTON_P"));
    row->Add(programsButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(20, 20, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    setupsButton = new wxButton(this, ID_BUTTON_S, _("Setups"), wxDefaultPosition, wxSize(120, 40), 0,
                                wxDefaultValidator, wxT("ID_BUTTON_S"));
    row->Add(setupsButton, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(row, 1, wxALL | wxEXPAND, 5);

    SetSizer(top);
    top->Fit(this);
    top->SetSizeHints(this);

    Bind(wxEVT_BUTTON, &ModeChooser::OnProgramsClick, this, ID_BUTTON_P);
    Bind(wxEVT_BUTTON, &ModeChooser::OnSetupsClick, this, ID_BUTTON_S);
    modeCancelled = true;
}

ModeChooser::~ModeChooser() = default;

void ModeChooser::OnProgramsClick(wxCommandEvent&) { Choose(pc3::ObjectKind::Programs); }

void ModeChooser::OnSetupsClick(wxCommandEvent&) { Choose(pc3::ObjectKind::Setups); }

// The standard close handling ends the modal loop with wxID_CANCEL, which is
// why the start-up asks WasCancelled rather than looking at that result.
void ModeChooser::Choose(pc3::ObjectKind mode) {
    chosenMode = mode;
    modeCancelled = false;
    Close();
}
