#include <wx/init.h>

#include <iostream>

#include "velmorin_cli.h"

int main(int argc, char** argv) {
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::cerr << "velmorin-cli: cannot initialise\n";
        return ExitFailed;
    }
    return RunVelmorinCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
