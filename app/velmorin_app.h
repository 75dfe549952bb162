// The application: the whole run happens in nested modal dialogs inside
// OnInit, which returns false so that no main loop runs afterwards.
#pragma once

#include <wx/app.h>

class VelmorinApp : public wxApp {
public:
    bool OnInit() override;
};
