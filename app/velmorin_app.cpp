#include "velmorin_app.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include "file_dialogs.h"
#include "mode_chooser.h"
#include "session.h"
#include "source_path.h"
#include "velmorin_dialog.h"

namespace {

constexpr int RunCompleted = 0;
constexpr int RunEndedEarly = 1;

// The first source file from the first argument, or from an open dialog; empty
// when the user cancels that dialog.
wxString ChooseSourceFile(int argc, const wxString& firstArgument) {
    if (argc >= 2)
        return ResolveSourcePath(firstArgument, wxGetCwd(), wxFileName::GetPathSeparator());

    wxFileDialog dialog(nullptr, wxT("Select PC3 file"), wxEmptyString, wxEmptyString, OpenPC3Wildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return wxString();
    return dialog.GetPath();
}

// The arguments after the first, each resolved as the first is.
wxArrayString FurtherSourceFiles(int argc, const wxCmdLineArgsArray& argv) {
    wxArrayString paths;
    for (int i = 2; i < argc; ++i)
        paths.push_back(ResolveSourcePath(argv[i], wxGetCwd(), wxFileName::GetPathSeparator()));
    return paths;
}

}  // namespace

VelmorinApp::VelmorinApp() = default;
VelmorinApp::~VelmorinApp() = default;

int VelmorinApp::OnRun() {
    const wxString first = ChooseSourceFile(argc, argc >= 2 ? argv[1] : wxString());
    if (first.empty()) {
        wxMessageBox(wxT("No file to process!"), wxT("Message"), wxOK | wxCENTRE, nullptr);
        return RunEndedEarly;
    }

    ModeChooser chooser(nullptr, wxID_ANY);
    SetTopWindow(&chooser);
    chooser.ShowModal();
    if (chooser.WasCancelled()) return RunEndedEarly;

    wxInitAllImageHandlers();
    session = std::make_unique<Session>(chooser.ChosenMode());
    VelmorinDialog sorter(nullptr, *session);
    wxArrayString sources = FurtherSourceFiles(argc, argv);
    sources.insert(sources.begin(), first);
    sorter.AddSourceFiles(sources);
    SetTopWindow(&sorter);
    sorter.ShowModal();
    return RunCompleted;
}
