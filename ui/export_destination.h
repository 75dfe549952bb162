// "Start Export": asks for a target file and writes both kinds'
// destinations to it, in one file.
#pragma once

namespace session {
class Workspace;
}  // namespace session

namespace ui {

// Shows the save dialog and, when the file chosen holds what the export
// would lose, asks first; a failure is told in one message box.
void StartExport(session::Workspace& workspace);

}  // namespace ui
