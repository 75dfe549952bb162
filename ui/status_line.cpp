#include "status_line.h"

#include <wx/stattext.h>

#if defined(__WXGTK__)
#include <gtk/gtk.h>
#endif

namespace ui {

StatusLine::StatusLine(wxWindow& window, const wxFont& font)
    : line(*new wxStaticText(&window, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, wxT("ID_STATUSLINE"))) {
    line.SetFont(font);
    // One line high while it is empty, so that the first text moves nothing.
    line.SetMinSize(wxSize(-1, line.GetTextExtent(wxT("Ag")).y));
#if defined(__WXGTK__)
    // A status bar to screen readers, which read its text when it changes;
    // the system's static text of Windows is read as it is.
    atk_object_set_role(gtk_widget_get_accessible(line.GetHandle()), ATK_ROLE_STATUSBAR);
#endif
}

void StatusLine::Tell(const wxString& text) {
    wxString oneLine = text;
    oneLine.Trim().Trim(false);
    while (oneLine.Replace(wxT("\n\n"), wxT("\n")) > 0) {
    }
    oneLine.Replace(wxT("\n"), wxT(" "));
    line.SetLabelText(oneLine);  // an '&' in a file name shows as it is
    line.SetToolTip(oneLine);  // the whole text where the line cuts it
}

}  // namespace ui
