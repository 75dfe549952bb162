#include "export_destination.h"

#include <string>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "file_dialogs.h"
#include "path_names.h"
#include "path_text.h"
#include "session.h"

void StartExport(Session& session) {
    const wxString chosen =
        ChooseExportPath(wxFileName(platform::PathText(session.SourceFilePath())).GetPath(wxPATH_GET_VOLUME));
    if (chosen.empty()) return;

    const std::string path = platform::PathBytes(chosen);
    // Replacing a file must not lose what the export does not write without
    // the user saying so; No (the default) leaves the file as it was.
    const pc3::TargetLosses losses = session.LossesReplacing(path);
    if (losses.Any()) {
        const std::string name = path.substr(platform::files::NameStart(path));
        wxMessageDialog question(nullptr, platform::PathText(pc3::ReplaceQuestion(name, losses)), wxT("Message"),
                                 wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        if (question.ShowModal() != wxID_YES) return;
    }
    const platform::MaybeFailure failure = session.Export(path);
    if (!failure) return;

    // One box says whether the file could be made at all and, below, which
    // step failed and the system's reason.
    const bool created = failure->step != platform::Step::Opening;
    wxMessageDialog box(nullptr, created ? wxT("Error writing file") : wxT("Error opening file for writing"),
                        wxT("Message"), created ? wxOK | wxCENTRE : wxOK);
    box.SetExtendedMessage(platform::PathText(platform::Describe(*failure)));
    box.ShowModal();
}
