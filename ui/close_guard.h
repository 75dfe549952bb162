// Closing the sorter window ends the program: while the destination holds
// entries that no successful export wrote (before any export: any entry at
// all), the user is asked first, and only Yes closes.
#pragma once

namespace session {
class Session;
}  // namespace session
class wxWindow;

namespace ui {

// Whether the window may close: nothing unexported, or the user said Yes.
bool MayClose(const session::Session& session, wxWindow* window);

}  // namespace ui
