// The files the window lists: the first file and every one added to a
// running window, from the command line, with "Add PC3 files" or by
// dropping files on the window. Each is read once for both kinds, as the
// first one was; its objects go after those listed already, so every
// destination entry keeps its object, and the destinations, their
// selections and their histories stay as they are.
#pragma once

#include <vector>

#include <wx/arrstr.h>

#include "file_system.h"

class wxWindow;

namespace session {
class Workspace;
}  // namespace session

namespace ui {

class SourceListing;
class VirtualList;

class SourceFiles {
public:
    // `window` holds `lists`, which take dropped files; `listings` show the
    // rows of each kind.
    SourceFiles(wxWindow& window, session::Workspace& workspace, const std::vector<VirtualList*>& lists,
                const std::vector<SourceListing*>& listings);

    // Reads each file into the workspace and lists its objects after those
    // listed already; once the window is up, one message for all the files
    // that cannot be added, are damaged or hold none of the kind shown, a
    // line each. Files from a dialog or a drop must be regular files
    // (FileKinds::RegularOnly); those the command line names may be pipes.
    void Add(const wxArrayString& paths, platform::files::FileKinds kinds);

    // "Add PC3 files": the files chosen in an open dialog are added.
    void AskAndAdd();

    // "Add folder…": every PC3 file under the folder chosen (or `folder`),
    // with a progress dialog that can be cancelled, then one summary.
    void AskAndAddFolder();
    void AddFolder(const wxString& folder);

    // Lists the objects again once the workspace has added banks itself
    // (those a plan names), or the filter changed the rows shown; the "Bank" columns show with several banks, or
    // once a missing slot names a bank that could not be read.
    void ShowListed();

private:
    wxWindow& window;
    session::Workspace& workspace;
    std::vector<SourceListing*> listings;
};

}  // namespace ui
