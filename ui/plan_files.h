// The window's plan commands: "Save plan…" (Ctrl+S), "Open plan…", and
// "Save contents list…". The session reads and writes the files; this asks
// for their names and shows what came of it.
#pragma once

#include <wx/string.h>

namespace session {
class Session;
}  // namespace session
class wxWindow;

namespace ui {

class DestinationEditing;
class DestinationMarks;
class SourceFiles;
class StatusLine;

class PlanFiles {
public:
    // What came of each command is told on `status` as well.
    PlanFiles(wxWindow& window, session::Session& session, DestinationEditing& editing, SourceFiles& sourceFiles,
              DestinationMarks& marks, StatusLine& status);

    // The first time a save dialog asks for the name, proposing the first
    // source's name with ".vplan" in its folder; after that the plan is
    // saved where it was saved or opened from, without asking.
    void Save();
    // An open dialog for plans, then Open.
    void AskAndOpen();
    // Opens the plan at `path` in place of the destination, as one step of
    // the history; banks it names that are not listed yet are added. One
    // message says what moved, changed or went missing, or why the plan
    // cannot be read (then nothing changes). Before the window is up, the
    // message waits for it.
    void Open(const wxString& path);
    // A save dialog with the two formats; a name typed with ".html" or
    // ".csv" decides which is written, else the type chosen.
    void SaveContentsList();

private:
    // The folder the dialogs start in: the plan's, else the first source's.
    wxString Folder() const;
    void Tell(const wxString& message);
    // A failure: `message` with `detail` below it in a message box, and
    // both on the status line.
    void Fail(const wxString& message, const wxString& detail = {});

    wxWindow& window;
    session::Session& session;
    DestinationEditing& editing;
    SourceFiles& sourceFiles;
    DestinationMarks& marks;
    StatusLine& status;
};

}  // namespace ui
