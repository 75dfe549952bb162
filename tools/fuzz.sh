#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and fuzzes one of them.
#
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
#
# TARGET is a folder name under fuzz/corpus (reader_fuzz, ...). The fuzzer
# starts from the saved corpus and keeps what it finds in
# build-fuzz/corpus/TARGET; an input that breaks the target is saved as
# build-fuzz/artifacts/TARGET-crash-* and the script fails. Keep such an input
# in fuzz/corpus/TARGET once the fault is fixed: every test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
if [ ! -d "fuzz/corpus/$target" ]; then
  echo "no corpus folder fuzz/corpus/$target" >&2
  exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j 2 --target "$target"

# The words of what the target reads: a plan's text, or a bank.
case "$target" in
  plan_text_fuzz | resolution_fuzz) dictionary=plan.dict ;;
  *) dictionary=pc3.dict ;;
esac

mkdir -p "build-fuzz/corpus/$target" build-fuzz/artifacts
root=$PWD
# From inside build-fuzz, so that whatever else the fuzzer writes into its
# current folder (logs of -jobs runs) stays out of the work tree.
cd build-fuzz
# Limits: an input may not make the target allocate more than 256 MB at
# once, grow beyond 2 GB, or run longer than 10 s. The plain scheduler
# (-entropic=0): the entropic one's bookkeeping per run cost the round-trip
# target more than the target itself, halving its runs a second.
"fuzz/$target" \
  -max_total_time="$seconds" -entropic=0 -malloc_limit_mb=256 -rss_limit_mb=2048 -timeout=10 \
  -dict="$root/fuzz/$dictionary" -print_final_stats=1 \
  -artifact_prefix="$root/build-fuzz/artifacts/$target-" \
  "$@" "corpus/$target" "$root/fuzz/corpus/$target"
