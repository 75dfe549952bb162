// A message that may list many rows or files, shown so that it never
// outgrows the screen: the box shows its first ten lines, each cut short,
// and "and N more lines."; the whole text scrolls in a "Details" area below
// it, and the OK button stays on screen. A short message is an ordinary
// message box.
#pragma once

#include <wx/msgdlg.h>
#include <wx/string.h>

class wxWindow;

namespace ui {

// The box with the details area. Its message (GetMessage) is the whole text,
// so that whoever watches the program's message boxes reads all of it. With
// a `helpLabel`, a second button of that label beside OK ends it with
// wxID_HELP.
class BoundedMessageDialog : public wxMessageDialogBase {
public:
    BoundedMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                         const wxString& helpLabel = wxString());
};

// Shows `message` modally over `parent`, as a message box when it is short;
// wxID_OK, or wxID_HELP for the button `helpLabel` when there is one.
int ShowBoundedMessage(wxWindow* parent, const wxString& message, const wxString& helpLabel = wxString());

}  // namespace ui
