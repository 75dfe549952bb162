#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release in build-bench and
# runs every one of them, printing its figures. A benchmark whose name holds
# "window" needs a display and runs under Xvfb. Options are passed on to each
# benchmark, e.g. --benchmark_filter=Read or --benchmark_repetitions=5.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

cmake --preset bench >/dev/null
cmake --build build-bench -j "$(nproc)"

for benchmark in $(find build-bench/bench -maxdepth 1 -type f -executable | sort); do
  echo
  echo "== ${benchmark##*/}"
  case "${benchmark##*/}" in
    *window*) xvfb-run -a -s "-screen 0 1280x1024x24" "$benchmark" --benchmark_color=false --benchmark_enable_random_interleaving=true "$@" ;;
    *) "$benchmark" --benchmark_color=false "$@" ;;
  esac
done
