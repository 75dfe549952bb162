// Favourites and tags of the selected source rows: a favourite by Ctrl+D
// or the context menu, "Tags…" (Ctrl+T) to add or take away words. They go
// to the library at once, each change as one transaction.
#pragma once

class wxWindow;

namespace session {
class Session;
}  // namespace session

namespace ui {

class SourceFiles;
class VirtualList;

class SourceMarks {
public:
    SourceMarks(wxWindow& window, session::Session& session, VirtualList& source, SourceFiles& sourceFiles);

    // Whether rows are selected and the library can be changed.
    bool CanMark();
    // Makes the selected rows favourites, or, when all of them are, takes
    // that back.
    void ToggleFavourite();
    // Asks for the words: each added, or taken away when written "-word".
    void AskTags();

private:
    wxWindow& window;
    session::Session& session;
    VirtualList& source;
    SourceFiles& sourceFiles;
};

}  // namespace ui
