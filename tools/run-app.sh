#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the bundled
# example bank.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

# A build folder of its own: the tests' folder has other options.
cmake --preset app
cmake --build build-app -j "$(nproc)" --target velmorin
exec build-app/app/velmorin examples/EXAMPLE.PC3
