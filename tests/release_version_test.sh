#!/usr/bin/env bash
# The version is written once, in project(); what names it elsewhere must
# agree: velmorin-cli --version, the changelog's top entry (written by hand),
# and the AppStream metadata's newest release, dated the day of that entry.
# Names each disagreement.
# usage: release_version_test.sh VERSION VELMORIN_CLI CHANGELOG METAINFO
set -euo pipefail
version=$1 cli=$2 changelog=$3 metainfo=$4
failed=0
fail() { echo "FAIL: $*"; failed=1; }

printed=$("$cli" --version)
[ "$printed" = "velmorin-cli $version" ] || fail "velmorin-cli --version prints \"$printed\", not version $version"

entry=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$entry" = "$version" ] || fail "the changelog's top entry is $entry, the project's version is $version"
day=$(TZ=UTC date -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)

release=$(grep -o '<release [^>]*>' "$metainfo" | head -n 1)
[[ $release == *" version=\"$version\""* ]] || fail "the newest AppStream release is $release, not version $version"
[[ $release == *" date=\"$day\""* ]] || fail "the newest AppStream release is $release, not dated $day as the changelog's top entry"

[ "$failed" -eq 0 ] || exit 1
echo "release version: $version in velmorin-cli --version, the changelog ($day) and the AppStream metadata"
