// The source list and the files it lists: the first file and every one
// added to a running window, from the command line, with "Add PC3 files"
// or by dropping files on the window. Each is read as the first one
// was; its objects go after those listed already, so every destination
// entry keeps its object, and the destination, its selection and its
// history stay as they are. From the second bank on, both lists show a
// "Bank" column.
#pragma once

#include <wx/arrstr.h>

#include "column_widths.h"

class wxWindow;

namespace session {
class Session;
}  // namespace session

namespace ui {

class VirtualList;

class SourceFiles {
public:
    // `window` holds both lists, whose columns are in place; the session's
    // objects are listed at once.
    SourceFiles(wxWindow& window, session::Session& session, VirtualList& source, VirtualList& destination);

    // Reads each file into the session and lists its objects after those
    // listed already; once the window is up, a message for each file that
    // cannot be added, is damaged or holds none of the kind.
    void Add(const wxArrayString& paths);

    // "Add PC3 files": the files chosen in an open dialog are added.
    void AskAndAdd();

    // "Add folder…": every PC3 file under the folder chosen (or `folder`),
    // with a progress dialog that can be cancelled, then one summary.
    void AskAndAddFolder();
    void AddFolder(const wxString& folder);

    // Lists the session's objects again once it has added banks itself
    // (those a plan names), or the filter changed the rows shown; the "Bank"
    // columns show with several banks, or once a missing slot names a bank
    // that could not be read.
    void ShowListed();

private:
    void List();
    void ShowBankColumns();
    // "★" and "Tags", once a source object has a favourite or a tag.
    void ShowMarkColumns();

    wxWindow& window;
    session::Session& session;
    VirtualList& source;
    VirtualList& destination;
    ColumnWidths sourceColumns;
};

}  // namespace ui
