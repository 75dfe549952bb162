// The application: the whole run happens in modal dialogs inside OnRun,
// whose result is the process's exit status.
#pragma once

#include <memory>

#include <wx/app.h>

namespace session {
class Workspace;
}  // namespace session

namespace app {

class VelmorinApp : public wxApp {
public:
    VelmorinApp();
    ~VelmorinApp() override;

    // Nothing to set up: the command line is read by OnRun, not parsed by
    // the toolkit.
    bool OnInit() override { return true; }
    // 0 once the sorter window was shown and closed; 1 when the run ends
    // without it (no file chosen, the mode dialog closed without a choice, or
    // a plan given that cannot be read).
    int OnRun() override;

private:
    std::unique_ptr<session::Workspace> workspace;  // what the run works on, once the mode is known
};

}  // namespace app
