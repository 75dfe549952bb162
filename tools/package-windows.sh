#!/usr/bin/env bash
# Builds the Windows programs (tools/build-windows.sh) and packs them:
#   out/velmorin-VERSION-setup.exe   the installer (NSIS)
#   out/velmorin-VERSION-windows.zip the same programs, portable
set -euo pipefail
cd "$(dirname "$0")/.."

tools/build-windows.sh
# The project's version, as the build configured it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
[ -n "$version" ] || { echo "no project version in build-windows/CMakeCache.txt" >&2; exit 1; }
stage=build-windows/package/velmorin-$version
rm -rf build-windows/package && mkdir -p "$stage" out
cp build-windows/app/velmorin.exe build-windows/cli/velmorin-cli.exe "$stage/"
x86_64-w64-mingw32-strip "$stage"/*.exe
# The user's read-me and the licence, with Windows line ends for Notepad.
sed 's/$/\r/' packaging/windows/README.txt >"$stage/README.txt"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"

makensis -V2 -DVERSION="$version" -DBINARIES="$PWD/$stage" -DSOURCE="$PWD" \
  -DOUTFILE="$PWD/out/velmorin-$version-setup.exe" packaging/windows/velmorin.nsi
rm -f "out/velmorin-$version-windows.zip"
(cd build-windows/package && zip -qr "../../out/velmorin-$version-windows.zip" "velmorin-$version")
ls -l "out/velmorin-$version-setup.exe" "out/velmorin-$version-windows.zip"

# The installer installs and uninstalls silently under Wine. The
# uninstaller copies itself away and runs on: wait for it to finish.
source tools/wine-env.sh
wine_start
installed="$WINEPREFIX/drive_c/Program Files/Velmorin"
wine "out/velmorin-$version-setup.exe" /S
test -f "$installed/velmorin.exe" && test -f "$installed/velmorin-cli.exe"
wine reg query 'HKLM\Software\Classes\.PC3' | grep -q Velmorin.PC3
wine "C:\\Program Files\\Velmorin\\uninstall.exe" /S
for _ in $(seq 60); do [ -e "$installed" ] || break; sleep 1; done
test ! -e "$installed"
wine_stop
echo "the installer installs and uninstalls"
