#include "velmorin_app.h"

#include <optional>

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include "file_dialogs.h"
#include "library.h"
#include "messages.h"
#include "mode_chooser.h"
#include "path_names.h"
#include "path_text.h"
#include "plan_file.h"
#include "session.h"
#include "velmorin_dialog.h"

namespace app {

namespace {

constexpr int RunCompleted = 0;
constexpr int RunEndedEarly = 1;

// Every argument, each resolved against the current folder, but for
// "--library FILE", which names the library in `library`.
wxArrayString Arguments(int argc, const wxCmdLineArgsArray& argv, std::string& library) {
    const std::string folder = platform::files::CurrentFolder();
    wxArrayString paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = ui::PathBytes(argv[i]);
        if (argument == "--library" && i + 1 < argc) {
            library = ui::PathBytes(argv[++i]);
            continue;
        }
        paths.push_back(
            ui::PathText(platform::files::JoinedToFolder(argument, folder, platform::files::PreferredSeparator)));
    }
    return paths;
}

// The first source file from an open dialog; empty when the user cancels.
wxString ChooseSourceFile() {
    wxFileDialog dialog(nullptr, wxT("Select PC3 file"), wxEmptyString, wxEmptyString, ui::OpenPC3Wildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return wxString();
    return dialog.GetPath();
}

// The mode the user chooses in the mode dialog; none when it is closed
// without a choice.
std::optional<pc3::ObjectKind> ChooseMode() {
    ModeChooser chooser(nullptr, wxID_ANY);
    wxTheApp->SetTopWindow(&chooser);
    chooser.ShowModal();
    if (chooser.WasCancelled()) return std::nullopt;
    return chooser.ChosenMode();
}

// The mode a plan holds; none, after one message naming the plan and what
// is wrong, when it cannot be read.
std::optional<pc3::ObjectKind> PlanMode(const wxString& plan) {
    const platform::Expected<plan::Plan> read = plan::ReadPlanFile(ui::PathBytes(plan));
    if (read) return read->kind;
    wxMessageBox(ui::PathText(session::PlanFailureMessage(read.Error())), wxT("Message"), wxOK | wxCENTRE, nullptr);
    return std::nullopt;
}

}  // namespace

VelmorinApp::VelmorinApp() = default;
VelmorinApp::~VelmorinApp() = default;

// Started with a plan (the first argument that ends in ".vplan"), the run
// takes the mode from it and opens it once the other files are listed;
// otherwise the files given, or the one chosen, and the mode asked.
int VelmorinApp::OnRun() {
    std::string libraryPath = library::DefaultPath();
    wxArrayString sources = Arguments(argc, argv, libraryPath);
    wxString plan;
    for (std::size_t i = 0; i < sources.size() && plan.empty(); ++i) {
        if (!plan::IsPlanPath(ui::PathBytes(sources[i]))) continue;
        plan = sources[i];
        sources.RemoveAt(i);
    }
    if (plan.empty() && sources.empty()) {
        const wxString chosen = ChooseSourceFile();
        if (chosen.empty()) {
            wxMessageBox(wxT("No file to process!"), wxT("Message"), wxOK | wxCENTRE, nullptr);
            return RunEndedEarly;
        }
        sources.push_back(chosen);
    }

    const std::optional<pc3::ObjectKind> mode = plan.empty() ? ChooseMode() : PlanMode(plan);
    if (!mode) return RunEndedEarly;

    wxInitAllImageHandlers();
    session = std::make_unique<session::Session>(*mode);
    // A library that cannot be used is told once the window is up; the
    // window works on without favourites and tags.
    const platform::MaybeFailure libraryFailure =
        libraryPath.empty() ? platform::MaybeFailure() : session->OpenLibrary(libraryPath);
    ui::VelmorinDialog sorter(nullptr, *session);
    if (libraryFailure)
        sorter.CallAfter([parent = &sorter, text = ui::PathText(session::LibraryFailureMessage(*libraryFailure))] {
            wxMessageBox(text, wxT("Message"), wxOK, parent);
        });
    if (!sources.empty()) sorter.AddSourceFiles(sources);
    if (!plan.empty()) sorter.OpenPlan(plan);
    SetTopWindow(&sorter);
    sorter.ShowModal();
    return RunCompleted;
}

}  // namespace app
