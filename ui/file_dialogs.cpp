#include "file_dialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

// The file dialog of Windows matches a pattern in any letter case; GTK's
// matches letter by letter, so there every case is spelled out. The label
// is the same on both.
#if defined(__WXMSW__)
const wxString PC3Pattern = wxT("*.PC3");
const wxString AnyFile = wxT("*.*");
#else
const wxString PC3Pattern = wxT("*.[Pp][Cc]3");
const wxString AnyFile = wxT("*");
#endif

wxString PC3Wildcard() { return wxT("*.PC3|") + PC3Pattern + wxT("|All files|") + AnyFile; }

}  // namespace

wxString OpenPC3Wildcard() { return PC3Wildcard(); }

wxString SavePC3Wildcard() { return PC3Wildcard(); }

wxString WithPC3Extension(const wxString& path) {
    return path.Right(4).CmpNoCase(wxT(".pc3")) == 0 ? path : path + wxT(".PC3");
}

wxString ChooseExportPath(const wxString& folder) {
    wxFileDialog dialog(nullptr, wxT("Select PC3 file to save"), folder, wxT("EXPORT.PC3"), SavePC3Wildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    for (;;) {
        if (dialog.ShowModal() != wxID_OK) return wxString();
        const wxString chosen = dialog.GetPath();
        const wxString path = WithPC3Extension(chosen);
        // The dialog asked about the name as typed; the name with the
        // extension added is asked about here.
        if (path == chosen || !wxFileName::Exists(path)) return path;
        const wxString question = wxFileName(path).GetFullName() + wxT(" already exists. Replace it?");
        if (wxMessageBox(question, wxT("Message"), wxYES_NO | wxNO_DEFAULT | wxCENTRE) == wxYES) return path;
        dialog.SetPath(chosen);  // back to the dialog, to choose another name
    }
}
