#!/usr/bin/env bash
# Listing, checking and export of a large bank, whole process against whole
# process in one run, as a user's machine sees them:
#   - CPU time (user + system) of `velmorin-cli list BANK` against `cat BANK`
#     (goal: at most 1.3x), in several rounds, each round's ratio from
#     runs side by side: on a shared machine the load changes between rounds;
#   - peak resident memory of `velmorin-cli list BANK` and `check BANK`,
#     which stream the bank through one buffer, beside that of `cat BANK`
#     (goal: at most 4 MB each);
#   - wall time of `velmorin-cli export BANK OUT all` against
#     `dd if=BANK of=COPY bs=1M conv=fsync`, each writing a new file;
#   - wall time of `velmorin-cli export --force PROGRAMS COPY all` of a bank
#     of 99,900 Programs alone (62.4 MB) over an existing copy of itself (the
#     loss count, the export and its read-back) against `dd` of the same
#     bytes over an existing copy (goal: at most 1.3x), in several rounds.
# The bank is made by bank_builder: 100,000 records of 200 to 1050 bytes (≈ 63 MB);
# PROGRAMS are the Programs of a bank of twice as many records.
#
#   tools/measure-loading.sh [OTHER_VELMORIN_CLI]
#
# With OTHER_VELMORIN_CLI (another build of the program, e.g. an older one)
# its figures are measured in the same runs, side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

cmake --preset release-cli >/dev/null
cmake --build build-release -j "$(nproc)" --target velmorin-cli bank_builder >/dev/null

cli=$PWD/build-release/cli/velmorin-cli
other=${1:+$(realpath "$1")}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmorin-measure-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
"$OLDPWD/build-release/tests/support/bank_builder" random 100000 11 200 1050 BANK.PC3
cat BANK.PC3 >/dev/null  # in the page cache for every command alike
load_before=$(cut -d ' ' -f 1-3 /proc/loadavg)

clis=("$cli")
[ -n "$other" ] && clis+=("$other")

# dd into one 32 MB buffer: nothing but reading into fresh memory of about
# the size of the Programs, the part of loading (export) that cat never pays for.
list_commands=("cat BANK.PC3" "dd if=BANK.PC3 of=/dev/null bs=32M status=none")
export_commands=("dd if=BANK.PC3 of=COPY.PC3 bs=1M conv=fsync status=none")
for c in "${clis[@]}"; do
  list_commands+=("$c list BANK.PC3")
  export_commands+=("$c export BANK.PC3 OUT.PC3 all")
done
startup_commands=()
for c in "${clis[@]}"; do startup_commands+=("$c --version"); done
rounds=5
for round in $(seq "$rounds"); do
  hyperfine -N --style basic --warmup 3 --runs 40 --output=null --export-json "list-$round.json" "${list_commands[@]}"
done
# What starting the program costs before it reads anything.
hyperfine -N --style basic --warmup 3 --runs 40 --output=null --export-json startup.json "${startup_commands[@]}"
# Each run writes a new file, as the command line does without --force.
hyperfine -N --style basic --warmup 2 --runs 15 --prepare "rm -f OUT.PC3 COPY.PC3" --export-json export.json \
  "${export_commands[@]}"
# A bank over an existing copy of itself, so that nothing would be lost and
# the export writes the same bytes as dd.
"$OLDPWD/build-release/tests/support/bank_builder" random 200000 11 200 1050 MIXED.PC3
rm -f PROGRAMS.PC3 && "$cli" export MIXED.PC3 PROGRAMS.PC3 all && rm MIXED.PC3
cp PROGRAMS.PC3 COPY-0.PC3
replace_commands=("dd if=PROGRAMS.PC3 of=COPY-0.PC3 bs=1M conv=fsync status=none")
for c in "${clis[@]}"; do
  cp PROGRAMS.PC3 "COPY-$(( ${#replace_commands[@]} )).PC3"
  replace_commands+=("$c export --force PROGRAMS.PC3 COPY-$(( ${#replace_commands[@]} )).PC3 all")
