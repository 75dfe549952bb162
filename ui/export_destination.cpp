// "Start Export": asks for a target file and writes the destination to it.
#include <string>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "file_dialogs.h"
#include "path_text.h"
#include "pc3_format.h"
#include "pc3_writer.h"
#include "program_state.h"
#include "velmorin_dialog.h"

void VelmorinDialog::ExportDestination(wxCommandEvent&) {
    const wxString path = ChooseExportPath(wxFileName(SourceFilePath).GetPath(wxPATH_GET_VOLUME));
    if (path.empty()) return;
    const pc3::ExportResult result = pc3::WritePC3File(PathBytes(path), pc3::TypeByteForMode(OperatingMode),
                                                       DestinationOrder.Entries(), SourceObjects, FirstSlotNumber);
    if (result.status == pc3::ExportStatus::Ok) {
        exportedEntries = DestinationOrder.Entries();  // closing now loses nothing
        return;
    }

    // One box says which step failed and, below, the system's reason.
    const bool created = result.status != pc3::ExportStatus::CreateFailed;
    wxMessageDialog box(nullptr, created ? wxT("Error writing file") : wxT("Error opening file for writing"),
                        wxT("Message"), created ? wxOK | wxCENTRE : wxOK);
    box.SetExtendedMessage(PathText(result.reason));
    box.ShowModal();
}
