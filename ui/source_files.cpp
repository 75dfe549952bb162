/*
 * Brings source files into the workspace from the open dialog, the folder dialog and drops, then
 * refreshes the source lists and tells what came of it. Files end up in Add and folders in
 * AddFolder, whichever way they came; a drop may hold both. Each of the two reads first, calls
 * ShowListed next and leaves its message to CallAfter, so the lists are up to date before a box
 * covers them.
 */
#include "source_files.h"

#include <chrono>

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include "folders.h"
#include "messages.h"

#include "bounded_message.h"
#include "file_dialogs.h"
#include "path_text.h"
#include "source_listing.h"
#include "virtual_list.h"
#include "workspace.h"

namespace ui {

namespace {

// Files dropped from the file manager. They are added once the drop is
// over, so that a message about one of them never shows inside the drop.
class SourceFileDrop : public wxFileDropTarget {
public:
    SourceFileDrop(wxWindow& window, SourceFiles& sourceFiles) : window_(window), sourceFiles_(sourceFiles) {}
    // Answers true at once, before any file is read. The paths are copied into the call, which
    // runs after the toolkit's array may be gone.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& dropped) override {
        window_.CallAfter([sourceFiles = &sourceFiles_, dropped] {
            wxArrayString files;
            for (const wxString& path : dropped) {
                if (!platform::files::IsFolder(PathBytes(path))) {
                    files.push_back(path);
                    continue;
                }
                // Files gathered so far go in before the folder, which keeps the order of the
                // drop. Dropping a, b, a folder and c gives Add(a, b), AddFolder, Add(c), and the
                // files of one batch share one message.
                if (!files.empty()) sourceFiles->Add(files, platform::files::FileKinds::RegularOnly);
                files.clear();
                sourceFiles->AddFolder(path);
            }
            if (!files.empty()) sourceFiles->Add(files, platform::files::FileKinds::RegularOnly);
        });
        return true;
    }

private:
    wxWindow& window_;
    SourceFiles& sourceFiles_;
};

}  // namespace

SourceFiles::SourceFiles(wxWindow& holder, session::Workspace& shown, const std::vector<VirtualList*>& lists,
                         const std::vector<SourceListing*>& kindListings)
    : window(holder), workspace(shown), listings(kindListings) {
    // A window owns and deletes its drop target, so each gets one of its own. The targets point
    // back to this object, which has to outlive them and the calls they queue.
    window.SetDropTarget(new SourceFileDrop(window, *this));
    for (VirtualList* list : lists) list->SetDropTarget(new SourceFileDrop(window, *this));
}

void SourceFiles::AskAndAdd() {
    const wxString folder = wxFileName(PathText(workspace.SourceFilePath())).GetPath();
    wxFileDialog dialog(&window, wxT("Add PC3 files"), folder, wxEmptyString, OpenPC3Wildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE, wxDefaultPosition, wxDefaultSize,
                        wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    Add(paths, platform::files::FileKinds::RegularOnly);
}

void SourceFiles::Add(const wxArrayString& paths, platform::files::FileKinds kinds) {
    std::vector<session::BankReading> readings;
    for (const wxString& path : paths) readings.push_back(workspace.AddSourceFile(PathBytes(path), kinds));
    // Told once every file is read, so each line names its file when
    // several are listed by then.
    wxString message;
    // One line for each file with something to tell; the line break goes in front of every line
    // but the first, so none is left at the end.
    for (const session::BankReading& reading : readings) {
        const std::string told = workspace.ReadingMessage(reading);
        if (told.empty()) continue;
        if (!message.empty()) message += wxT('\n');
        message += PathText(told);
    }
    ShowListed();
    if (message.empty()) return;
    // Before the window is up, the message waits for it.
    window.CallAfter([parent = &window, message] { ShowBoundedMessage(parent, message); });
}

void SourceFiles::AskAndAddFolder() {
    const wxString start = wxFileName(PathText(workspace.SourceFilePath())).GetPath();
    wxDirDialog dialog(&window, wxT("Add folder"), start, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    AddFolder(dialog.GetPath());
}

void SourceFiles::AddFolder(const wxString& folder) {
    const char* kind = pc3::KindName(workspace.Shown());
    // The range of 1 only holds the place: the number of files is not known until the first
    // progress report, which sets the real range.
    wxProgressDialog progress(wxT("Add folder"), wxT("Looking for PC3 files\u2026"), 1, &window,
                              wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
    // Told about five times a second: each update lets the window paint
    // and the dialog's Cancel be pressed, and costs more than a small bank.
    auto lastShown = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const session::FolderReading reading =
        workspace.AddFolder(PathBytes(folder), [&](const session::FolderProgress& done) {
            const auto now = std::chrono::steady_clock::now();
            // Reports at 0, 90, 180 and 270 ms are shown at 0 and 270. The first always shows, as
            // lastShown starts a second back, and so does the one with all files read. True lets
            // the reading go on.
            if (done.filesRead < done.files && now - lastShown < std::chrono::milliseconds(200)) return true;
            lastShown = now;
            if (progress.GetRange() != static_cast<int>(done.files)) progress.SetRange(static_cast<int>(done.files));
            // Update answers false once Cancel was pressed, and that answer goes back to the
            // workspace.
            return progress.Update(static_cast<int>(done.filesRead),
                                   wxString() << done.filesRead << wxT(" of ") << done.files << wxT(" files, ")
                                              << done.objects << wxT(" ") << kind);
        });
    // The dialog object lives until this method returns, so it is hidden here to be out of the way
    // while the lists are refreshed.
    progress.Hide();
    ShowListed();
    const std::string message = session::FolderSummaryMessage(reading, workspace.Shown());
    if (message.empty()) return;
    window.CallAfter([parent = &window, text = PathText(message)] { wxMessageBox(text, wxT("Message"), wxOK, parent); });
}

// Goes through the listings of all kinds given at construction, not just the kind on show.
void SourceFiles::ShowListed() {
    for (SourceListing* listing : listings) listing->ShowListed();
}

}  // namespace ui
