#include "velmorin_app.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include "bounded_message.h"
#include "command_line.h"
#include "file_dialogs.h"
#include "library.h"
#include "messages.h"
#include "mode_chooser.h"
#include "path_names.h"
#include "path_text.h"
#include "plan_file.h"
#include "velmorin_dialog.h"
#include "workspace.h"

namespace app {

namespace {

constexpr int RunCompleted = 0;
constexpr int RunEndedEarly = 1;

// Every file given, each resolved against the current folder.
wxArrayString Paths(const std::vector<std::string>& files) {
    const std::string folder = platform::files::CurrentFolder();
    wxArrayString paths;
    for (const std::string& file : files)
        paths.push_back(ui::PathText(platform::files::JoinedToFolder(file, folder, platform::files::PreferredSeparator)));
    return paths;
}

// The usage or the version, where a window program has no standard output
// (Windows); elsewhere main() prints them before the toolkit needs a
// display.
void Show(const std::string& text) {
#if defined(__WXMSW__)
    wxMessageBox(wxString::FromUTF8(text), wxT("Velmorin"), wxOK | wxCENTRE, nullptr);
#else
    std::cout << text << std::flush;
#endif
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
    ui::ShowBoundedMessage(nullptr, ui::PathText(session::PlanFailureMessage(read.Error())));
    return std::nullopt;
}

}  // namespace

VelmorinApp::VelmorinApp() = default;
VelmorinApp::~VelmorinApp() = default;

// Started with a plan (the first argument that ends in ".vplan"), the run
// takes the mode from it and opens it once the other files are listed;
// otherwise the files given, or the one chosen, and the mode asked.
int VelmorinApp::OnRun() {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(ui::PathBytes(argv[i]));
    const StartRequest request = ReadArguments(arguments);
    const std::string libraryPath = request.library.empty() ? library::DefaultPath() : request.library;
    if (request.kind != StartRequest::Kind::Run) {
        Show(AnswerText(request.kind));
        return RunCompleted;
    }
    wxArrayString sources = Paths(request.files);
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
    workspace = std::make_unique<session::Workspace>(*mode);  // the mode is the kind shown first
    // A library that cannot be used is told once the window is up; the
    // window works on without favourites and tags.
    const platform::MaybeFailure libraryFailure =
        libraryPath.empty() ? platform::MaybeFailure() : workspace->OpenLibrary(libraryPath);
    ui::VelmorinDialog sorter(nullptr, *workspace);
    if (libraryFailure)
        sorter.CallAfter([parent = &sorter, text = ui::PathText(session::LibraryFailureMessage(*libraryFailure))] {
            wxMessageBox(text, wxT("Message"), wxOK, parent);
        });
    // The files are read once the window is up, so that it paints meanwhile.
    sorter.CallAfter([&sorter, &sources, &plan] {
        if (!sources.empty()) sorter.AddSourceFiles(sources);
        if (!plan.empty()) sorter.OpenPlan(plan);
    });
    SetTopWindow(&sorter);
    sorter.ShowModal();
    return RunCompleted;
}

}  // namespace app
