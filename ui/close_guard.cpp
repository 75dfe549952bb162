// Closing the sorter window ends the program: while the destination holds
// entries that no successful export wrote (before any export: any entry at
// all), the user is asked first, and only Yes closes.
#include <wx/msgdlg.h>

#include "session.h"
#include "velmorin_dialog.h"

void VelmorinDialog::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && session.HasUnsavedWork() &&
        wxMessageBox(wxT("The destination list has not been exported. Close anyway?"), wxT("Message"),
                     wxYES_NO | wxNO_DEFAULT | wxCENTRE, this) != wxYES) {
        event.Veto();
        return;
    }
    event.Skip();  // the dialog's own closing
}
