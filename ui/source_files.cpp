#include "source_files.h"

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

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
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        window_.CallAfter([sourceFiles = &sourceFiles_, files] {
            sourceFiles->Add(files, platform::files::FileKinds::RegularOnly);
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

void SourceFiles::ShowListed() {
    for (SourceListing* listing : listings) listing->ShowListed();
}

}  // namespace ui
