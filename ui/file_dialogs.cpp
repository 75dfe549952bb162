#include "file_dialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "file_system.h"
#include "path_names.h"
#include "path_text.h"

namespace ui {

namespace {

// The file dialog of Windows matches a pattern in any letter case; GTK's
// matches letter by letter, so there every case is spelled out. The label
// is the same on both.
#if defined(__WXMSW__)
const wxString PC3Pattern = wxT("*.PC3");
const wxString PlanPattern = wxT("*.vplan");
const wxString AnyFile = wxT("*.*");
#else
const wxString PC3Pattern = wxT("*.[Pp][Cc]3");
const wxString PlanPattern = wxT("*.[Vv][Pp][Ll][Aa][Nn]");
const wxString AnyFile = wxT("*");
#endif

wxString PC3Wildcard() { return wxT("*.PC3|") + PC3Pattern + wxT("|All files|") + AnyFile; }

}  // namespace

wxString OpenPC3Wildcard() { return PC3Wildcard(); }

wxString SavePC3Wildcard() { return PC3Wildcard(); }

wxString PlanWildcard() { return wxT("*.vplan|") + PlanPattern + wxT("|All files|") + AnyFile; }

wxString ContentsListWildcard() {
    return wxT("Contents list (HTML) (*.html)|*.html|Contents list (CSV) (*.csv)|*.csv");
}

wxString WithExtension(const wxString& path, const wxString& extension) {
    return path.Right(extension.length()).CmpNoCase(extension) == 0 ? path : path + extension;
}

wxString NameWithExtension(const wxString& path, const wxString& extension) {
    if (path.empty()) return wxString();
    return wxFileName(path).GetName() + extension;
}

SaveChoice TypedOrChosenType(const wxString& path, int type, const std::vector<wxString>& extensions) {
    for (std::size_t other = 0; other < extensions.size(); ++other) {
        const wxString& extension = extensions[other];
        if (path.length() > extension.length() && path.Right(extension.length()).CmpNoCase(extension) == 0)
            return {path, static_cast<int>(other)};
    }
    return {WithExtension(path, extensions.at(static_cast<std::size_t>(type))), type};
}

SaveChoice ChooseSavePath(const wxString& title, const wxString& folder, const wxString& name,
                          const wxString& wildcard, const std::vector<wxString>& extensions) {
    wxFileDialog dialog(nullptr, title, folder, name, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    for (;;) {
        if (dialog.ShowModal() != wxID_OK) return {};
        const wxString chosen = dialog.GetPath();
        const SaveChoice choice = TypedOrChosenType(chosen, dialog.GetFilterIndex(), extensions);
        // The dialog asked about the name as typed; the name with the
        // extension added is asked about here.
        if (choice.path == chosen || !platform::files::Exists(PathBytes(choice.path))) return choice;
        const wxString question = wxFileName(choice.path).GetFullName() + wxT(" already exists. Replace it?");
        if (wxMessageBox(question, wxT("Message"), wxYES_NO | wxNO_DEFAULT | wxCENTRE) == wxYES) return choice;
        dialog.SetPath(chosen);  // back to the dialog, to choose another name
    }
}

wxString ChooseExportPath(const wxString& folder) {
    return ChooseSavePath(wxT("Select PC3 file to save"), folder, wxT("EXPORT.PC3"), SavePC3Wildcard(),
                          {wxString(platform::files::PC3Extension), wxString(platform::files::PC3Extension)})
        .path;
}

}  // namespace ui
