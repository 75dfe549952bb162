#include "file_dialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "path_names.h"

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

wxString WithPC3Extension(const wxString& path) { return WithExtension(path, wxString(platform::files::PC3Extension)); }

wxString NameWithExtension(const wxString& path, const wxString& extension) {
    if (path.empty()) return wxString();
    return wxFileName(path).GetName() + extension;
}

namespace {

// `path` ending in the extension of the type chosen.
wxString WithTypeExtension(const wxString& path, std::size_t type, const std::vector<wxString>& extensions) {
    const wxString& wanted = extensions.at(type);
    for (const wxString& other : extensions) {
        const bool endsInOther = other.CmpNoCase(wanted) != 0 && path.length() > other.length() &&
                                 path.Right(other.length()).CmpNoCase(other) == 0;
        if (endsInOther) return path.Left(path.length() - other.length()) + wanted;
    }
    return WithExtension(path, wanted);
}

}  // namespace

SaveChoice ChooseSavePath(const wxString& title, const wxString& folder, const wxString& name,
                          const wxString& wildcard, const std::vector<wxString>& extensions) {
    wxFileDialog dialog(nullptr, title, folder, name, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    for (;;) {
        if (dialog.ShowModal() != wxID_OK) return {};
        const wxString chosen = dialog.GetPath();
        const int type = dialog.GetFilterIndex();
        const wxString path = WithTypeExtension(chosen, static_cast<std::size_t>(type), extensions);
        // The dialog asked about the name as typed; the name with the
        // extension added is asked about here.
        if (path == chosen || !wxFileName::Exists(path)) return {path, type};
        const wxString question = wxFileName(path).GetFullName() + wxT(" already exists. Replace it?");
        if (wxMessageBox(question, wxT("Message"), wxYES_NO | wxNO_DEFAULT | wxCENTRE) == wxYES) return {path, type};
        dialog.SetPath(chosen);  // back to the dialog, to choose another name
    }
}

wxString ChooseExportPath(const wxString& folder) {
    return ChooseSavePath(wxT("Select PC3 file to save"), folder, wxT("EXPORT.PC3"), SavePC3Wildcard(),
                          {wxString(platform::files::PC3Extension), wxString(platform::files::PC3Extension)})
        .path;
}
