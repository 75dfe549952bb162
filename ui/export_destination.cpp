#include "export_destination.h"

#include <algorithm>
#include <string>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "file_dialogs.h"
#include "messages.h"
#include "path_names.h"
#include "path_text.h"
#include "status_line.h"
#include "workspace.h"

namespace ui {

void StartExport(session::Workspace& workspace, StatusLine& status) {
    const wxString chosen =
        ChooseExportPath(wxFileName(PathText(workspace.SourceFilePath())).GetPath(wxPATH_GET_VOLUME));
    if (chosen.empty()) return;

    const std::string path = PathBytes(chosen);
    const std::string name = path.substr(platform::files::NameStart(path));
    // Replacing a file must not lose what the export does not write without
    // the user saying so; No (the default) leaves the file as it was.
    const pc3::TargetLosses losses = workspace.LossesReplacing(path);
    if (losses.Any()) {
        wxMessageDialog question(nullptr, PathText(session::ReplaceQuestion(name, losses)), wxT("Message"),
                                 wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        if (question.ShowModal() != wxID_YES) return;
    }
    const platform::MaybeFailure failure = workspace.Export(path);
    if (!failure) {
        status.Tell(PathText(session::ExportedMessage(workspace.ObjectsWritten(), workspace.Shown(), name)));
        return;
    }

    // One box says whether the file could be made at all and, below, which
    // step failed and the system's reason.
    const bool created = failure->step != platform::Step::Opening;
    const wxString message = created ? wxT("Error writing file") : wxT("Error opening file for writing");
    const wxString reason = PathText(platform::Describe(*failure));
    status.Tell(message + wxT(": ") + reason);
    wxMessageDialog box(nullptr, message, wxT("Message"), created ? wxOK | wxCENTRE : wxOK);
    box.SetExtendedMessage(reason);
    box.ShowModal();
}

}  // namespace ui