done
for round in $(seq "$rounds"); do
  hyperfine -N --style basic --warmup 2 --runs 10 --export-json "replace-$round.json" "${replace_commands[@]}"
done

# Peak memory: the least of five runs of each command.
peak_kb() {
  local best= kb
  for _ in 1 2 3 4 5; do
    kb=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
    if [ -z "$best" ] || [ "$kb" -lt "$best" ]; then best=$kb; fi
  done
  echo "$best"
}
peaks=("$(peak_kb cat BANK.PC3)")
for c in "${clis[@]}"; do
  peaks+=("$(peak_kb "$c" list BANK.PC3)" "$(peak_kb "$c" check BANK.PC3)")
done

python3 - "$load_before" "$rounds" "${peaks[@]}" <<'PY'
import json, statistics, sys
load_before, rounds = sys.argv[1], int(sys.argv[2])
cat_peak, *peaks = [int(kb) * 1024 for kb in sys.argv[3:]]
def runs(name):
    return json.load(open(name))["results"]
def cpu(result):
    return result["user"] + result["system"]
print()
load_after = " ".join(open("/proc/loadavg").read().split()[:3])
print(f"load average: {load_before} before, {load_after} after")
print(f"bank: {open('BANK.PC3', 'rb').seek(0, 2) / 1e6:.1f} MB")
listing = [runs(f"list-{r}.json") for r in range(1, rounds + 1)]
cat_cpu = statistics.median(cpu(round_[0]) for round_ in listing)
print(f"cat BANK: CPU {cat_cpu * 1e3:.1f} ms (median of {rounds} rounds), peak memory {cat_peak / 1e6:.1f} MB")
fresh = statistics.median(cpu(round_[1]) / cpu(round_[0]) for round_ in listing)
print(f"dd BANK into 32 MB of fresh memory: {fresh:.2f}x cat")
startups = runs("startup.json")
for i, startup in enumerate(startups):
    command = listing[0][2 + i]["command"]
    ratios = sorted(cpu(round_[2 + i]) / cpu(round_[0]) for round_ in listing)
    list_cpu = statistics.median(cpu(round_[2 + i]) for round_ in listing)
    print(f"{command}: CPU {list_cpu * 1e3:.1f} ms = {statistics.median(ratios):.2f}x cat (goal 1.3x; rounds "
          f"{', '.join(f'{r:.2f}' for r in ratios)}), of which {cpu(startup) * 1e3:.1f} ms starting the program (--version)")
    print(f"  peak memory: list {peaks[2 * i] / 1e6:.1f} MB, check {peaks[2 * i + 1] / 1e6:.1f} MB (goal 4 MB each)")
exporting = runs("export.json")
dd_wall = exporting[0]["mean"]
print(f"dd BANK: wall {dd_wall * 1e3:.1f} ms")
for r in exporting[1:]:
    print(f"{r['command']}: wall {r['mean'] * 1e3:.1f} ms = {r['mean'] / dd_wall:.2f}x dd (goal 1.5x)")
replacing = [runs(f"replace-{r}.json") for r in range(1, rounds + 1)]
print(f"PROGRAMS: {open('PROGRAMS.PC3', 'rb').seek(0, 2) / 1e6:.1f} MB")
dd_wall = statistics.median(round_[0]["mean"] for round_ in replacing)
print(f"dd PROGRAMS over a copy: wall {dd_wall * 1e3:.1f} ms (median of {rounds} rounds)")
for i in range(1, len(replacing[0])):
    ratios = sorted(round_[i]["mean"] / round_[0]["mean"] for round_ in replacing)
    wall = statistics.median(round_[i]["mean"] for round_ in replacing)
    print(f"{replacing[0][i]['command']}: wall {wall * 1e3:.1f} ms = {statistics.median(ratios):.2f}x dd "
          f"(goal 1.3x; rounds {', '.join(f'{r:.2f}' for r in ratios)})")
PY
