#!/usr/bin/env python3
"""The memory the sorter window holds for its sources, from the outside.

Starts the real program twice under the current X display (run it under
xvfb-run): once on a small bank alone, once on the small bank and BANK as a
second source, and prints how much more the second process holds resident
once its window is up, beside the bytes of BANK's Programs (what must be
held).

usage: measure-sources-memory.py VELMORIN BANK_BUILDER BANK
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import xdriver  # noqa: E402
from export_rules import program_records  # noqa: E402


def resident_after_opening(program, banks, work):
    env = dict(os.environ, GDK_BACKEND="x11", GSETTINGS_BACKEND="memory", HOME=work)
    app = subprocess.Popen([program, *banks], env=env, cwd=work)
    try:
        xdriver.focus(xdriver.wait_for_window("Quorvan's Velmorin"))
        xdriver.type_keys("space")  # "Programs"
        xdriver.wait_for_window("Quorvan's Velmorin - Program Mode", timeout=60)
        time.sleep(2)
        with open("/proc/%d/status" % app.pid) as status:
            fields = dict(line.split(":", 1) for line in status)
        return int(fields["VmRSS"].split()[0]) * 1024
    finally:
        app.terminate()
        app.wait(timeout=10)
        time.sleep(2)  # until its windows are gone from the display


def main():
    program, bank_builder, bank = (os.path.abspath(path) for path in sys.argv[1:4])
    with tempfile.TemporaryDirectory(prefix="velmorin-memory-") as work:
        small = os.path.join(work, "SMALL.PC3")
        subprocess.run([bank_builder, "example", small], check=True)
        with open(bank, "rb") as f:
            wanted = sum(len(record) for record in program_records(f.read()))
        alone = resident_after_opening(program, [small], work)
        both = resident_after_opening(program, [small, bank], work)
    mb = 1 << 20
    print("resident with the small bank alone: %.1f MB" % (alone / mb))
    print("resident with BANK added:           %.1f MB" % (both / mb))
    print("BANK's Programs (wanted bytes):     %.1f MB" % (wanted / mb))
    print("beyond the wanted bytes:            %.1f MB" % ((both - alone - wanted) / mb))


if __name__ == "__main__":
    main()
