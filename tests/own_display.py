#!/usr/bin/env python3
"""Runs one window test on an X display and a session bus of its own, and
ends every process it left behind.

A window test shares nothing with the next one: the toolkit keeps the
address of the session bus and of the accessibility bus on the display (as
properties of the root window), and starts those buses on demand, with
sockets in folders a test may remove. Here each test gets a fresh Xvfb
(its number chosen by the server itself, so parallel runs never collide),
its own runtime folder and `dbus-run-session`; when the test ends, the
display goes, and so does every process started under it: this process
adopts the orphans of its descendants (a child subreaper) and ends them.

usage: own_display.py COMMAND [ARGUMENTS...]
The exit status is the command's (128 + N for a signal N).
"""
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_CHILD_SUBREAPER = 36


def adopt_orphans():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def start_display():
    """A fresh Xvfb and its display name (":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start (status %s)" % server.wait())
    return server, ":" + number


def children():
    """The processes whose parent is this one."""
    mine = os.getpid()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        # The name in parentheses may hold spaces; the parent follows the state.
        if int(stat[stat.rindex(")") + 2:].split()[1]) == mine:
            found.append(int(entry))
    return found


def reap():
    while True:
        try:
            if os.waitpid(-1, os.WNOHANG)[0] == 0:
                return
        except ChildProcessError:
            return


def end_everything_left():
    """Terminates, then kills, every process still below this one."""
    for sig, grace in ((signal.SIGTERM, 3.0), (signal.SIGKILL, 3.0)):
        deadline = time.monotonic() + grace
        while True:
            reap()
            left = children()
            if not left:
                return
            for pid in left:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            if time.monotonic() > deadline:
                break
            time.sleep(0.05)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    adopt_orphans()
    with tempfile.TemporaryDirectory(prefix="velmorin-display-") as runtime:
        server, display = start_display()
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY")}
        environment.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        test = subprocess.Popen(["dbus-run-session", "--"] + sys.argv[1:], env=environment)
        # ctest ends a test that runs too long with SIGTERM or SIGKILL:
        # pass it on, so that the cleanup below still runs.
        signal.signal(signal.SIGTERM, lambda *_: test.terminate())
        signal.signal(signal.SIGINT, lambda *_: test.terminate())
        status = test.wait()
        server.terminate()
        end_everything_left()
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
