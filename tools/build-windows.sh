#!/usr/bin/env bash
# Cross-builds velmorin.exe and velmorin-cli.exe (64-bit, static) and the
# Windows tests into build-windows/, after installing what is missing and
# building wxWidgets and SQLite for Windows once into the cache
# (tools/build-wx-msw.sh, tools/build-sqlite-msw.sh).
# Test discovery runs the tests under Wine, so the build starts Wine first.
#
# VELMORIN_CACHE: where wxWidgets and the Wine prefix are kept
# (default ~/.cache/velmorin).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh windows
prefix=$(tools/build-wx-msw.sh | tail -n 1)
sqlite_prefix=$(tools/build-sqlite-msw.sh | tail -n 1)

source tools/wine-env.sh
wine_start

VELMORIN_WX_PREFIX="$prefix" VELMORIN_SQLITE_PREFIX="$sqlite_prefix" VELMORIN_LINUX_BUILD="${VELMORIN_LINUX_BUILD:-$PWD/build}" \
  cmake --preset windows
cmake --build build-windows -j "$(nproc)"
wine_stop
