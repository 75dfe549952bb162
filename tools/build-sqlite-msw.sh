#!/usr/bin/env bash
# Builds a static SQLite for Windows (x86_64, MinGW-w64, posix threads) from
# Debian's own SQLite sources, once, into a cache outside the checkout, as
# tools/build-wx-msw.sh builds the toolkit. The installed tree is keyed by
# the source version, the configure options and the compiler.
# Prints the installed prefix on its last line.
#
# VELMORIN_CACHE: the cache folder (default ~/.cache/velmorin).
set -euo pipefail

cache=${VELMORIN_CACHE:-$HOME/.cache/velmorin}
host=x86_64-w64-mingw32
cc=$host-gcc-posix

# The amalgamation's options; no load_extension, as the program loads none.
defines=(-DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION )

source "$(dirname "$0")/debian-sources.sh"
source_dir=$(debian_sources "$cache/sqlite-sources" sqlite3)
version=$(basename "$source_dir" | sed 's/^sqlite3-//')

key=$(printf '%s\n' "$version" "${defines[@]}" "$($cc --version | head -n 1)" | sha256sum | cut -c1-12)
prefix=$cache/sqlite-msw-$version-$key
if [ ! -f "$prefix/.complete" ]; then
  work=$cache/sqlite-msw-build-$key
  rm -rf "$prefix" "$work" && mkdir -p "$work"
  # The amalgamation (sqlite3.c, sqlite3.h) is made on this machine, then
  # compiled for Windows.
  (cd "$work" && "$source_dir/configure" --disable-tcl >configure.log 2>&1 || { tail -n 40 configure.log; exit 1; })
  make -C "$work" sqlite3.c >"$work/make.log" 2>&1 || { tail -n 60 "$work/make.log"; exit 1; }
  $cc -O2 "${defines[@]}" -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  $host-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$prefix/include/"
  rm -rf "$work"
  touch "$prefix/.complete"
fi
echo "$prefix"
