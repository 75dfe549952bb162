// A message that may list many rows or files, shown so that it never
// outgrows the screen: the box shows its first lines, each cut short, and
// "and N more lines."; the whole text scrolls in a details area below, and
// the OK button stays on screen. A short message is an ordinary message box.
#pragma once

#include <cstddef>

#include <wx/msgdlg.h>
#include <wx/string.h>

class wxWindow;

namespace ui {

// Lines the box itself shows, how many characters of each, and of them all:
// a box of that much text, wrapped, stays well inside a screen.
constexpr std::size_t ShownLines = 10;
constexpr std::size_t ShownLineLength = 400;
constexpr std::size_t ShownLength = 1500;
// Characters of each line in the details area: the line's start, enough to
// know it, without a hundred megabytes to lay out.
constexpr std::size_t DetailLineLength = 1000;
// Lines the details area holds at most; the session lists no more rows than
// that (MessageRows), so this bounds only a list of files past all reason.
constexpr std::size_t DetailLines = 20000;

// What the box shows of `message`, and whether that is all of it.
struct BoundedText {
    wxString shown;
    wxString details;  // the whole text, each line cut to DetailLineLength, up to DetailLines
    bool cut = false;
};
BoundedText BoundText(const wxString& message);

// The box with the details area. Its message (GetMessage) is the whole text,
// so that whoever watches the program's message boxes reads all of it.
class BoundedMessageDialog : public wxMessageDialogBase {
public:
    BoundedMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption);
};

// Shows `message` modally over `parent`, as a message box when it is short.
void ShowBoundedMessage(wxWindow* parent, const wxString& message);

}  // namespace ui
