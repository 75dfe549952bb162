// The small dialog that asks whether to work on Programs or Setups.
#pragma once

#include <wx/dialog.h>

#include "object_kind.h"

class wxButton;
class wxStaticText;

class ModeChooser : public wxDialog {
public:
    explicit ModeChooser(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~ModeChooser() override;

    // True until a mode button is pressed: the dialog was closed otherwise.
    bool WasCancelled() const { return modeCancelled; }
    // The mode of the button pressed.
    pc3::ObjectKind ChosenMode() const { return chosenMode; }

    static const long ID_STATICTEXT1;
    static const long ID_BUTTON_P;
    static const long ID_BUTTON_S;

private:
    void OnProgramsClick(wxCommandEvent& event);
    void OnSetupsClick(wxCommandEvent& event);
    void Choose(pc3::ObjectKind mode);

    wxStaticText* promptLabel = nullptr;
    wxButton* programsButton = nullptr;
    wxButton* setupsButton = nullptr;
    bool modeCancelled = true;
    pc3::ObjectKind chosenMode = pc3::ObjectKind::Programs;
};
