#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands where.
# usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" > /dev/null

for file in bin/velmorin bin/velmorin-cli share/applications/velmorin.desktop \
            share/doc/velmorin/copyright share/doc/velmorin/changelog.gz \
            share/man/man1/velmorin.1.gz share/man/man1/velmorin-cli.1.gz \
            share/mime/packages/velmorin.xml share/metainfo/invalid.velmorin.Velmorin.metainfo.xml \
            share/bash-completion/completions/velmorin-cli; do
  [ -e "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done
for size in 16 32 48 64 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/velmorin.png"
  file "$icon" | grep -q "PNG image data, $size x $size" || { echo "wrong or missing icon: $icon"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/velmorin.desktop"
# The file types as a desktop learns them from what is installed: PC3 files
# and plans by name (and by their first bytes); the desktop entry opens both.
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime"
for glob in '50:application/x-pc3:*.pc3' '50:application/x-velmorin-plan:*.vplan'; do
  grep -qxF "$glob" "$prefix/share/mime/globs2" || { echo "not in the MIME globs: $glob"; exit 1; }
done
grep -qxF 'application/x-velmorin-plan text/plain' "$prefix/share/mime/subclasses" || { echo "a plan is not text"; exit 1; }
grep -qxF 'MimeType=application/x-pc3;application/x-velmorin-plan;' "$prefix/share/applications/velmorin.desktop" ||
  { echo "the desktop entry does not open both file types"; exit 1; }
# Compressed as Debian does: the most, and with no name or time inside.
for file in share/doc/velmorin/changelog.gz share/man/man1/velmorin.1.gz share/man/man1/velmorin-cli.1.gz; do
  # gzip's header: flags 0 (no name), time 0, extra flags 2 (the most compression).
  [ "$(od -An -tu1 -j3 -N6 "$prefix/$file" | tr -s ' ')" = " 0 0 0 0 0 2" ] || { echo "not gzip -9n: $file"; exit 1; }
  gzip -t "$prefix/$file"
done
"$prefix/bin/velmorin-cli" --version
echo "install layout: 1 passed, 0 failed"
