#include <wx/init.h>

#include <iostream>

#include "file_system.h"
#include "velmorin_cli.h"

int main(int argc, char** argv) {
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::cerr << "velmorin-cli: cannot initialise\n";
        return ExitFailed;
    }
    platform::files::UntranslatedStandardStreams();
    return RunVelmorinCli(platform::files::CommandLineArguments(argc, argv), std::cout, std::cerr);
}
