/*
 * Runs the command line on the standard streams and returns its exit status.
 */
#include <iostream>

#include "process.h"
#include "velmorin_cli.h"

int main(int argc, char** argv) {
    platform::UntranslatedStandardStreams();
    return cli::RunVelmorinCli(platform::CommandLineArguments(argc, argv), std::cout, std::cerr);
}
