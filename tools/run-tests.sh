#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless
# (each window test on an X display and a session bus of its own, see
# tests/own_display.py), twice: in build, then in build-asan with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the test. After the plain
# build, its Debian package is made and checked (tools/check-package.sh).
# Under CI (CI=true) each fuzz target is also fuzzed for a minute. Then the
# Windows build (build-windows): its suites under Wine, and its programs
# against the Linux ones. The first run builds wxWidgets for Windows into the
# cache. The build folders and their options are the presets of
# CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

build_and_test() {  # PRESET
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$(nproc)"
  ctest --preset "$1"
}

build_and_test default
tools/check-package.sh build
if [ "${CI:-}" = true ]; then
  for corpus in fuzz/corpus/*/; do
    tools/fuzz.sh "$(basename "$corpus")" 60
  done
fi
build_and_test asan

tools/build-windows.sh
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
  'source tools/wine-env.sh && wine_start && trap wine_stop EXIT && ctest --preset windows'
