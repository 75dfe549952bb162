#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the bundled
# example bank.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

cmake -S . -B build -G Ninja -DVELMORIN_TESTS=OFF
cmake --build build -j "$(nproc)" --target velmorin
exec build/app/velmorin examples/EXAMPLE.PC3
