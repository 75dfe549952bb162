#!/usr/bin/env bash
# Builds the Windows programs (tools/build-windows.sh) and packs them:
#   out/velmorin-VERSION-setup.exe   the installer (NSIS)
#   out/velmorin-VERSION-windows.zip the same programs, portable
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build-windows.sh
version=$(sed -n 's/^project(Velmorin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=build-windows/package/velmorin-$version
rm -rf build-windows/package && mkdir -p "$stage" out
cp build-windows/app/velmorin.exe build-windows/cli/velmorin-cli.exe "$stage/"
x86_64-w64-mingw32-strip "$stage"/*.exe
# The README with Windows line ends, for Notepad.
sed 's/$/\r/' README.md >"$stage/README.txt"

makensis -V2 -DVERSION="$version" -DBINARIES="$PWD/$stage" -DSOURCE="$PWD" \
  -DOUTFILE="$PWD/out/velmorin-$version-setup.exe" packaging/windows/velmorin.nsi
rm -f "out/velmorin-$version-windows.zip"
(cd build-windows/package && zip -qr "../../out/velmorin-$version-windows.zip" "velmorin-$version")
ls -l "out/velmorin-$version-setup.exe" "out/velmorin-$version-windows.zip"
