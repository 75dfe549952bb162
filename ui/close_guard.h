// Closing the sorter window ends the program: while either kind's
// destination holds entries that no successful export wrote (before any
// export: any entry at all), the user is asked first, and only Yes closes.
#pragma once

namespace session {
class Workspace;
}  // namespace session
class wxWindow;

namespace ui {

// Whether the window may close: nothing unexported, or the user said Yes.
bool MayClose(const session::Workspace& workspace, wxWindow* window);

}  // namespace ui
