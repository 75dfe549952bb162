#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the program;
# with the argument "windows", also those that cross-build, test and package
# it for Windows. Installs nothing when everything is present already.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-dev
  libwxgtk3.2-dev libgtk-3-dev
  libgtest-dev libbenchmark-dev libxxhash-dev libsqlite3-dev libxtst-dev
  dpkg-dev desktop-file-utils file lintian appstream bash-completion
  xvfb xauth xdotool x11-apps imagemagick python3 python3-xlib
  dbus-daemon at-spi2-core python3-pyatspi
  hyperfine time strace chromium poppler-utils
)
if [ "${1:-}" = windows ]; then
  packages+=(mingw-w64 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine wine64 nsis zip)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
