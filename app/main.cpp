#include "velmorin_app.h"

#if defined(__WXMSW__)

wxIMPLEMENT_APP(app::VelmorinApp);

#else

#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"

wxIMPLEMENT_APP_NO_MAIN(app::VelmorinApp);

// The usage and the version need no display, so they are answered before
// the toolkit starts.
int main(int argc, char** argv) {
    const app::StartRequest request = app::ReadArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (request.kind != app::StartRequest::Kind::Run) {
        std::cout << app::AnswerText(request.kind) << std::flush;
        return std::cout ? 0 : 1;
    }
    return wxEntry(argc, argv);
}

#endif
