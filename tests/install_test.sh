#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands where.
# usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" > /dev/null

for file in bin/velmorin bin/velmorin-cli share/applications/velmorin.desktop; do
  [ -e "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done
for size in 16 32 48 64 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/velmorin.png"
  file "$icon" | grep -q "PNG image data, $size x $size" || { echo "wrong or missing icon: $icon"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/velmorin.desktop"
"$prefix/bin/velmorin-cli" --version
echo "install layout: 1 passed, 0 failed"
