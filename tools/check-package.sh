#!/usr/bin/env bash
# Makes the Debian package from a build folder (default: build, the plain
# build of the tests) and runs Debian's own checkers on it:
#   lintian                on the package,
#   appstreamcli validate  on the AppStream metadata it installs,
#   desktop-file-validate  on the desktop entry it installs.
# Fails on any error or warning of any of them; lintian's informational tags
# are shown and pass.
#
#   tools/check-package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/velmorin_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(compgen -G "$build/velmorin_*.deb")
echo "package: $deb"

failed=0
# Lintian warns when run as root; that is about how it runs, not the package.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" \
  2> >(grep -v 'running with root privileges is not recommended' >&2) || failed=1

tree=$(mktemp -d "${TMPDIR:-/tmp}/velmorin-package-XXXXXX")
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

for metainfo in "$tree"/usr/share/metainfo/*.xml; do
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || failed=1
  echo "$report"
  grep -q '^[EW]:' <<<"$report" && failed=1
done

# desktop-file-validate fails on errors only: it must print nothing at all.
for entry in "$tree"/usr/share/applications/*.desktop; do
  report=$(desktop-file-validate "$entry" 2>&1) || failed=1
  if [ -n "$report" ]; then
    echo "$report"
    failed=1
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "package check: FAILED" >&2
  exit 1
fi
echo "package check: lintian, appstreamcli and desktop-file-validate find no error and no warning"
