#include <wx/init.h>

#include <iostream>

#include "process.h"
#include "velmorin_cli.h"

int main(int argc, char** argv) {
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::cerr << "velmorin-cli: cannot initialise\n";
        return ExitFailed;
    }
    platform::UntranslatedStandardStreams();
    return RunVelmorinCli(platform::CommandLineArguments(argc, argv), std::cout, std::cerr);
}
