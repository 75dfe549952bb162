#!/bin/sh
# velmorin-cli and the fuzz targets build where the toolkit's development
# files are missing: each is configured in a fresh folder with wxWidgets made
# unfindable, so any find_package(wxWidgets) left on their way fails.
# usage: build_without_toolkit_test.sh SOURCE_DIR GENERATOR
set -eu
source_dir=$1
generator=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

cmake -S "$source_dir" -B "$folder/cli" -G "$generator" -DVELMORIN_WERROR=ON \
  -DVELMORIN_GUI=OFF -DVELMORIN_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_wxWidgets=ON
cmake --build "$folder/cli" -j 4 --target velmorin-cli

# The fuzz preset's options, in a folder of its own.
cd "$source_dir"
cmake --preset fuzz -B "$folder/fuzz" -DCMAKE_DISABLE_FIND_PACKAGE_wxWidgets=ON
cmake --build "$folder/fuzz" -j 4
