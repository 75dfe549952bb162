#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless,
# twice: in build, then in build-asan with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the test. Under CI
# (CI=true) each fuzz target is also fuzzed for a minute. Then the Windows
# build (build-windows): its suites under Wine, and its programs against the
# Linux ones. The first run builds wxWidgets for Windows into the cache.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

build_and_test() {  # FOLDER CMAKE_OPTIONS...
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja -DVELMORIN_WERROR=ON "$@"
  cmake --build "$folder" -j "$(nproc)"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$folder" --output-on-failure -j 1
}

build_and_test build -DVELMORIN_SANITIZE=OFF
if [ "${CI:-}" = true ]; then
  for corpus in fuzz/corpus/*/; do
    tools/fuzz.sh "$(basename "$corpus")" 60
  done
fi
build_and_test build-asan -DVELMORIN_SANITIZE=ON

tools/build-windows.sh
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
  'source tools/wine-env.sh && wine_start && trap wine_stop EXIT && ctest --test-dir build-windows --output-on-failure -j 1'
