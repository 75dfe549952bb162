/*
 * Asks only when work is unsaved, since || stops early; any answer but Yes returns false, No being
 * preselected.
 */
#include "close_guard.h"

#include <wx/msgdlg.h>

#include "workspace.h"

namespace ui {

bool MayClose(const session::Workspace& workspace, wxWindow* window) {
    return !workspace.HasUnsavedWork() ||
           wxMessageBox(wxT("The destination list has not been exported. Close anyway?"), wxT("Message"),
                        wxYES_NO | wxNO_DEFAULT | wxCENTRE, window) == wxYES;
}

}  // namespace ui
