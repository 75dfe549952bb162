// "Start Export": asks for a target file and writes both kinds'
// destinations to it, in one file.
#pragma once

namespace session {
class Workspace;
}  // namespace session

namespace ui {

class StatusLine;

// Shows the save dialog and, when the file chosen holds what the export
// would lose, asks first; a failure is told in one message box. What came
// of it is told on `status`.
void StartExport(session::Workspace& workspace, StatusLine& status);

}  // namespace ui
