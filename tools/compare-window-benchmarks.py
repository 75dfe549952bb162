#!/usr/bin/python3
"""The window benchmarks of two Release builds side by side, in the same minutes.

    tools/compare-window-benchmarks.py THIS_BUILD OTHER_BUILD [ROUNDS]

THIS_BUILD and OTHER_BUILD are build-bench/ folders (preset `bench`). Each
round runs window_bench and editing_window_bench of the other build and then
of this one, each under its own Xvfb with --benchmark_repetitions=5, on the
steps that both have. It prints, for each step, the median of all its
repetitions in each build, their ratio and the load average around the runs.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

PROGRAMS = ["window_bench", "editing_window_bench"]


def steps(program):
    listed = subprocess.run(["xvfb-run", "-a", program, "--benchmark_list_tests=true"], capture_output=True, text=True,
                            check=True)
    return set(listed.stdout.split())


def run(program, names, out):
    pattern = "^(" + "|".join(sorted(names)) + ")$"
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", program,
                    "--benchmark_filter=" + pattern, "--benchmark_repetitions=5",
                    "--benchmark_format=json", "--benchmark_out_format=json", "--benchmark_out=" + out],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(out) as file:
        runs = json.load(file)["benchmarks"]
    # Each repetition in milliseconds, by the step's name.
    times = {}
    for item in runs:
        if item.get("run_type") == "iteration":
            times.setdefault(item["run_name"], []).append(item["real_time"])
    return times


def load():
    return os.getloadavg()[0]


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    builds = {"this": sys.argv[1], "other": sys.argv[2]}
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 2
    times = {"this": {}, "other": {}}
    loads = []
    with tempfile.TemporaryDirectory() as folder:
        common = {name: steps(os.path.join(builds["this"], "bench", name)) & steps(os.path.join(builds["other"], "bench", name))
                  for name in PROGRAMS}
        for round_ in range(rounds):
            for which in ("other", "this"):
                for name in PROGRAMS:
                    loads.append(load())
                    out = os.path.join(folder, f"{which}-{name}-{round_}.json")
                    found = run(os.path.join(builds[which], "bench", name), common[name], out)
                    for step, values in found.items():
                        times[which].setdefault(step, []).extend(values)
                    print(f"round {round_ + 1}, {which}, {name}: done, load {loads[-1]:.1f}", file=sys.stderr)
    loads.append(load())
    print(f"load average (1 min) at each run: {min(loads):.1f} to {max(loads):.1f}")
    print("| step | this build | other build | this / other |")
    print("|---|---|---|---|")
    for step in sorted(times["this"]):
        if step not in times["other"]:
            continue
        mine, theirs = statistics.median(times["this"][step]), statistics.median(times["other"][step])
        label = step.replace("/iterations:", " ×").split("/manual_time")[0]
        print(f"| {label} | {mine:.3g} ms | {theirs:.3g} ms | {mine / theirs:.2f} |")


if __name__ == "__main__":
    main()
