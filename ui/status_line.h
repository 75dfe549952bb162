// The line under the lists that says what the last action did: a file
// exported, a plan saved or opened, a contents list saved, or the failure
// in the words of its message. It never resizes the window: a long text
// is cut at its end.
#pragma once

#include <wx/string.h>

class wxFont;
class wxStaticText;
class wxWindow;

namespace ui {

class StatusLine {
public:
    // The line, empty, in `font`, as a child of `window`; lay out Control().
    StatusLine(wxWindow& window, const wxFont& font);

    // Shows `text` in place of what was said before; line breaks read as
    // spaces.
    void Tell(const wxString& text);
    wxStaticText& Control() { return line; }

private:
    wxStaticText& line;
};

}  // namespace ui
