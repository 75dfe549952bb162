// "Start Export": asks for a target file and writes the destination to it.
#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "path_text.h"
#include "pc3_format.h"
#include "pc3_writer.h"
#include "program_state.h"
#include "velmorin_dialog.h"

void VelmorinDialog::ExportDestination(wxCommandEvent&) {
    wxFileDialog dialog(nullptr, wxT("Select PC3 file to save"), wxFileName(SourceFilePath).GetPath(wxPATH_GET_VOLUME),
                        wxT("EXPORT.PC3"), wxT("*.PC3"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;

    const wxString path = dialog.GetPath();
    const pc3::ExportResult result = pc3::WritePC3File(PathBytes(path), pc3::TypeByteForMode(OperatingMode),
                                                       DestinationOrder.Entries(), SourceObjects, FirstSlotNumber);
    if (result.status == pc3::ExportStatus::Ok) return;

    // The reason goes to the log, as the toolkit's own file errors do; the
    // box says which step failed.
    wxLogError(_("can't write file '%s' (%s)"), path, PathText(result.reason));
    if (result.status == pc3::ExportStatus::CreateFailed)
        wxMessageBox(wxT("Error opening file for writing"), wxT("Message"), wxOK, nullptr);
    else
        wxMessageBox(wxT("Error writing file"), wxT("Message"), wxOK | wxCENTRE, nullptr);
}
