/*
 * Ignores both arguments, so callers need no platform check.
 */
#include "accessible_name.h"

namespace ui {

void SetAccessibleName(wxWindow&, const wxString&) {}

}  // namespace ui
