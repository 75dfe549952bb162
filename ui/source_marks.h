// Favourites and tags of the selected source rows: a favourite by Ctrl+D
// or the context menu, "Tags…" (Ctrl+T) to add or take away words. They go
// to the library at once, each change as one transaction.
#pragma once

class wxWindow;

namespace ui {

class KindSwitch;

// Works on the page of the kind shown.
class SourceMarks {
public:
    SourceMarks(wxWindow& window, KindSwitch& kinds);

    // Whether rows are selected and the library can be changed.
    bool CanMark();
    // Makes the selected rows favourites, or, when all of them are, takes
    // that back.
    void ToggleFavourite();
    // Asks for the words: each added, or taken away when written "-word".
    void AskTags();

private:
    wxWindow& window;
    KindSwitch& kinds;
};

}  // namespace ui
