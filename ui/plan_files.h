// The window's plan commands: "Save plan…" (Ctrl+S), "Open plan…",
// "Locate bank…" and "Save contents list…", over both kinds. The workspace
// reads and writes the files; this asks for their names and shows what came
// of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "file_system.h"

namespace session {
struct BankReading;
class Workspace;
}  // namespace session
class wxWindow;

namespace ui {

class KindSwitch;
class SourceFiles;
class StatusLine;

class PlanFiles {
public:
    // What came of each command is told on `status` as well.
    PlanFiles(wxWindow& window, session::Workspace& workspace, KindSwitch& kinds, SourceFiles& sourceFiles,
              StatusLine& status);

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
    // cannot be read (then nothing changes); when a bank could not be read,
    // it offers "Locate bank…" beside OK. Before the window is up, the
    // message waits for it. A plan chosen in the dialog must be a regular
    // file (FileKinds::RegularOnly); one the command line names may be a pipe.
    void Open(const wxString& path, platform::files::FileKinds fileKinds);
    // "Locate bank…", for the kind shown: an open dialog for the file of the
    // bank of destination row `row` when it is a missing slot of a bank that could not be read,
    // else for each such bank in turn; its rows are found again in the file
    // chosen, and one message says how.
    void Locate(std::int32_t row);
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
    void LocateBanks(const std::vector<std::size_t>& banks);
    // What to tell of an opening or a bank located; empty when all is well.
    wxString Told(const std::vector<session::BankReading>& readings, const std::string& rows) const;

    wxWindow& window;
    session::Workspace& workspace;
    KindSwitch& kinds;
    SourceFiles& sourceFiles;
    StatusLine& status;
};

}  // namespace ui
