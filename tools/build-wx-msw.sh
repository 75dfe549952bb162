#!/usr/bin/env bash
# Builds a static wxWidgets for Windows (x86_64, MinGW-w64, posix threads) from
# Debian's own wxWidgets sources, once, into a cache outside the checkout.
# The installed tree is keyed by the source version, the configure options and
# the compiler, so it is rebuilt only when one of them changes.
# Prints the installed prefix on its last line.
#
# VELMORIN_CACHE: the cache folder (default ~/.cache/velmorin).
# VELMORIN_WX_JOBS: how many compilers run at once (default: the cores).
set -euo pipefail

cache=${VELMORIN_CACHE:-$HOME/.cache/velmorin}
host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix

# What Velmorin uses of the toolkit, and nothing the Debian sources lack
# (they carry no png, jpeg, tiff, expat or zlib of their own).
options=(
  --host=$host --disable-shared --with-msw --enable-unicode
  --with-zlib=sys --without-libpng --without-libjpeg --without-libtiff
  --without-expat --disable-svg --without-opengl --disable-sockets
  --disable-stc --disable-aui --disable-propgrid --disable-ribbon
  --disable-richtext --disable-html --disable-webview --disable-mediactrl
)

source "$(dirname "$0")/debian-sources.sh"
source_dir=$(debian_sources "$cache/wx-sources" wxwidgets3.2)
version=$(basename "$source_dir" | sed 's/^wxwidgets3.2-//')

key=$(printf '%s\n' "$version" "${options[@]}" "$($cxx --version | head -n 1)" \
      | sha256sum | cut -c1-12)
prefix=$cache/wx-msw-$version-$key
if [ ! -f "$prefix/.complete" ]; then
  started=$(date +%s)
  # An interrupted build goes on where it stopped.
  work=$cache/wx-msw-build-$key
  rm -rf "$prefix"
  if [ ! -f "$work/config.status" ]; then
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && CC=$cc CXX=$cxx "$source_dir/configure" --prefix="$prefix" "${options[@]}" \
        >configure.log 2>&1 || { tail -n 40 configure.log; exit 1; })
  fi
  make -C "$work" -j "${VELMORIN_WX_JOBS:-$(nproc)}" >>"$work/make.log" 2>&1 || { tail -n 60 "$work/make.log"; exit 1; }
  make -C "$work" install >"$work/install.log" 2>&1
  rm -rf "$work"
  touch "$prefix/.complete"
  echo "wxWidgets for Windows built in $(( $(date +%s) - started )) s" >&2
fi
echo "$prefix"
