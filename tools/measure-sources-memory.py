#!/usr/bin/env python3
"""The memory the sorter window holds, from the outside: starts the real
program on the given banks under the current X display (run it under
xvfb-run), chooses Programs, and prints the process's resident memory once
the window is up, and the bytes of the banks' Programs (what must be held).
Run it on a small bank alone and on the small bank with a large one: the
difference of the two, less the large bank's Programs, is what the large
bank costs beyond its own bytes.

usage: measure-sources-memory.py VELMORIN BANK...
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import xdriver  # noqa: E402
from export_rules import program_records  # noqa: E402


def main():
    program, banks = sys.argv[1], sys.argv[2:]
    wanted = 0
    for bank in banks:
        with open(bank, "rb") as f:
            wanted += sum(len(record) for record in program_records(f.read()))
    env = dict(os.environ, GDK_BACKEND="x11", GSETTINGS_BACKEND="memory")
    app = subprocess.Popen([program, *banks], env=env)
    try:
        xdriver.focus(xdriver.wait_for_window("Quorvan's Velmorin"))
        xdriver.type_keys("space")  # "Programs"
        xdriver.wait_for_window("Quorvan's Velmorin - Program Mode", timeout=60)
        time.sleep(1)
        with open("/proc/%d/status" % app.pid) as status:
            resident = next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmRSS:"))
    finally:
        app.terminate()
        app.wait(timeout=10)
    print("resident: %.1f MB, the banks' Programs: %.1f MB" % (resident / (1 << 20), wanted / (1 << 20)))


if __name__ == "__main__":
    main()
