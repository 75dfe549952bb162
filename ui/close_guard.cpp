#include "close_guard.h"

#include <wx/msgdlg.h>

#include "session.h"

namespace ui {

bool MayClose(const session::Session& session, wxWindow* window) {
    return !session.HasUnsavedWork() ||
           wxMessageBox(wxT("The destination list has not been exported. Close anyway?"), wxT("Message"),
                        wxYES_NO | wxNO_DEFAULT | wxCENTRE, window) == wxYES;
}

}  // namespace ui
