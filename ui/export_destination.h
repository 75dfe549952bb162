// "Start Export": asks for a target file and writes the session's
// destination to it.
#pragma once

namespace session {
class Session;
}  // namespace session

namespace ui {

class StatusLine;

// Shows the save dialog and, when the file chosen holds what the export
// would lose, asks first; a failure is told in one message box. What came
// of it is told on `status`.
void StartExport(session::Session& session, StatusLine& status);

}  // namespace ui
