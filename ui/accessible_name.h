// The name a screen reader reads for a control that has no text of its own
// to read, such as a text field. On Windows the system reads the label
// before the field, so this does nothing there.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace ui {

void SetAccessibleName(wxWindow& control, const wxString& name);

}  // namespace ui
