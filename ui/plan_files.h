// The window's plan commands: "Save plan…" (Ctrl+S), "Open plan…", and
// "Save contents list…", over both kinds. The workspace reads and writes
// the files; this asks for their names and shows what came of it.
#pragma once

#include <wx/string.h>

namespace session {
class Workspace;
}  // namespace session
class wxWindow;

namespace ui {

class KindSwitch;
class SourceFiles;

class PlanFiles {
public:
    PlanFiles(wxWindow& window, session::Workspace& workspace, KindSwitch& kinds, SourceFiles& sourceFiles);

    // The first time a save dialog asks for the name, proposing the first
    // source's name with ".vplan" in its folder; after that the plan is
    // saved where it was saved or opened from, without asking.
    void Save();
    // An open dialog for plans, then Open.
    void AskAndOpen();
    // Opens the plan at `path` in place of the destinations, as one step of
    // each kind's history; banks it names that are not listed yet are added,
    // and a plan of one kind shows that kind. One
    // message says what moved, changed or went missing, or why the plan
    // cannot be read (then nothing changes). Before the window is up, the
    // message waits for it.
    void Open(const wxString& path);
    // A save dialog with the two formats; the type chosen decides which is
    // written.
    void SaveContentsList();

private:
    // The folder the dialogs start in: the plan's, else the first source's.
    wxString Folder() const;
    void Tell(const wxString& message);

    wxWindow& window;
    session::Workspace& workspace;
    KindSwitch& kinds;
    SourceFiles& sourceFiles;
};

}  // namespace ui
